#pragma once

namespace ktz::common {

/// Which of the two inputs of the frost penetration lookup a frost dialogue asks before the
/// depth is looked up again: one of them from a review or light-aircraft menu item, both
/// in the first pass.
enum class FrostInputs {
  kDegreeDays,
  kDryDensity,
  kBoth,
};

constexpr bool asks_degree_days(FrostInputs inputs) {
  return inputs != FrostInputs::kDryDensity;
}

constexpr bool asks_dry_density(FrostInputs inputs) {
  return inputs != FrostInputs::kDegreeDays;
}

}  // namespace ktz::common
