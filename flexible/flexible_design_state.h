#pragma once

#include "common/fixed_text.h"
#include "common/indexed_table.h"

namespace ktz::flexible {

using namespace ktz::common;

/// Capacity of the aircraft list, of the traffic mix and of the subbase layers.
inline constexpr int kMaxAircraft = 30;
inline constexpr int kMaxMixEntries = 30;
inline constexpr int kMaxSubbases = 3;
/// Depth factors per aircraft, at depths 0, 10, ..., 90 inches.
inline constexpr int kDepthFactorCount = 10;

/// Destination codes of the dialogue, the report and the aircraft data file. Kept to mirror
/// the state record: the code uses the destination constants of common/report_output.h.
struct IoUnits {
  int keyboard_unit = 0;
  int disk_unit = 3;
  int printer_unit = 4;  ///< the printer, opened on the device "LPT1"
  int screen_unit = 0;
  int aircraft_file_unit = 5;  ///< the aircraft data file "FCRAFT.OKT"
};

/// Where the run stands and where its output goes.
struct RunControl {
  int run_state = 1;          ///< 1 normal, 3 stop requested, 6 return to the review menu
  int first_destination = 0;  ///< first destination code of the current output
  int last_destination = 0;   ///< last destination code of the current output
  int disk_file_open = 0;     ///< 1 once a disk report file has been opened
  int aircraft_count = 0;     ///< number of aircraft read from the data file
  /// The data file held more aircraft than the table: only the first 30 were read.
  bool aircraft_list_cut = false;
};

/// The aircraft of the data file, indexed by file position k; read-only once filled.
struct AircraftTable {
  IndexedTable<FixedText<12>, kMaxAircraft> aircraft_name;  ///< "LIGHT AC" marks the light aircraft
  IndexedTable<int, kMaxAircraft> main_gear_wheels;         ///< divisor of the main-gear load
  IndexedTable<int, kMaxAircraft> alpha_row;  ///< row 1 to 8 of the load-repetition factors
  IndexedTable<int, kMaxAircraft>
      gear_wheel_multiplier;  ///< multiplier of the equivalent wheel load
  IndexedTable<float, kMaxAircraft>
      main_gear_load_fraction;  ///< share of the gross load on the main gear
  /// 1 single, 2 dual, 3 dual tandem in the departure conversion; 1 to 5 in compaction.
  IndexedTable<int, kMaxAircraft> gear_class;
  IndexedTable<float, kMaxAircraft> contact_area;      ///< tire contact area, square inches
  IndexedTable<float, kMaxAircraft> gross_load;        ///< pounds; the default design load
  IndexedTable<float, kMaxAircraft> pass_to_coverage;  ///< passes per coverage
  IndexedTable<float, kMaxAircraft> alternate_pass_to_coverage;  ///< stored, not used
  IndexedTable<int, kMaxAircraft> nominal_surface_thickness;     ///< inches
  IndexedTable<int, kMaxAircraft> minimum_base_category;         ///< 1 to 6
  /// depth_factors(k)(d): equivalent-wheel-load ratio of aircraft k at depth 10 (d - 1) inches.
  IndexedTable<IndexedTable<float, kDepthFactorCount>, kMaxAircraft> depth_factors;
};

/// The aircraft the engineer selected, indexed by mix entry i.
struct TrafficMix {
  int mix_count = 0;
  IndexedTable<int, kMaxMixEntries> mix_aircraft;   ///< file position k of entry i
  IndexedTable<float, kMaxMixEntries> design_load;  ///< pounds; (1) is also the light aircraft load
  IndexedTable<float, kMaxMixEntries> annual_departures;  ///< always above 0
  FixedText<30> design_for_text;  ///< text after "DESIGN FOR": the aircraft or "MIXED AIRCRAFT"
  int light_aircraft_mode = 0;    ///< 1 when the mix is the light aircraft
  /// Form of review item 1; always 0 (aircraft table); kept to mirror the state record.
  int mix_title_mode = 0;
};

/// The mix reduced to the controlling aircraft and its equivalent traffic.
struct TrafficConversion {
  IndexedTable<float, kMaxMixEntries> coverages;  ///< coverages of entry i in 20 years
  IndexedTable<float, kMaxMixEntries>
      converted_coverages;  ///< entry i in coverages of the controlling aircraft
  IndexedTable<float, kMaxMixEntries> mix_design_load;  ///< working copy of design_load(i)
  /// Share of entry i in design_departures, for the departures table only.
  IndexedTable<float, kMaxMixEntries> equivalent_departures;
  int controlling_aircraft = 0;    ///< file position k
  int controlling_entry = 0;       ///< mix entry i; 1 in a light-aircraft design
  float equivalent_coverages = 0;  ///< of the controlling aircraft
  float design_departures = 0;     ///< equivalent annual departures of the controlling aircraft
  /// design_departures when the departures were last shown in this compute step.
  float remembered_design_departures = 0;
  int traffic_area_index = 0;  ///< always 1: the critical area; kept to mirror the state record
  FixedText<8> traffic_area_name;
};

/// The subgrade, subbases and base the section is designed on.
struct DesignParameters {
  /// -1 frost not considered; 0 frost depth computed, subgrade CBR used; 1 to 4 frost
  /// group FG-1 to FG-4, frost support index used.
  int subgrade_frost_code = 0;
  float subgrade_cbr = 0;  ///< CBR (frost code -1 or 0) or frost support index (1 to 4)
  int subbase_count = -1;  ///< 0 to 3; subbase 1 lies on the subgrade
  IndexedTable<int, kMaxSubbases>
      subbase_frost_code;                         ///< -1 not considered, 0 CBR, 1 to 4 frost group
  IndexedTable<float, kMaxSubbases> subbase_cbr;  ///< CBR, or frost index for a frost group
  int base_item = 0;         ///< 209 crushed aggregate base, 208 aggregate base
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

/// Thicknesses of the section, inches.
struct LayerThicknesses {
  float total_over_subgrade = 0;
  IndexedTable<float, kMaxSubbases> total_over_subbase;
  float minimum_base_thickness = 0;
  float base_thickness = 0;
  IndexedTable<float, kMaxSubbases> subbase_thickness;
  float surface_thickness = 0;
  /// Base before it was raised to its minimum; 0 when not raised. Shown in parentheses.
  float computed_base_thickness = 0;
  /// Subbase j before the raise of the base reduced it; 0 when untouched.
  IndexedTable<float, kMaxSubbases> computed_subbase_thickness;
};

/// Optional report sections computed since the parameters last changed.
struct OptionalSections {
  int compaction_subgrade_type = 0;  ///< 0 not computed; 1 cohesionless, 2 cohesive
  int stabilization_type = 0;        ///< 0 not computed; else the last type entered
  int swelling_done = 0;             ///< 1 once the swelling advice has been given
};

/// What the stabilized-layer section keeps so that a report repeats it without a dialogue.
struct StabilizationData {
  FixedText<45> base_material_text;
  FixedText<45> subbase_material_text;
  FixedText<10> base_range_text;  ///< allowable factors, shown in the dialogue only
  FixedText<10> subbase_range_text;
  float base_equivalency_factor = 0;
  float subbase_equivalency_factor = 0;
  float minimum_total_thickness = 0;  ///< inches, the thickness over CBR 20
};

/// What the compaction section keeps for the report runs.
struct CompactionData {
  FixedText<12> soil_text;      ///< "NONCOHESIVE " or "  COHESIVE  "
  int compaction_category = 0;  ///< 1 to 16
};

/// What the swelling-subgrade advice keeps for the report runs.
struct SwellingData {
  int swell_potential = 0;     ///< 1 low, 2 medium, 3 high
  int moisture_potential = 0;  ///< 1 low, 2 high
  FixedText<6> swell_text;
  FixedText<7> percent_swell_text;
  FixedText<4> moisture_text;
};

/// Report file names and title.
struct ReportFiles {
  FixedText<8> disk_file_name;  ///< as typed
  FixedText<40> project_title;  ///< printed at the top of every report
  FixedText<8> last_file_name;  ///< disk_file_name of the previous output request
};

/// Everything the flexible program knows during a run: one object, created at start and
/// handed by reference to every dialogue, computation and report routine.
struct FlexibleDesignState {
  IoUnits io;
  RunControl run;
  AircraftTable aircraft;
  TrafficMix mix;
  TrafficConversion traffic;
  DesignParameters params;
  FrostData frost;
  LayerThicknesses layers;
  OptionalSections sections;
  StabilizationData stabilization;
  CompactionData compaction;
  SwellingData swelling;
  ReportFiles files;
};

}  // namespace ktz::flexible
