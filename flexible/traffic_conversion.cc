#include "flexible/traffic_conversion.h"

#include <cfloat>
#include <cmath>

#include "common/gear_conversion.h"
#include "flexible/cbr_thickness.h"

namespace ktz::flexible {

using namespace ktz::common;

namespace {

/// A count too large for a real is held at the largest real, so that no later step works
/// from infinity.
float held_finite(float value) {
  if (value > FLT_MAX) return FLT_MAX;
  if (value < -FLT_MAX) return -FLT_MAX;
  return value;
}

int mix_entries(const FlexibleDesignState& s) {
  const int n = s.mix.mix_count;
  return n < 0 ? 0 : n < kMaxMixEntries ? n : kMaxMixEntries;
}

/// Coverages of the design life from departures. A pass-to-coverage ratio of zero (or one
/// that is not positive) makes every pass count without bound: the largest real.
float coverages_of(float departures, float pass_to_coverage) {
  if (!(pass_to_coverage > 0.0f)) return FLT_MAX;
  return held_finite(departures * kDesignYears / pass_to_coverage);
}

/// Gear class of the departure conversion table for any class of the aircraft file.
/// Class 4 holds the heaviest aircraft (compaction categories from 400,000 lb up), whose
/// main gears carry their load on tandem axles: they convert as dual tandem. Class 5 holds
/// the light aircraft (categories below and above 12,500 lb) on single wheels: they
/// convert as single wheel, as does any class outside the file's range.
int conversion_gear_class(int gear_class) {
  if (gear_class == 4) return kDualTandemGear;
  if (gear_class >= kSingleGear && gear_class <= kDualTandemGear) return gear_class;
  return kSingleGear;
}

/// Load on one main-gear wheel; a gear of no wheels carries the main-gear load as one.
float wheel_load(float load, float main_gear_fraction, int wheels) {
  return load * main_gear_fraction / static_cast<float>(wheels >= 1 ? wheels : 1);
}

/// Equivalent departures of the controlling aircraft for departures `r2` already in its
/// gear class: log10 R1 = log10 R2 x sqrt(W / Wc). No departures give none; a controlling
/// wheel without load cannot be compared with, so the departures pass unchanged; a
/// negative ratio counts as no load.
float equivalent_departures(float r2, float wheel, float controlling_wheel) {
  if (!(r2 > 0.0f)) return 0.0f;
  float ratio = 1.0f;
  if (controlling_wheel > 0.0f) {
    ratio = held_finite(wheel / controlling_wheel);
    if (!(ratio > 0.0f)) ratio = 0.0f;
  }
  const float log_r1 = std::log10(held_finite(r2)) * std::sqrt(ratio);
  return held_finite(std::pow(10.0f, log_r1));
}

}  // namespace

NonClosures equivalent_traffic(FlexibleDesignState& s) {
  TrafficConversion& t = s.traffic;
  const int n = mix_entries(s);
  t.traffic_area_name = "CRITICAL";
  for (int i = 1; i <= n; ++i) {
    t.coverages(i) = coverages_of(s.mix.annual_departures(i),
                                  s.aircraft.pass_to_coverage(s.mix.mix_aircraft(i)));
    t.mix_design_load(i) = s.mix.design_load(i);
  }
  if (n == 1) {
    t.equivalent_coverages = t.coverages(1);
    t.controlling_aircraft = s.mix.mix_aircraft(1);
    t.controlling_entry = 1;
    t.converted_coverages(1) = t.coverages(1);
    return {};
  }
  return convert_mix(s);
}

NonClosures convert_mix(FlexibleDesignState& s) {
  TrafficConversion& t = s.traffic;
  const AircraftTable& a = s.aircraft;
  const int n = mix_entries(s);
  if (n == 0) {
    // Nothing to convert: no controlling aircraft beyond the first slot, no coverages.
    t.controlling_entry = 1;
    t.controlling_aircraft = s.mix.mix_aircraft(1);
    t.equivalent_coverages = 0.0f;
    return {};
  }

  // The controlling aircraft needs the thickest section over the subgrade for its own
  // traffic; a tie keeps the earlier entry.
  NonClosures non_closures;
  float largest = 0.0f;
  t.controlling_entry = 1;
  t.controlling_aircraft = s.mix.mix_aircraft(1);
  for (int i = 1; i <= n; ++i) {
    const int k = s.mix.mix_aircraft(i);
    const float thickness = non_closures.note(cbr_thickness(
        s, t.coverages(i), a.alpha_row(k), s.params.subgrade_cbr, k, t.mix_design_load(i)));
    if (largest < thickness) {
      t.controlling_aircraft = k;
      t.controlling_entry = i;
      largest = thickness;
    }
  }

  const int kc = t.controlling_aircraft;
  const int gc = conversion_gear_class(a.gear_class(kc));
  const float controlling_wheel = wheel_load(t.mix_design_load(t.controlling_entry),
                                             a.main_gear_load_fraction(kc), a.main_gear_wheels(kc));
  t.equivalent_coverages = 0.0f;
  for (int i = 1; i <= n; ++i) {
    const int k = s.mix.mix_aircraft(i);
    const float departures = held_finite(t.coverages(i) * a.pass_to_coverage(k) / kDesignYears);
    const float wheel =
        wheel_load(t.mix_design_load(i), a.main_gear_load_fraction(k), a.main_gear_wheels(k));
    const float r2 =
        gear_conversion_factor(conversion_gear_class(a.gear_class(k)), gc) * departures;
    t.converted_coverages(i) =
        coverages_of(equivalent_departures(r2, wheel, controlling_wheel), a.pass_to_coverage(kc));
    t.equivalent_coverages = held_finite(t.equivalent_coverages + t.converted_coverages(i));
  }
  return non_closures;
}

void set_design_departures(FlexibleDesignState& s) {
  TrafficConversion& t = s.traffic;
  t.design_departures = held_finite(s.aircraft.pass_to_coverage(t.controlling_aircraft) *
                                    t.equivalent_coverages / kDesignYears);
}

void set_equivalent_departures(FlexibleDesignState& s) {
  TrafficConversion& t = s.traffic;
  const int n = mix_entries(s);
  const float controlling_ratio = s.aircraft.pass_to_coverage(t.controlling_aircraft);
  for (int i = 1; i <= n; ++i) {
    t.equivalent_departures(i) =
        held_finite(t.converted_coverages(i) * controlling_ratio / kDesignYears);
  }
}

}  // namespace ktz::flexible
