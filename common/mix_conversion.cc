/*
 * Brings the entries of a mix to coverages of one controlling aircraft and adds them up. The path
 * goes through annual departures, since the gear and wheel load steps work on those and not on
 * coverages.
 */
#include "common/mix_conversion.h"

#include <algorithm>
#include <cstddef>

#include "common/coverage_conversion.h"
#include "common/gear_conversion.h"

namespace ktz::common {

namespace {

/// Departures of a gear class expressed in the controlling gear class; classes without a
/// factor keep their departures.
float gear_factor(int from, int to) {
  return has_gear_conversion_factor(from, to) ? gear_conversion_factor(from, to) : 1.0f;
}

float wheel_load(const MixEntry& e) {
  return main_gear_wheel_load(e.design_load, e.main_gear_fraction, e.main_gear_wheels);
}

}  // namespace

MixConversion convert_to_controlling(std::span<const MixEntry> entries, int controlling_entry) {
  MixConversion result;
  result.controlling_entry = controlling_entry;
  // `controlling_entry` counts from 1 and must name one of `entries`.
  const MixEntry& c = entries[static_cast<std::size_t>(controlling_entry - 1)];
  const float controlling_wheel = wheel_load(c);
  for (const MixEntry& e : entries.first(std::min(entries.size(), kMixCapacity))) {
    const float annual = annual_departures_of(e.coverages, e.pass_to_coverage);
    // For a dual tandem entry and a single-gear controlling aircraft the factor is 2.0: 100 annual
    // departures count as 200.
    const float in_controlling_gear = gear_factor(e.gear_class, c.gear_class) * annual;
    const float equivalent =
        equivalent_departures(in_controlling_gear, wheel_load(e), controlling_wheel);
    // The way back takes the controlling aircraft's ratio, where the way in took the entry's own.
    const float converted = coverages_of(equivalent, c.pass_to_coverage);
    result.converted_coverages.push_back(converted);
    result.equivalent_coverages = held_finite(result.equivalent_coverages + converted);
  }
  return result;
}

}  // namespace ktz::common
