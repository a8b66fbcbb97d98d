#pragma once

namespace ktz::common {

/// Whether the degree days and the dry density lie within the frost table.
enum class FrostLookupStatus {
  kFound,
  /// More than 4500 degree days, a density above 150 pcf, degree days that have no
  /// logarithm, or a value that is not a finite number.
  kOutsideTable,
};

/// Outcome of a frost-penetration lookup.
struct FrostLookup {
  FrostLookupStatus status = FrostLookupStatus::kOutsideTable;
  float depth = 0;  ///< inches; 0 when the lookup failed
  bool found() const { return status == FrostLookupStatus::kFound; }
};

/// Depth of frost penetration (inches) from the freezing index (degree days) and the dry
/// density of the subgrade (pcf), interpolated in the table on the logarithms of degree
/// days and depth and linearly in density. Values below the first axis point extrapolate
/// along the first interval. The logarithms of the table are prepared on the first call.
FrostLookup lookup_frost_penetration(float degree_days, float dry_density);

}  // namespace ktz::common
