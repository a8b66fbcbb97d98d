#pragma once

#include "common/destination_range.h"
#include "common/fixed_text.h"
#include "common/indexed_table.h"
#include "common/run_state.h"
#include "common/unit_codes.h"
#include "rigid/aircraft_list.h"
#include "rigid/rigid_inputs.h"

namespace ktz::rigid {

/// Channel numbers of the dialogue and of the report outputs.
struct IoUnits {
  int keyboard_unit = common::kKeyboardUnit;
  int disk_unit = common::kDiskUnit;
  int printer_unit = common::kPrinterUnit;
  int screen_unit = common::kScreenUnit;
};

/// Frost design inputs and the depth of frost penetration.
struct FrostInput {
  float degree_days = 0;        ///< freezing index, degree days (200 to 4500 accepted)
  float dry_density = 0;        ///< dry density of the subgrade, pcf (100 to 150 accepted)
  float frost_penetration = 0;  ///< depth of frost penetration, inches
  int frost_table_ready = 0;    ///< 1 once the lookup has prepared its logarithms
};

struct FrostChoice {
  int frost_considered = 0;  ///< 1 yes, 2 no; also 1 when a frost code 1 to 4 is chosen
};

/// What the review menu remembers between visits.
struct ReviewMemo {
  int review_frost_code = 0;    ///< frost code on entering the menu; -1: frost not considered
  int parameters_reviewed = 0;  ///< 1 once the menu has been left to compute or to stop
};

struct AircraftTexts {
  common::FixedText<8> design_type_text;  ///< "STANDARD" or "OPTIONAL"
};

/// The traffic mix (index i) and its conversion.
struct AircraftTraffic {
  common::IndexedTable<float, kMaxMixEntries> coverages;  ///< entry i over the 20-year design life
  float equivalent_coverages = 0;                         ///< of the controlling aircraft
  int controlling_aircraft = 0;                           ///< aircraft index k
  common::IndexedTable<int, kMaxMixEntries> mix_aircraft;
  int mix_count = 0;
  int controlling_entry = 0;  ///< mix index i of the controlling aircraft
  common::IndexedTable<float, kMaxMixEntries> annual_departures;
  common::IndexedTable<float, kMaxMixEntries> converted_coverages;
  common::IndexedTable<float, kMaxMixEntries> mix_design_load;
};

struct LightAircraftResult {
  float light_slab_thickness = 0;  ///< 5.0 up to 12500 lb, 6.0 above
};

struct LightSoilTexts {
  common::FixedText<4> drainage_text;     ///< "GOOD" or "POOR"
  common::FixedText<3> frost_text;        ///< "YES" or " NO"
  common::FixedText<11> soil_class_text;  ///< "         GW" ... "CH,MH,OH,OL"
};

struct LightSoilChoice {
  int subbase_required = 0;  ///< 1 when the 4-inch minimum subbase applies
  int soil_condition = 0;    ///< 1 to 16
};

/// The design parameters.
struct DesignParameters {
  float base_slab_thickness = 0;       ///< overlay: existing slab, inches
  float flexible_condition_index = 0;  ///< overlay: 0 to 1
  float rigid_condition_index = 0;     ///< overlay: 0 to 1
  /// elastic_modulus / (12 (1 - poisson^2) design_k): the radius of relative stiffness to
  /// the fourth power per cubed inch of slab.
  float stiffness_ratio = 0;
  float existing_slab_strength = 0;  ///< overlay: flexural strength of the existing slab, psi
  float concrete_strength = 0;       ///< flexural strength of the new concrete, psi
  float steel_working_stress = 0;    ///< psi; 0 when no steel is used
  int frost_code = 0;                ///< 0 normal design; 1 to 4 frost groups FG-1 to FG-4
  int granular_base_type = 0;        ///< 1 crushed, 2 uncrushed
  int design_option = 0;             ///< 1 standard (parallel), 2 optional (angled)
  int pavement_type = 0;             ///< 1 new pavement, 2 overlay
  float poisson_ratio = 0.15f;
  float elastic_modulus = 4000000.0f;  ///< psi
  /// pci, on top of the base courses: the design's working value, raised from subgrade_k.
  float design_k = 0;
  float granular_base_thickness = 0;    ///< inches
  float nonfrost_base_thickness = 0;    ///< inches
  float stabilized_base_thickness = 0;  ///< inches
  /// pci: as entered (frost code 0, at most 500) or the frost index of reaction.
  float subgrade_k = 0;
};

struct OutputNames {
  common::FixedText<8> disk_file_name;
  common::FixedText<8> last_file_name{"       X"};
  common::FixedText<40> project_title;
};

/// Design load of each mix entry, pounds.
struct AircraftLoads {
  common::IndexedTable<float, kMaxMixEntries> design_load;  ///< (1) is also the light aircraft load
};

struct LightAircraftMode {
  int light_aircraft_mode = 0;  ///< 1 when "LIGHT AC" was chosen alone
};

/// Values that run control keeps and hands to the dialogue and computation routines.
struct RunControl {
  common::RunState run_state = common::RunState::kContinue;  ///< continue, stop or review
  int aircraft_file_unit = 5;
  common::DestinationRange destinations;  ///< of the current output request
  int disk_file_open = 0;
  float slab_length_input = 0;  ///< feet, typed in the steel dialogue
  float steel_area_input = 0;   ///< sq in per foot, typed in the steel dialogue
};

/// Everything the rigid program knows during a run. One object, owned by the program's
/// entry point and handed by reference to every dialogue and computation routine.
struct RigidDesignState {
  AircraftList aircraft;
  IoUnits io;
  FrostInput frost;
  FrostChoice frost_choice;
  ReviewMemo review;
  AircraftTexts texts;
  AircraftTraffic traffic;
  LightAircraftResult light_result;
  LightSoilTexts light_soil_texts;
  LightSoilChoice light_soil;
  DesignParameters params;
  OutputNames names;
  AircraftLoads loads;
  LightAircraftMode light;
  RunControl run;
};

}  // namespace ktz::rigid
