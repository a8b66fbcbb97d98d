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

int mix_entries(const FlexibleDesignState& s) {
  const int n = s.mix.mix_count;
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
  return convert_mix(s);
}

NonClosures convert_mix(FlexibleDesignState& s) {
  TrafficConversion& t = s.traffic;
  const AircraftTable& a = s.aircraft;
  const int n = mix_entries(s);
  // The controlling aircraft needs the thickest section over the subgrade for its own
  // traffic; with no entries it stays in the first slot.
  NonClosures non_closures;
  common::BoundedList<MixEntry, common::kMixCapacity> entries;
  for (int i = 1; i <= n; ++i) {
    const int k = s.mix.mix_aircraft(i);
    entries.push_back({t.coverages(i), t.mix_design_load(i), a.pass_to_coverage(k),
                       a.main_gear_load_fraction(k), a.main_gear_wheels(k),
                       conversion_gear_class(a.gear_class(k))});
  }
  const MixConversion mix =
      common::convert_mix(std::span(entries.begin(), entries.size()), [&](int i) {
        const int k = s.mix.mix_aircraft(i);
        return non_closures.note(cbr_thickness(s, t.coverages(i), a.alpha_row(k),
                                               s.params.subgrade_cbr, k, t.mix_design_load(i)));
      });
  t.controlling_entry = mix.controlling_entry;
  t.controlling_aircraft = s.mix.mix_aircraft(mix.controlling_entry);
  t.equivalent_coverages = mix.equivalent_coverages;
  for (int i = 1; i <= n; ++i) {
    t.converted_coverages(i) = mix.converted_coverages[static_cast<std::size_t>(i - 1)];
  }
  return non_closures;
}

void set_design_departures(FlexibleDesignState& s) {
  TrafficConversion& t = s.traffic;
  t.design_departures = annual_departures_of(t.equivalent_coverages,
                                             s.aircraft.pass_to_coverage(t.controlling_aircraft));
}

void set_equivalent_departures(FlexibleDesignState& s) {
  TrafficConversion& t = s.traffic;
  const int n = mix_entries(s);
  const float controlling_ratio = s.aircraft.pass_to_coverage(t.controlling_aircraft);
  for (int i = 1; i <= n; ++i) {
    t.equivalent_departures(i) = annual_departures_of(t.converted_coverages(i), controlling_ratio);
  }
}

}  // namespace ktz::flexible
