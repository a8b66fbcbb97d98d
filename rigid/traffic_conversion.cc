#include "rigid/traffic_conversion.h"

#include <cfloat>
#include <cmath>

#include "common/gear_conversion.h"
#include "rigid/slab_thickness.h"

namespace ktz::rigid {

using namespace ktz::common;

namespace {

/// Years of the design period: annual departures times this are departures of the life.
constexpr float kDesignYears = 20.0f;

/// A count too large for a real is held at the largest real, so that no later step works
/// from infinity.
float held_finite(float value) {
  if (value > FLT_MAX) return FLT_MAX;
  if (value < -FLT_MAX) return -FLT_MAX;
  return value;
}

/// Coverages of the life from annual departures. A pass-to-coverage ratio that is not
/// positive cannot turn passes into coverages: such traffic counts no coverages.
float coverages_of(float annual_departures, float pass_to_coverage) {
  if (!(pass_to_coverage > 0.0f)) return 0.0f;
  return held_finite(kDesignYears * annual_departures / pass_to_coverage);
}

/// Load on one main-gear wheel; a gear of no wheels carries the main-gear load as one.
float wheel_load(float load, float main_gear_fraction, int wheels) {
  const float divisor = wheels >= 1 ? static_cast<float>(wheels) : 1.0f;
  return load * main_gear_fraction / divisor;
}

/// Departures of a gear class expressed in the controlling gear class; classes without a
/// factor keep their departures.
float gear_factor(int from, int to) {
  return has_gear_conversion_factor(from, to) ? gear_conversion_factor(from, to) : 1.0f;
}

/// Equivalent departures of the controlling aircraft for `departures` in its gear:
/// log10 R1 = log10 R2 × sqrt(Wi / Wc). No departures give none; when the controlling
/// wheel carries no load the wheel loads cannot be compared and the departures pass
/// unchanged; a wheel of negative load counts as one of no load.
float equivalent_departures(float departures, float wheel, float controlling_wheel) {
  if (!(departures > 0.0f)) return 0.0f;
  departures = held_finite(departures);
  float ratio = 1.0f;
  if (controlling_wheel > 0.0f) {
    ratio = held_finite(wheel / controlling_wheel);
    if (!(ratio > 0.0f)) ratio = 0.0f;
  }
  return held_finite(std::pow(10.0f, std::log10(departures) * std::sqrt(ratio)));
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
    non_closures.note(solution);
    const float h = solution.thickness;
    if (h > largest) {
      largest = h;
      t.controlling_entry = i;
    }
  }
  const int c = t.controlling_entry;
  const int kc = t.mix_aircraft(c);
  t.controlling_aircraft = kc;
  const float controlling_wheel =
      wheel_load(t.mix_design_load(c), t.main_gear_load_fraction(kc), t.main_gear_wheels(kc));
  const float controlling_ratio = t.pass_to_coverage(kc);

  t.equivalent_coverages = 0.0f;
  for (int i = 1; i <= n; ++i) {
    const int k = t.mix_aircraft(i);
    const float annual = t.coverages(i) * t.pass_to_coverage(k) / kDesignYears;
    const float wheel =
        wheel_load(t.mix_design_load(i), t.main_gear_load_fraction(k), t.main_gear_wheels(k));
    const float in_controlling_gear = gear_factor(t.gear_class(k), t.gear_class(kc)) * annual;
    const float equivalent = equivalent_departures(in_controlling_gear, wheel, controlling_wheel);
    t.converted_coverages(i) = controlling_ratio > 0.0f
                                   ? held_finite(equivalent * kDesignYears / controlling_ratio)
                                   : 0.0f;
    t.equivalent_coverages = held_finite(t.equivalent_coverages + t.converted_coverages(i));
  }
  return non_closures;
}

float departures_of(float coverages, float pass_to_coverage) {
  return held_finite(coverages * pass_to_coverage / kDesignYears);
}

float design_departures(const AircraftTraffic& t) {
  return departures_of(t.equivalent_coverages, t.pass_to_coverage(t.controlling_aircraft));
}

}  // namespace ktz::rigid
