#pragma once

#include "common/destination_range.h"
#include "common/fixed_text.h"
#include "common/indexed_table.h"
#include "common/run_state.h"
#include "common/unit_codes.h"
#include "flexible/aircraft_table.h"
#include "flexible/cbr_thickness.h"
#include "flexible/flexible_inputs.h"
#include "flexible/traffic_conversion.h"

namespace ktz::flexible {

/// Destination codes of the dialogue, the report and the aircraft data file. Kept to mirror
/// the state record: the code uses the destination constants of common/report_output.h.
struct IoUnits {
  int keyboard_unit = common::kKeyboardUnit;
  int disk_unit = common::kDiskUnit;
  int printer_unit = common::kPrinterUnit;  ///< the printer, opened on the device "LPT1"
  int screen_unit = common::kScreenUnit;
  int aircraft_file_unit = common::kAircraftFileUnit;  ///< the aircraft data file "FCRAFT.OKT"
};

/// Where the run stands and where its output goes.
struct RunControl {
  common::RunState run_state =
      common::RunState::kContinue;        ///< continue, stop or back to the review menu
  common::DestinationRange destinations;  ///< of the current output request
  int disk_file_open = 0;                 ///< 1 once a disk report file has been opened
  int aircraft_count = 0;                 ///< number of aircraft read from the data file
  /// The data file held more aircraft than the table: only the first 30 were read.
  bool aircraft_list_cut = false;
};

/// The aircraft the engineer selected, indexed by mix entry i.
struct TrafficMix {
  int mix_count = 0;
  common::IndexedTable<int, kMaxMixEntries> mix_aircraft;  ///< file position k of entry i
  common::IndexedTable<float, kMaxMixEntries>
      design_load;  ///< pounds; (1) is also the light aircraft load
  common::IndexedTable<float, kMaxMixEntries> annual_departures;  ///< always above 0
  common::FixedText<30>
      design_for_text;          ///< text after "DESIGN FOR": the aircraft or "MIXED AIRCRAFT"
  int light_aircraft_mode = 0;  ///< 1 when the mix is the light aircraft
  /// Form of review item 1; always 0 (aircraft table); kept to mirror the state record.
  int mix_title_mode = 0;
};

/// The mix as the selection dialogue left it, as the design takes it.
inline MixInputs mix_inputs_of(const TrafficMix& mix) {
  return {mix.mix_count, mix.mix_aircraft, mix.design_load, mix.annual_departures};
}

/// The subgrade, subbases and base the section is designed on.
struct DesignParameters {
  /// -1 frost not considered; 0 frost depth computed, subgrade CBR used; 1 to 4 frost
  /// group FG-1 to FG-4, frost support index used.
  int subgrade_frost_code = 0;
  float subgrade_cbr = 0;  ///< CBR (frost code -1 or 0) or frost support index (1 to 4)
  int subbase_count = -1;  ///< 0 to 3; subbase 1 lies on the subgrade
  common::IndexedTable<int, kMaxSubbases>
      subbase_frost_code;  ///< -1 not considered, 0 CBR, 1 to 4 frost group
  common::IndexedTable<float, kMaxSubbases> subbase_cbr;  ///< CBR, or frost index for a frost group
  int base_item = 0;         ///< kCrushedAggregateBaseItem or kAggregateBaseItem
  float light_base_cbr = 0;  ///< base CBR of the light-aircraft design (80)
};

/// Frost inputs and the depth of frost penetration.
struct FrostData {
  float degree_days = 0;        ///< freezing index, degree days
  float dry_density = 0;        ///< subgrade dry density, pcf
  float frost_penetration = 0;  ///< inches
  /// 1 once a frost lookup has run, 1 once the light-aircraft chart has been read; kept to
  /// mirror the state record (each table prepares its logarithms on its first use).
  int frost_table_ready = 0;
  int light_chart_ready = 0;
};

/// Optional report sections computed since the parameters last changed.
struct OptionalSections {
  int compaction_subgrade_type = 0;  ///< 0 not computed; 1 cohesionless, 2 cohesive
  int stabilization_type = 0;        ///< 0 not computed; else the last type entered
  int swelling_done = 0;             ///< 1 once the swelling advice has been given
};

/// What the stabilized-layer dialogue keeps so that a report repeats the section.
struct StabilizationData {
  int base_type = 0;
  int subbase_type = 0;
  float base_equivalency_factor = 0;
  float subbase_equivalency_factor = 0;
};

/// What the swelling-subgrade dialogue keeps for the report runs.
struct SwellingData {
  int swell_potential = 0;     ///< 1 low, 2 medium, 3 high
  int moisture_potential = 0;  ///< 1 low, 2 high
};

/// Report file names and title.
struct ReportFiles {
  common::FixedText<8> disk_file_name;  ///< as typed
  common::FixedText<40> project_title;  ///< printed at the top of every report
  common::FixedText<8> last_file_name;  ///< disk_file_name of the previous output request
};

/// Everything the flexible program knows during a run: one object, created at start and
/// handed by reference to every dialogue, computation and report routine.
struct FlexibleDesignState {
  IoUnits io;
  RunControl run;
  AircraftTable aircraft;
  TrafficMix mix;
  /// The traffic and the layer split of the last design computed, which the optional
  /// sections of the end-of-run menu start from.
  TrafficConversion traffic;
  DesignParameters params;
  FrostData frost;
  LayerThicknesses layers;
  /// The light-aircraft design's totals over the subgrade and the subbase: a chart reading
  /// that fails keeps the total of the one before.
  SectionTotals light_totals;
  OptionalSections sections;
  StabilizationData stabilization;
  SwellingData swelling;
  ReportFiles files;
};

}  // namespace ktz::flexible
