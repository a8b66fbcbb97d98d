#pragma once

#include "common/unit_codes.h"

namespace ktz::common {

/// The destinations of one output request: every report block is written once for each
/// destination code from `first` to `last`, in increasing order. Only the screen alone,
/// the disk alone, the printer alone and disk then printer occur.
struct DestinationRange {
  int first = kScreenUnit;
  int last = kScreenUnit;

  static constexpr DestinationRange only(int unit) { return {unit, unit}; }
  constexpr bool includes(int unit) const { return first <= unit && unit <= last; }
  friend constexpr bool operator==(DestinationRange, DestinationRange) = default;
};

}  // namespace ktz::common
