#include "rigid/overlay_design.h"

#include <cmath>

#include "rigid/rigid_report.h"
#include "rigid/slab_thickness.h"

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

/// Steel area and slab length of one concrete overlay type.
struct ReinforcementPair {
  float steel_area = 0;   ///< sq in per foot
  float slab_length = 0;  ///< feet
};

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

void design_overlays(RigidDesignState& s, ReportOutput& out, int first, int last) {
  const DesignParameters& p = s.params;
  const AircraftTraffic& traffic = s.traffic;
  const float hb = p.base_slab_thickness;
  const float cr = p.rigid_condition_index;
  const float cb = p.flexible_condition_index;
  const ReinforcementPair given{s.run.steel_area_input, s.run.slab_length_input};

  s.run.traffic_area_name = "CRITICAL";
  ReinforcementPair partially_bonded_set = given;
  ReinforcementPair unbonded_set = given;

  float critical = s.run.design_thickness;
  if (critical < 0.0f) critical = 0.0001f;
  float hn = critical;  // new slab of the area in overlay concrete
  float hd = critical;  // required new pavement of the area, as reported
  // New slab of the area in concrete as strong as the existing slab.
  float hx = critical;
  if (p.concrete_strength != p.existing_slab_strength) {
    hx = solve_slab_thickness(s, traffic.equivalent_coverages, p.existing_slab_strength,
                              traffic.controlling_aircraft,
                              traffic.mix_design_load(traffic.controlling_entry), out.console());
  }
  const float departures =
      traffic.equivalent_coverages * traffic.pass_to_coverage(traffic.controlling_aircraft) / 20.0f;
  const float f = flexible_overlay_factor(departures, p.design_k);

  ReinforcementPair partially_bonded_critical;
  ReinforcementPair unbonded_critical;
  for (int area = 1; area <= 3; ++area) {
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

    float flexible = kFlexibleOverlayMultiplier * (f * hx - cb * hb);
    if (flexible < 0.0f) flexible = 0.0f;

    size_reported_slab(partially_bonded, partially_bonded_set.steel_area,
                       partially_bonded_set.slab_length, p.steel_working_stress);
    size_reported_slab(unbonded, unbonded_set.steel_area, unbonded_set.slab_length,
                       p.steel_working_stress);

    OverlayAreaResult result;
    result.required_thickness = hd;
    result.show_partially_bonded = cr >= kPartialBondConditionLimit;
    result.partially_bonded_thickness = partially_bonded;
    result.partially_bonded_steel_area = partially_bonded_set.steel_area;
    result.partially_bonded_slab_length = partially_bonded_set.slab_length;
    result.unbonded_thickness = unbonded;
    result.unbonded_steel_area = unbonded_set.steel_area;
    result.unbonded_slab_length = unbonded_set.slab_length;
    result.flexible_thickness = flexible;
    write_overlay_area(s, result, out, first, last);

    if (area == 1) {
      partially_bonded_critical = partially_bonded_set;
      unbonded_critical = unbonded_set;
      s.run.traffic_area_name = "NONCRIT";
      partially_bonded_set = given;
      unbonded_set = given;
      hn *= kNoncriticalAreaFactor;
      hx *= kNoncriticalAreaFactor;
      hd *= kNoncriticalAreaFactor;
    } else if (area == 2) {
      // The edge slabs keep the joint spacing of the critical area; only their steel is sized.
      s.run.traffic_area_name = "EDGE";
      partially_bonded_set = {0.0f, partially_bonded_critical.slab_length};
      unbonded_set = {0.0f, unbonded_critical.slab_length};
      const float to_edge = kEdgeAreaFactor / kNoncriticalAreaFactor;
      hn *= to_edge;
      hx *= to_edge;
      hd *= to_edge;
    }
  }
  write_closing_notes(out, first, last);
}

}  // namespace ktz::rigid
