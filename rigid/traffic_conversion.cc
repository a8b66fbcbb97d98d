#include "rigid/traffic_conversion.h"

#include <cfloat>
#include <cmath>

#include "common/coverage_conversion.h"
#include "common/design_constants.h"
#include "common/gear_conversion.h"
#include "rigid/slab_thickness.h"

namespace ktz::rigid {

using namespace ktz::common;

namespace {

/// Departures of a gear class expressed in the controlling gear class; classes without a
/// factor keep their departures.
float gear_factor(int from, int to) {
  return has_gear_conversion_factor(from, to) ? gear_conversion_factor(from, to) : 1.0f;
}

int mix_entries(const AircraftTraffic& t) {
  return t.mix_count < kMaxMixEntries ? t.mix_count : kMaxMixEntries;
}

}  // namespace

NonClosures convert_traffic(RigidDesignState& s) {
  NonClosures non_closures;
  AircraftTraffic& t = s.traffic;
  const int n = mix_entries(t);
  for (int i = 1; i <= n; ++i) {
    t.coverages(i) = coverages_of(t.annual_departures(i), t.pass_to_coverage(t.mix_aircraft(i)));
    t.mix_design_load(i) = s.loads.design_load(i);
  }

  t.controlling_entry = 1;
  t.controlling_aircraft = n >= 1 ? t.mix_aircraft(1) : 1;
  if (n <= 1) {
    t.equivalent_coverages = n == 1 ? t.coverages(1) : 0.0f;
    if (n == 1) t.converted_coverages(1) = t.coverages(1);
    return non_closures;
  }

  // The controlling aircraft needs the thickest slab for its own traffic; ties (and a mix
  // needing no slab at all) keep the earlier entry.
  float largest = 0.0f;
  for (int i = 1; i <= n; ++i) {
    const SlabSolution solution = solve_slab_thickness(
        s, t.coverages(i), s.params.concrete_strength, t.mix_aircraft(i), t.mix_design_load(i));
    non_closures.note(solution.closed, solution.last_update);
    const float h = solution.thickness;
    if (h > largest) {
      largest = h;
      t.controlling_entry = i;
    }
  }
  const int c = t.controlling_entry;
  const int kc = t.mix_aircraft(c);
  t.controlling_aircraft = kc;
  const float controlling_wheel = main_gear_wheel_load(
      t.mix_design_load(c), t.main_gear_load_fraction(kc), t.main_gear_wheels(kc));
  const float controlling_ratio = t.pass_to_coverage(kc);

  t.equivalent_coverages = 0.0f;
  for (int i = 1; i <= n; ++i) {
    const int k = t.mix_aircraft(i);
    const float annual = t.coverages(i) * t.pass_to_coverage(k) / kDesignPeriodYears;
    const float wheel = main_gear_wheel_load(t.mix_design_load(i), t.main_gear_load_fraction(k),
                                             t.main_gear_wheels(k));
    const float in_controlling_gear = gear_factor(t.gear_class(k), t.gear_class(kc)) * annual;
    const float equivalent = equivalent_departures(in_controlling_gear, wheel, controlling_wheel);
    t.converted_coverages(i) = coverages_of(equivalent, controlling_ratio);
    t.equivalent_coverages = held_finite(t.equivalent_coverages + t.converted_coverages(i));
  }
  return non_closures;
}

float design_departures(const AircraftTraffic& t) {
  return annual_departures_of(t.equivalent_coverages, t.pass_to_coverage(t.controlling_aircraft));
}

}  // namespace ktz::rigid
