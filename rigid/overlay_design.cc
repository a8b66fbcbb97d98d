#include "rigid/overlay_design.h"

#include <cmath>
#include <cstddef>

#include "rigid/reinforcement.h"

namespace ktz::rigid {

using namespace ktz::common;

namespace {

/// Least rigid condition index at which a partially bonded overlay is offered.
constexpr float kPartialBondConditionLimit = 0.75f;
/// Exponent of the partially bonded overlay relation and its inverse.
constexpr float kPartialBondExponent = 1.4f;
constexpr float kPartialBondInverse = 0.7142857f;
/// Flexible overlay inches per inch of concrete deficiency.
constexpr float kFlexibleOverlayMultiplier = 2.5f;
/// Floor of the existing slab expressed in overlay concrete, inches.
constexpr float kLeastEquivalentSlab = 0.001f;

}  // namespace

float flexible_overlay_factor(float departures, float k) {
  // No traffic at all has the factor of the lightest traffic.
  if (!(departures > 0.0f)) return 0.4f;
  const float y = k <= 275.0f ? 2.2726f + 0.005277f * k : 1.299f + 0.0088541f * k;
  float f = 0.9f + 0.1676f * (std::log10(departures) - y);
  if (f > 1.0f) {
    f = 1.0f;
  } else if (f < 0.6f) {
    f = 0.4f;
  }
  return f;
}

OverlayAreaResult overlay_of_area(const OverlayAreaInput& in) {
  const float hn = in.new_slab;
  const float hx = in.new_slab_in_existing;
  const float hb = in.base_slab_thickness;
  const float cr = in.rigid_condition_index;
  const float cb = in.flexible_condition_index;
  // The existing slab expressed in overlay concrete. A new slab of no thickness in the
  // existing concrete (a degenerate solution) leaves the existing slab no credit.
  const float equivalent = hx > 0.0f ? hn * hb / hx : 0.0f;
  const float he = equivalent > 0.0f ? equivalent : kLeastEquivalentSlab;

  const float hn_bonded = std::pow(hn, kPartialBondExponent);
  // An existing slab of no condition gives no credit, however thick (0 times infinity).
  const float he_bonded = cr > 0.0f ? cr * std::pow(he, kPartialBondExponent) : 0.0f;
  const float partially_bonded =
      he_bonded >= hn_bonded ? 0.0f : std::pow(hn_bonded - he_bonded, kPartialBondInverse);

  const float hn_squared = hn * hn;
  const float he_squared = cr > 0.0f ? cr * (equivalent * equivalent) : 0.0f;
  const float unbonded = he_squared >= hn_squared ? 0.0f : std::sqrt(hn_squared - he_squared);

  float flexible = kFlexibleOverlayMultiplier * (in.flexible_overlay_factor * hx - cb * hb);
  if (flexible < 0.0f) flexible = 0.0f;

  const ReinforcementPair partially_bonded_set =
      size_reported_slab(partially_bonded, in.partially_bonded, in.steel_working_stress);
  const ReinforcementPair unbonded_set =
      size_reported_slab(unbonded, in.unbonded, in.steel_working_stress);

  OverlayAreaResult result;
  result.required_thickness = in.required_thickness;
  result.show_partially_bonded = cr >= kPartialBondConditionLimit;
  result.partially_bonded_thickness = partially_bonded;
  result.partially_bonded_steel_area = partially_bonded_set.steel_area;
  result.partially_bonded_slab_length = partially_bonded_set.slab_length;
  result.unbonded_thickness = unbonded;
  result.unbonded_steel_area = unbonded_set.steel_area;
  result.unbonded_slab_length = unbonded_set.slab_length;
  result.flexible_thickness = flexible;
  return result;
}

OverlayDesign design_overlays(const RigidDesignState& s, float design_thickness, float departures) {
  const DesignParameters& p = s.params;
  const AircraftTraffic& traffic = s.traffic;
  const ReinforcementPair given{s.run.steel_area_input, s.run.slab_length_input};
  OverlayDesign design;

  float critical = design_thickness;
  if (critical < 0.0f) critical = 0.0001f;
  OverlayAreaInput in;
  in.new_slab = critical;
  in.required_thickness = critical;
  // New slab of the area in concrete as strong as the existing slab.
  in.new_slab_in_existing = critical;
  if (p.concrete_strength != p.existing_slab_strength) {
    const SlabSolution existing = solve_slab_thickness(
        s, traffic.equivalent_coverages, p.existing_slab_strength, traffic.controlling_aircraft,
        traffic.mix_design_load(traffic.controlling_entry));
    design.non_closures.note(existing.closed, existing.last_update);
    in.new_slab_in_existing = existing.thickness;
  }
  in.base_slab_thickness = p.base_slab_thickness;
  in.rigid_condition_index = p.rigid_condition_index;
  in.flexible_condition_index = p.flexible_condition_index;
  in.flexible_overlay_factor = flexible_overlay_factor(departures, p.design_k);
  in.steel_working_stress = p.steel_working_stress;
  in.partially_bonded = given;
  in.unbonded = given;

  OverlayAreaResult& critical_area = design.areas[0];
  critical_area = overlay_of_area(in);
  in.new_slab *= kNoncriticalAreaFactor;
  in.new_slab_in_existing *= kNoncriticalAreaFactor;
  in.required_thickness *= kNoncriticalAreaFactor;
  design.areas[1] = overlay_of_area(in);

  // The edge slabs keep the joint spacing of the critical area; only their steel is sized.
  in.partially_bonded = {0.0f, critical_area.partially_bonded_slab_length};
  in.unbonded = {0.0f, critical_area.unbonded_slab_length};
  const float to_edge = kEdgeAreaFactor / kNoncriticalAreaFactor;
  in.new_slab *= to_edge;
  in.new_slab_in_existing *= to_edge;
  in.required_thickness *= to_edge;
  design.areas[2] = overlay_of_area(in);

  for (std::size_t a = 0; a < design.areas.size(); ++a) {
    design.areas[a].area_name = kTrafficAreaNames[a];
  }
  return design;
}

}  // namespace ktz::rigid
