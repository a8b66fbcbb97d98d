#include "flexible/traffic_conversion.h"

#include <cfloat>
#include <cmath>

#include "common/coverage_conversion.h"
#include "common/gear_conversion.h"
#include "flexible/cbr_thickness.h"

namespace ktz::flexible {

using namespace ktz::common;

namespace {

int mix_entries(const MixInputs& mix) {
  const int n = mix.count;
  return n < 0 ? 0 : n < kMaxMixEntries ? n : kMaxMixEntries;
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

/// For a mix of more than one aircraft (or none): `t`, whose coverages and working loads
/// are set, with the controlling aircraft and the equivalent coverages.
TrafficConversion convert_mix(TrafficConversion t, const MixInputs& mix, const AircraftTable& a,
                              float subgrade_cbr) {
  const int n = mix_entries(mix);
  if (n == 0) {
    // Nothing to convert: no controlling aircraft beyond the first slot, no coverages.
    t.controlling_entry = 1;
    t.controlling_aircraft = mix.aircraft(1);
    t.equivalent_coverages = 0.0f;
    return t;
  }

  // The controlling aircraft needs the thickest section over the subgrade for its own
  // traffic; a tie keeps the earlier entry.
  NonClosures& non_closures = t.non_closures;
  float largest = 0.0f;
  t.controlling_entry = 1;
  t.controlling_aircraft = mix.aircraft(1);
  for (int i = 1; i <= n; ++i) {
    const int k = mix.aircraft(i);
    const CbrSolution own =
        cbr_thickness(a, t.coverages(i), a.alpha_row(k), subgrade_cbr, k, t.mix_design_load(i));
    non_closures.note(own.closed, own.thickness);
    const float thickness = own.thickness;
    if (largest < thickness) {
      t.controlling_aircraft = k;
      t.controlling_entry = i;
      largest = thickness;
    }
  }

  const int kc = t.controlling_aircraft;
  const int gc = conversion_gear_class(a.gear_class(kc));
  const float controlling_wheel =
      main_gear_wheel_load(t.mix_design_load(t.controlling_entry), a.main_gear_load_fraction(kc),
                           a.main_gear_wheels(kc));
  t.equivalent_coverages = 0.0f;
  for (int i = 1; i <= n; ++i) {
    const int k = mix.aircraft(i);
    const float departures = annual_departures_of(t.coverages(i), a.pass_to_coverage(k));
    const float wheel = main_gear_wheel_load(t.mix_design_load(i), a.main_gear_load_fraction(k),
                                             a.main_gear_wheels(k));
    const float r2 =
        gear_conversion_factor(conversion_gear_class(a.gear_class(k)), gc) * departures;
    t.converted_coverages(i) =
        coverages_of(equivalent_departures(r2, wheel, controlling_wheel), a.pass_to_coverage(kc));
    t.equivalent_coverages = held_finite(t.equivalent_coverages + t.converted_coverages(i));
  }
  return t;
}

}  // namespace

TrafficConversion equivalent_traffic(const MixInputs& mix, const AircraftTable& a,
                                     float subgrade_cbr) {
  TrafficConversion t;
  const int n = mix_entries(mix);
  for (int i = 1; i <= n; ++i) {
    t.coverages(i) = coverages_of(mix.annual_departures(i), a.pass_to_coverage(mix.aircraft(i)));
    t.mix_design_load(i) = mix.design_load(i);
  }
  if (n == 1) {
    t.equivalent_coverages = t.coverages(1);
    t.controlling_aircraft = mix.aircraft(1);
    t.controlling_entry = 1;
    t.converted_coverages(1) = t.coverages(1);
  } else {
    t = convert_mix(t, mix, a, subgrade_cbr);
  }
  const float controlling_ratio = a.pass_to_coverage(t.controlling_aircraft);
  t.design_departures = annual_departures_of(t.equivalent_coverages, controlling_ratio);
  for (int i = 1; i <= n; ++i) {
    t.equivalent_departures(i) = annual_departures_of(t.converted_coverages(i), controlling_ratio);
  }
  return t;
}

}  // namespace ktz::flexible
