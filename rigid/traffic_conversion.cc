#include "rigid/traffic_conversion.h"

#include <cstddef>
#include <vector>

#include "common/coverage_conversion.h"
#include "common/mix_conversion.h"
#include "rigid/slab_thickness.h"

namespace ktz::rigid {

using namespace ktz::common;

namespace {

int mix_entries(const AircraftTraffic& t) {
  return t.mix_count < kMaxMixEntries ? t.mix_count : kMaxMixEntries;
}

}  // namespace

NonClosures convert_traffic(RigidDesignState& s) {
  NonClosures non_closures;
  AircraftTraffic& t = s.traffic;
  const int n = mix_entries(t);
  std::vector<MixEntry> entries;
  entries.reserve(static_cast<std::size_t>(n));
  for (int i = 1; i <= n; ++i) {
    const int k = t.mix_aircraft(i);
    t.coverages(i) = coverages_of(t.annual_departures(i), t.pass_to_coverage(k));
    t.mix_design_load(i) = s.loads.design_load(i);
    entries.push_back({t.coverages(i), t.mix_design_load(i), t.pass_to_coverage(k),
                       t.main_gear_load_fraction(k), t.main_gear_wheels(k), t.gear_class(k)});
  }
  const MixConversion mix = common::convert_mix(entries, [&](int i) {
    const SlabSolution solution = solve_slab_thickness(
        s, t.coverages(i), s.params.concrete_strength, t.mix_aircraft(i), t.mix_design_load(i));
    non_closures.note(solution);
    return solution.thickness;
  });
  t.controlling_entry = mix.controlling_entry;
  t.controlling_aircraft = n >= 1 ? t.mix_aircraft(mix.controlling_entry) : 1;
  t.equivalent_coverages = mix.equivalent_coverages;
  for (int i = 1; i <= static_cast<int>(mix.converted_coverages.size()); ++i) {
    t.converted_coverages(i) = mix.converted_coverages[static_cast<std::size_t>(i - 1)];
  }
  return non_closures;
}

float design_departures(const AircraftTraffic& t) {
  return annual_departures_of(t.equivalent_coverages, t.pass_to_coverage(t.controlling_aircraft));
}

}  // namespace ktz::rigid
