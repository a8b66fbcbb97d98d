/*
 * Carries one computation pass from the interactive state to the report. The state's integer codes
 * and 1-based traffic tables are first turned into a RigidInputs value, the design is computed
 * from that value and the aircraft list, and both go to the report writer with the run's
 * destinations. The state is only read here, so a later pass starts from the same entries.
 */
#include "rigid/computation_pass.h"

#include "rigid/design.h"
#include "rigid/rigid_report.h"

namespace ktz::rigid {

RigidInputs inputs_of(const RigidDesignState& s) {
  const DesignParameters& p = s.params;
  RigidInputs in;
  // A count above the table capacity is cut to kMaxMixEntries, so the 1-based lookups stay in
  // range; a count of 0 leaves the mix empty.
  const int n = s.traffic.mix_count < kMaxMixEntries ? s.traffic.mix_count : kMaxMixEntries;
  for (int i = 1; i <= n; ++i) {
    in.mix.push_back(
        {s.traffic.mix_aircraft(i), s.loads.design_load(i), s.traffic.annual_departures(i)});
  }
  // Codes outside the expected set still map to something: a 0 in both fields gives the standard
  // option and an overlay.
  in.design_option = p.design_option == 2 ? DesignOption::kOptional : DesignOption::kStandard;
  in.pavement_type = p.pavement_type == 1 ? PavementType::kNew : PavementType::kOverlay;
  in.frost_considered = s.frost_choice.frost_considered == 1;
  in.frost_code = p.frost_code;
  in.degree_days = s.frost.degree_days;
  in.dry_density = s.frost.dry_density;
  // Passed on even when frost is considered, because design() falls back on this depth if its
  // lookup fails.
  in.frost_penetration = s.frost.frost_penetration;
  in.subgrade_k = p.subgrade_k;
  in.nonfrost_base_thickness = p.nonfrost_base_thickness;
  in.granular_base_thickness = p.granular_base_thickness;
  in.granular_base_type = p.granular_base_type == 1   ? GranularBaseType::kCrushed
                          : p.granular_base_type == 2 ? GranularBaseType::kUncrushed
                                                      : GranularBaseType::kNone;
  in.stabilized_base_thickness = p.stabilized_base_thickness;
  in.concrete_strength = p.concrete_strength;
  in.steel_area = s.run.steel_area_input;
  in.slab_length = s.run.slab_length_input;
  in.steel_working_stress = p.steel_working_stress;
  in.elastic_modulus = p.elastic_modulus;
  in.poisson_ratio = p.poisson_ratio;
  in.base_slab_thickness = p.base_slab_thickness;
  in.existing_slab_strength = p.existing_slab_strength;
  in.rigid_condition_index = p.rigid_condition_index;
  in.flexible_condition_index = p.flexible_condition_index;
  return in;
}

void run_computation_pass(const RigidDesignState& s, common::ReportOutput& out) {
  const RigidInputs in = inputs_of(s);
  write_design_report(in, s.aircraft, design(in, s.aircraft), s.names.project_title.view(), out,
                      {s.run.destinations}, NonClosureMessages::kOnTheScreen);
}

}  // namespace ktz::rigid
