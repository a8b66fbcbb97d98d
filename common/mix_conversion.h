#pragma once

#include <cstddef>
#include <span>

#include "common/bounded_list.h"

namespace ktz::common {

/// Most entries a traffic mix of either program holds.
inline constexpr std::size_t kMixCapacity = 30;

/// One entry of a traffic mix, with what its aircraft brings to the conversion.
struct MixEntry {
  float coverages = 0;           ///< of the entry's own traffic over the design period
  float design_load = 0;         ///< pounds
  float pass_to_coverage = 0;    ///< of the entry's aircraft
  float main_gear_fraction = 0;  ///< share of the load on the main gear
  int main_gear_wheels = 1;
  /// Class of the gear conversion table (1 single, 2 dual, 3 dual tandem); a class outside
  /// it keeps the entry's departures as they are.
  int gear_class = 1;
};

/// A traffic mix expressed in coverages of its controlling aircraft.
struct MixConversion {
  int controlling_entry = 1;       ///< entry (1-based) of the controlling aircraft
  float equivalent_coverages = 0;  ///< sum of the converted coverages
  BoundedList<float, kMixCapacity> converted_coverages;  ///< entry i at [i - 1]
};

/// Converts the entries of a mix of two or more to coverages of the controlling entry:
/// annual departures by gear class, then by wheel load, then back to coverages. Entries
/// beyond kMixCapacity are not converted.
MixConversion convert_to_controlling(std::span<const MixEntry> entries, int controlling_entry);

/// The traffic conversion of a mix, both programs' rule. The controlling entry is the one
/// whose own coverages need the thickest pavement, `thickness(i)` for entry i (1-based) by
/// the program's own thickness rule; a tie, or a mix that needs no pavement at all, keeps
/// the earlier entry. A single entry is its own controlling aircraft with its coverages
/// unconverted (no thickness is worked out); no entries convert to no coverages.
template <class Thickness>
MixConversion convert_mix(std::span<const MixEntry> entries, Thickness&& thickness) {
  const int n = static_cast<int>(entries.size());
  if (n <= 1) {
    MixConversion single;
    if (n == 1) {
      single.equivalent_coverages = entries[0].coverages;
      single.converted_coverages.push_back(entries[0].coverages);
    }
    return single;
  }
  int controlling = 1;
  float largest = 0.0f;
  for (int i = 1; i <= n; ++i) {
    const float h = thickness(i);
    if (h > largest) {
      largest = h;
      controlling = i;
    }
  }
  return convert_to_controlling(entries, controlling);
}

}  // namespace ktz::common
