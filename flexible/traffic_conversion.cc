#include "flexible/traffic_conversion.h"

#include <cstddef>
#include <span>

#include "common/coverage_conversion.h"
#include "common/gear_conversion.h"
#include "common/mix_conversion.h"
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

/// `t`, whose coverages and working loads are set, with the controlling aircraft and the
/// mix in coverages of it (common::convert_mix): the controlling aircraft is the one
/// needing the thickest section over the subgrade alone; with no entries it stays in the
/// first slot.
TrafficConversion convert_mix(TrafficConversion t, const MixInputs& mix, const AircraftTable& a,
                              float subgrade_cbr) {
  const int n = mix_entries(mix);
  BoundedList<MixEntry, kMixCapacity> entries;
  for (int i = 1; i <= n; ++i) {
    const int k = mix.aircraft(i);
    entries.push_back({t.coverages(i), t.mix_design_load(i), a.pass_to_coverage(k),
                       a.main_gear_load_fraction(k), a.main_gear_wheels(k),
                       conversion_gear_class(a.gear_class(k))});
  }
  const MixConversion converted =
      common::convert_mix(std::span(entries.begin(), entries.size()), [&](int i) {
        const int k = mix.aircraft(i);
        const CbrSolution own =
            cbr_thickness(a, t.coverages(i), a.alpha_row(k), subgrade_cbr, k, t.mix_design_load(i));
        t.non_closures.note(own.closed, own.thickness);
        return own.thickness;
      });
  t.controlling_entry = converted.controlling_entry;
  t.controlling_aircraft = mix.aircraft(converted.controlling_entry);
  t.equivalent_coverages = converted.equivalent_coverages;
  for (int i = 1; i <= n; ++i) {
    t.converted_coverages(i) = converted.converted_coverages[static_cast<std::size_t>(i - 1)];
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
  t = convert_mix(t, mix, a, subgrade_cbr);
  const float controlling_ratio = a.pass_to_coverage(t.controlling_aircraft);
  t.design_departures = annual_departures_of(t.equivalent_coverages, controlling_ratio);
  for (int i = 1; i <= n; ++i) {
    t.equivalent_departures(i) = annual_departures_of(t.converted_coverages(i), controlling_ratio);
  }
  return t;
}

}  // namespace ktz::flexible
