#include "common/frost_penetration.h"

#include <cmath>

namespace ktz::common {

namespace {

constexpr int kDegreeDayPoints = 9;
constexpr int kDensityPoints = 4;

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

/// The common logarithms of the degree-day axis and of the depths, kept as 32-bit values
/// so that a typed value equal to an axis point compares equal to it.
struct LogTable {
  float degree_days[kDegreeDayPoints];
  float penetration[kDegreeDayPoints][kDensityPoints];
};

const LogTable& log_table() {
  static const LogTable table = [] {
    LogTable t{};
    for (int j = 0; j < kDegreeDayPoints; ++j) {
      t.degree_days[j] = std::log10(kDegreeDays[j]);
      for (int m = 0; m < kDensityPoints; ++m) t.penetration[j][m] = std::log10(kPenetration[j][m]);
    }
    return t;
  }();
  return table;
}

}  // namespace

FrostLookup lookup_frost_penetration(float degree_days, float dry_density) {
  const LogTable& table = log_table();
  FrostLookup outside;
  if (!(degree_days > 0.0f) || !std::isfinite(degree_days) || !std::isfinite(dry_density)) {
    return outside;
  }
  const float x = std::log10(degree_days);
  int j = 1;
  while (j < kDegreeDayPoints && table.degree_days[j] < x) ++j;
  if (j == kDegreeDayPoints) return outside;
  int m = 1;
  while (m < kDensityPoints && kDensities[m] < dry_density) ++m;
  if (m == kDensityPoints) return outside;

  const float s =
      (x - table.degree_days[j - 1]) / (table.degree_days[j] - table.degree_days[j - 1]);
  const float a = table.penetration[j - 1][m - 1] +
                  (table.penetration[j][m - 1] - table.penetration[j - 1][m - 1]) * s;
  const float b =
      table.penetration[j - 1][m] + (table.penetration[j][m] - table.penetration[j - 1][m]) * s;
  const float u = (dry_density - kDensities[m - 1]) / (kDensities[m] - kDensities[m - 1]);
  const float y = a + (b - a) * u;
  const float depth = std::pow(10.0f, y);
  // A depth too large for a real, should an extrapolation reach one, is no depth.
  if (!std::isfinite(depth)) return outside;
  return {FrostLookupStatus::kFound, depth};
}

}  // namespace ktz::common
