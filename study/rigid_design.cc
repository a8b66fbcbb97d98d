#include "study/rigid_design.h"

#include <array>
#include <memory>
#include <sstream>

#include "common/console.h"
#include "common/coverage_conversion.h"
#include "common/frost_penetration.h"
#include "common/gear_conversion.h"
#include "common/report_output.h"
#include "rigid/computation_pass.h"
#include "rigid/foundation_modulus.h"
#include "rigid/frost_dialogue.h"
#include "rigid/new_pavement.h"
#include "rigid/overlay_design.h"
#include "rigid/slab_thickness.h"
#include "rigid/traffic_conversion.h"
#include "study/aircraft_data.h"
#include "study/result_output.h"

namespace ktz::study {

using namespace ktz::rigid;

namespace {

/// Working stress (psi) of the six steel types the steel dialogue offers.
constexpr std::array<float, 6> kSteelWorkingStress = {27000.0f, 33000.0f, 40000.0f,
                                                      40000.0f, 43000.0f, 47000.0f};
/// Highest modulus of subgrade reaction the dialogue takes, pci.
constexpr float kMaximumSubgradeK = 500.0f;
/// Least reported flexible overlay, inches (the report raises a thinner one).
constexpr float kMinimumFlexibleOverlay = 4.0f;

/// A report text without the blanks around it.
std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

float at_least(float v, float minimum) {
  return v < minimum ? minimum : v;
}

void set_common(const Design& d, const RigidDesignState& s, ResultRow& row, std::string_view area) {
  const AircraftTraffic& t = s.traffic;
  row.set(col("design"), d.name);
  row.set(col("program"), std::string("rigid"));
  row.set(col("area"), std::string(area));
  row.set(col("controlling_aircraft"),
          std::string(s.texts.aircraft_name(t.controlling_aircraft).trimmed()));
  row.set(col("design_load"), t.mix_design_load(t.controlling_entry));
  row.set(col("design_departures"), s.run.design_departures);
  row.set(col("equivalent_coverages"), t.equivalent_coverages);
  std::string per_entry;
  const float ratio = t.pass_to_coverage(t.controlling_aircraft);
  for (int i = 1; i <= t.mix_count; ++i) {
    if (i > 1) per_entry += ';';
    per_entry += shortest(annual_departures_of(t.converted_coverages(i), ratio));
  }
  row.set(col("equivalent_departures"), per_entry);
  row.set(col("design_k"), s.params.design_k);
  if (s.frost_choice.frost_considered == 1)
    row.set(col("frost_penetration"), s.frost.frost_penetration);
}

}  // namespace

bool fill_rigid_state(const Design& d, RigidDesignState& s) {
  s = *d.aircraft->rigid;
  const RigidInputs& in = d.rigid;
  AircraftTraffic& t = s.traffic;
  DesignParameters& p = s.params;

  t.mix_count = static_cast<int>(d.traffic.size());
  bool dual_tandem = false;
  for (int i = 1; i <= t.mix_count; ++i) {
    const TrafficEntry& e = d.traffic[static_cast<std::size_t>(i - 1)];
    t.mix_aircraft(i) = e.aircraft_index;
    s.loads.design_load(i) = e.load == 0.0f ? s.loads.gross_load(e.aircraft_index) : e.load;
    t.annual_departures(i) = e.departures;
    dual_tandem = dual_tandem || t.gear_class(e.aircraft_index) == kDualTandemGear;
  }
  s.texts.design_for_text = "SELECTED AIRCRAFT";
  p.design_option = dual_tandem ? in.design_option : 1;
  s.texts.design_type_text = p.design_option == 1 ? "STANDARD" : "OPTIONAL";
  p.pavement_type = in.pavement_type;

  const bool frost = in.frost_code >= 0;
  s.frost_choice.frost_considered = frost ? 1 : 2;
  p.frost_code = frost ? in.frost_code : 0;
  bool looked_up = true;
  if (frost) {
    s.frost.degree_days = in.degree_days;
    s.frost.dry_density = in.dry_density;
    const FrostLookup lookup = lookup_frost_penetration(s.frost.degree_days, s.frost.dry_density);
    s.frost.frost_table_ready = 1;
    looked_up = lookup.found();
    // A failed lookup leaves the depth as it was.
    if (looked_up) s.frost.frost_penetration = lookup.depth;
  }
  if (p.frost_code >= 1) {
    p.nonfrost_base_thickness = in.nonfrost_base_thickness;
    p.subgrade_k = frost_index_of_reaction(p.frost_code, p.nonfrost_base_thickness, 0.0f);
  } else {
    p.subgrade_k = in.subgrade_k > kMaximumSubgradeK ? kMaximumSubgradeK : in.subgrade_k;
    p.granular_base_thickness = in.granular_base_thickness;
    // The base type is asked only for a base that is there.
    if (in.granular_base_thickness > 0.0f) p.granular_base_type = in.granular_base_type;
  }
  p.stabilized_base_thickness = in.stabilized_base_thickness;
  if (p.pavement_type == 2) {
    p.base_slab_thickness = in.base_slab_thickness;
    p.existing_slab_strength = in.existing_slab_strength;
    p.rigid_condition_index = in.rigid_condition_index;
    p.flexible_condition_index = in.flexible_condition_index;
  }
  p.concrete_strength = in.concrete_strength;
  const bool steel = in.steel_area > 0.0f || in.slab_length > 0.0f;
  p.steel_working_stress =
      steel ? kSteelWorkingStress.at(static_cast<std::size_t>(in.steel_type - 1)) : 0.0f;
  s.run.steel_area_input = in.slab_length > 0.0f ? 0.0f : in.steel_area;
  s.run.slab_length_input = in.slab_length;
  p.elastic_modulus = in.elastic_modulus;
  p.poisson_ratio = in.poisson_ratio;

  // Leaving the review menu.
  s.review.review_frost_code = frost ? p.frost_code : -1;
  s.review.parameters_reviewed = 1;
  p.slab_length = s.run.slab_length_input;
  p.steel_area = s.run.steel_area_input;
  p.design_k = p.subgrade_k;
  s.run.first_destination = s.run.last_destination = s.io.screen_unit;
  p.traffic_area_count = 1;
  s.run.previous_design_departures = 0;
  return looked_up;
}

DesignResult compute_rigid(const Design& d) {
  auto state = std::make_unique<RigidDesignState>();
  RigidDesignState& s = *state;
  DesignResult result;
  result.lookup_failure = !fill_rigid_state(d, s);
  DesignParameters& p = s.params;

  p.design_k = k_on_top_of_bases(p).k;
  p.stiffness_ratio =
      p.elastic_modulus / ((1.0f - p.poisson_ratio * p.poisson_ratio) * p.design_k * 12.0f);
  AircraftTraffic& t = s.traffic;
  p.traffic_area_index = 1;
  result.non_closures += convert_traffic(s).count;
  const SlabSolution design =
      solve_slab_thickness(s, t.equivalent_coverages, p.concrete_strength, t.controlling_aircraft,
                           t.mix_design_load(t.controlling_entry));
  if (!design.closed) ++result.non_closures;
  s.run.design_thickness = design.thickness;
  s.run.design_departures = design_departures(t);

  if (p.pavement_type == 1) {
    const NewPavementRows rows = new_pavement_rows(s.run.design_thickness, s.run.steel_area_input,
                                                   s.run.slab_length_input, p.steel_working_stress);
    for (const NewPavementRow& r : rows) {
      ResultRow row;
      set_common(d, s, row, r.area_name);
      row.set(col("slab_thickness"), r.reported_thickness);
      row.set(col("computed_slab_thickness"), r.rounded_thickness);
      row.set(col("steel_area"), r.steel_area);
      row.set(col("slab_length"), r.slab_length);
      row.set(col("joint_spacing"), trimmed(r.dowels.joint_spacing_text.view()));
      row.set(col("dowel_diameter"), trimmed(r.dowels.dowel_diameter_text.view()));
      row.set(col("dowel_length"), r.dowels.dowel_length);
      row.set(col("dowel_spacing"), r.dowels.dowel_spacing);
      result.rows.push_back(std::move(row));
    }
  } else {
    const OverlayDesign overlays =
        design_overlays(s, s.run.design_thickness, s.run.design_departures);
    result.non_closures += overlays.non_closures.count;
    for (const OverlayAreaResult& a : overlays.areas) {
      ResultRow row;
      set_common(d, s, row, a.area_name);
      row.set(col("required_thickness"), at_least(a.required_thickness, kMinimumSlabThickness));
      if (a.show_partially_bonded) {
        row.set(col("partially_bonded_thickness"),
                at_least(a.partially_bonded_thickness, kMinimumSlabThickness));
        row.set(col("partially_bonded_steel_area"), a.partially_bonded_steel_area);
        row.set(col("partially_bonded_slab_length"), a.partially_bonded_slab_length);
      }
      row.set(col("unbonded_thickness"), at_least(a.unbonded_thickness, kMinimumSlabThickness));
      row.set(col("unbonded_steel_area"), a.unbonded_steel_area);
      row.set(col("unbonded_slab_length"), a.unbonded_slab_length);
      row.set(col("flexible_overlay_thickness"),
              at_least(a.flexible_thickness, kMinimumFlexibleOverlay));
      result.rows.push_back(std::move(row));
    }
  }
  for (ResultRow& row : result.rows) {
    row.set(col("non_closures"), result.non_closures);
    row.set(col("lookup_failure"), result.lookup_failure ? 1 : 0);
  }
  return result;
}

void write_rigid_report(const Design& d, common::Platform& platform, const std::string& path) {
  auto state = std::make_unique<RigidDesignState>();
  RigidDesignState& s = *state;
  fill_rigid_state(d, s);
  s.names.project_title = d.project_title;
  std::istringstream no_input;
  std::ostringstream screen;
  Console console(no_input, screen, false);
  ReportOutput out(console, platform);
  out.disk().open(path, OpenPolicy::kReplace);
  s.run.disk_file_open = 1;
  s.run.first_destination = s.run.last_destination = s.io.disk_unit;
  run_computation_pass(s, out);
  out.end_request();
  out.close_all();
}

}  // namespace ktz::study
