/*
 * Reads a frost depth off a built-in chart: the lookup turns away inputs the chart cannot take,
 * finds the cell around degree days and density, and lets LogChart interpolate in it. The chart's
 * logarithms come from `log_table`, which builds them once for all later calls. A lookup that
 * fails returns the default result.
 */
#include "common/frost_penetration.h"

#include <cmath>
#include <cstddef>

#include "common/log_chart.h"

namespace ktz::common {

namespace {

constexpr std::size_t kDegreeDayPoints = 9;
constexpr std::size_t kDensityPoints = 4;

// Both axes must rise from left to right: the searches below stop at the first point not under the
// input.
constexpr float kDegreeDays[kDegreeDayPoints] = {200, 400, 600, 800, 1000, 2000, 3000, 4000, 4500};
constexpr float kDensities[kDensityPoints] = {100, 115, 135, 150};
// Frost penetration, inches, by degree days (rows) and dry density (columns).
constexpr float kPenetration[kDegreeDayPoints][kDensityPoints] = {
    {20.5f, 21.5f, 23.8f, 25.5f},     {27.5f, 30.5f, 35.0f, 38.5f},
    {34.0f, 38.0f, 44.5f, 49.0f},     {40.0f, 44.5f, 54.0f, 59.0f},
    {45.0f, 51.0f, 62.0f, 69.0f},     {69.5f, 79.0f, 102.0f, 113.0f},
    {92.0f, 105.0f, 140.0f, 156.0f},  {115.0f, 130.0f, 177.0f, 205.0f},
    {125.0f, 145.0f, 197.0f, 225.0f},
};

/// The table on the logarithms of degree days and depth.
const LogChart<kDegreeDayPoints, kDensityPoints>& log_table() {
  static const LogChart<kDegreeDayPoints, kDensityPoints> table = [] {
    LogChart<kDegreeDayPoints, kDensityPoints> t{};
    for (std::size_t j = 0; j < kDegreeDayPoints; ++j) {
      t.log_rows[j] = std::log10(kDegreeDays[j]);
      for (std::size_t m = 0; m < kDensityPoints; ++m) {
        t.log_values[j][m] = std::log10(kPenetration[j][m]);
      }
    }
    for (std::size_t m = 0; m < kDensityPoints; ++m) t.columns[m] = kDensities[m];
    return t;
  }();
  return table;
}

}  // namespace

FrostLookup lookup_frost_penetration(float degree_days, float dry_density) {
  const auto& table = log_table();
  FrostLookup outside;
  // The negated comparison also catches a NaN, for which `degree_days <= 0.0f` would be false.
  if (!(degree_days > 0.0f) || !std::isfinite(degree_days) || !std::isfinite(dry_density)) {
    return outside;
  }
  const float x = std::log10(degree_days);
  // j is the upper point of the interval, so it starts at 1. For 500 degree days it passes 400 and
  // stops at 600, j = 2; exactly 4500 stops at j = 8 and is kept.
  std::size_t j = 1;
  while (j < kDegreeDayPoints && table.log_rows[j] < x) ++j;
  if (j == kDegreeDayPoints) return outside;
  std::size_t m = 1;
  while (m < kDensityPoints && kDensities[m] < dry_density) ++m;
  if (m == kDensityPoints) return outside;

  const float depth = table.read(j, m, x, dry_density);
  // A depth too large for a real, should an extrapolation reach one, is no depth.
  if (!std::isfinite(depth)) return outside;
  return {FrostLookupStatus::kFound, depth};
}

}  // namespace ktz::common
