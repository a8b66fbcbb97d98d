/*
 * Reduces a traffic mix to equivalent coverages of one controlling aircraft, then turns those back
 * into annual departures. The per-entry coverages and loads must be filled first, because the
 * thickness callback reads them while the shared mix conversion runs.
 */
#include "rigid/traffic_conversion.h"

#include <cstddef>
#include <span>

#include "common/coverage_conversion.h"
#include "common/mix_conversion.h"

namespace ktz::rigid {

using common::MixConversion;
using common::MixEntry;

TrafficConversion convert_traffic(const RigidDesignState& s) {
  TrafficConversion t;
  const AircraftTraffic& mix = s.traffic;
  const AircraftList& a = s.aircraft;
  const int n = mix.mix_count < kMaxMixEntries ? mix.mix_count : kMaxMixEntries;
  common::BoundedList<MixEntry, common::kMixCapacity> entries;
  for (int i = 1; i <= n; ++i) {
    const int k = mix.mix_aircraft(i);
    t.coverages(i) = common::coverages_of(mix.annual_departures(i), a.pass_to_coverage(k));
    t.mix_design_load(i) = s.loads.design_load(i);
    entries.push_back({t.coverages(i), t.mix_design_load(i), a.pass_to_coverage(k),
                       a.main_gear_load_fraction(k), a.main_gear_wheels(k), a.gear_class(k)});
  }
  // The callback's i is a 1-based mix entry, not an aircraft index, so the aircraft is looked up
  // through the mix. Each call also records a solution that did not close, and its thickness is
  // still used.
  const MixConversion converted =
      common::convert_mix(std::span(entries.begin(), entries.size()), [&](int i) {
        const SlabSolution solution =
            solve_slab_thickness(s, t.coverages(i), s.params.concrete_strength, mix.mix_aircraft(i),
                                 t.mix_design_load(i));
        t.non_closures.note(solution.closed, solution.last_update);
        return solution.thickness;
      });
  t.controlling_entry = converted.controlling_entry;
  // With an empty mix n is 0, so aircraft 1 is taken without reading a mix entry.
  t.controlling_aircraft = n >= 1 ? mix.mix_aircraft(converted.controlling_entry) : 1;
  t.equivalent_coverages = converted.equivalent_coverages;
  for (int i = 1; i <= static_cast<int>(converted.converted_coverages.size()); ++i) {
    // Shifts from 0-based results to the 1-based table: entry 1 takes element 0.
    t.converted_coverages(i) = converted.converted_coverages[static_cast<std::size_t>(i - 1)];
  }
  return t;
}

float design_departures(const TrafficConversion& t, const AircraftList& aircraft) {
  return common::annual_departures_of(t.equivalent_coverages,
                                      aircraft.pass_to_coverage(t.controlling_aircraft));
}

}  // namespace ktz::rigid
