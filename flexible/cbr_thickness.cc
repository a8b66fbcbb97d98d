#include "flexible/cbr_thickness.h"

#include <cfloat>
#include <cmath>

#include "common/coverage_conversion.h"
#include "common/half_inch.h"

namespace ktz::flexible {

using common::held_finite;

namespace {

/// Coefficients a1..a6 of the load repetition factor, one row per alpha_row: a cubic in
/// log10(coverages) from 10 to 10,000 coverages, a straight line beyond.
constexpr float kLoadRepetitionFactors[8][6] = {
    {0.405f, 0.205f, -0.0025f, -0.0025f, 0.17f, 0.99f},
    {0.4f, 0.19f, -0.0125f, -0.000833f, 0.125f, 0.89f},
    {0.395f, 0.18f, -0.0225f, 0.0041667f, 0.0875f, 0.825f},
    {0.39f, 0.175f, -0.026f, 0.004833f, 0.08f, 0.788f},
    {0.38f, 0.175f, -0.0375f, 0.0141667f, 0.07f, 0.765f},
    {0.37f, 0.175f, -0.035f, 0.006667f, 0.05f, 0.725f},
    {0.36f, 0.175f, -0.035f, 0.005f, 0.0375f, 0.705f},
    {0.359f, 0.171f, -0.0355f, 0.0035f, 0.02f, 0.68f},
};

constexpr float kFirstEstimate = 15.0f;  ///< inches, where the iteration starts
constexpr int kMaxPasses = 30;
constexpr float kClosure = 0.125f;  ///< inches between two estimates that close
constexpr float kInversePi = 0.31830984f;

/// Thickness of one pass from the load repetition factor, the contact area, the equivalent
/// tire pressure and the CBR (the CBR is positive here).
float pass_thickness(float alpha, float area, float pressure, float cbr) {
  // No equivalent load on the wheel asks for no thickness.
  if (!(pressure > 0.0f)) return 0.0f;
  const float ratio = held_finite(cbr / pressure);
  if (ratio < 0.22f) {
    const float excess = held_finite(pressure / cbr / 8.1f) - kInversePi;
    return alpha * std::sqrt(held_finite(area * excess));
  }
  const float l = std::log10(ratio);
  if (ratio < 1.0f) return alpha * std::sqrt(area) * (0.51492f * (l * l) - 0.35187f * l + 0.05f);
  return alpha * std::sqrt(area) * (0.05f - 0.005f * l);
}

}  // namespace

float load_repetition_factor(float coverages, int alpha_row) {
  // No coverages make no repetitions; coverages too large for a real are held at the largest.
  if (!(coverages > 0.0f)) return 0.0f;
  const float* a = kLoadRepetitionFactors[alpha_row >= 1 && alpha_row <= 8 ? alpha_row - 1 : 0];
  const float x = std::log10(held_finite(coverages));
  if (x > 4.0f) return a[4] * (x - 4.0f) + a[5];
  if (x >= 1.0f) {
    const float u = x - 1.0f;
    return a[0] + u * (a[1] + (u - 1.0f) * (a[2] + (u - 2.0f) * a[3]));
  }
  return a[0] + 0.2f * (x - 1.0f);
}

float depth_factor(const AircraftTable& a, float depth, int k) {
  const common::IndexedTable<float, kDepthFactorCount>& d = a.depth_factors(k);
  if (depth > 90.0f) return held_finite(d(10) + (depth - 90.0f) * (1.0f - d(10)) / 100.0f);
  // Forward-difference cubic through the four tabulated factors of the 30-inch span.
  const int first = depth <= 30.0f ? 1 : depth <= 60.0f ? 4 : 7;
  const float x = (depth - 10.0f * static_cast<float>(first - 1)) / 10.0f;
  const float p1 = d(first), p2 = d(first + 1), p3 = d(first + 2), p4 = d(first + 3);
  const float d1 = p2 - p1;
  const float d2 = (p3 - 2.0f * p2 + p1) / 2.0f;
  const float d3 = (p4 - 3.0f * p3 + 3.0f * p2 - p1) / 6.0f;
  const float f = p1 + x * d1 + x * (x - 1.0f) * d2 + x * (x - 1.0f) * (x - 2.0f) * d3;
  // A depth so far above the surface that the cubic overflows has no factor: take the
  // full wheel load.
  return std::isfinite(f) ? f : 1.0f;
}

CbrSolution cbr_thickness(const AircraftTable& a, float coverages, int alpha_row, float cbr, int k,
                          float design_load) {
  const float area = a.contact_area(k);
  // A layer without bearing strength, or a tire without contact area, gives no finite
  // thickness: the largest real, which no report field can hold, so it shows as asterisks.
  if (!(cbr > 0.0f) || !(area > 0.0f)) return {FLT_MAX, true, FLT_MAX};
  const float alpha = load_repetition_factor(coverages, alpha_row);
  const float multiplier = static_cast<float>(a.gear_wheel_multiplier(k));
  // A gear of no wheels carries the main-gear load as one.
  const float wheels = static_cast<float>(a.main_gear_wheels(k) >= 1 ? a.main_gear_wheels(k) : 1);

  float previous = kFirstEstimate;
  float thickness = previous;
  for (int pass = 1; pass <= kMaxPasses; ++pass) {
    const float factor = depth_factor(a, previous, k);
    // Equivalent tire pressure of the equivalent single-wheel load at this depth.
    const float pressure = held_finite(multiplier * design_load * a.main_gear_load_fraction(k) *
                                       factor / wheels / area);
    thickness = held_finite(pass_thickness(alpha, area, pressure, cbr));
    if (std::fabs(previous - thickness) <= kClosure)
      return {held_finite(common::round_to_half_inch(thickness)), true, thickness};
    previous = thickness;
  }
  return {thickness, false, thickness};
}

SectionTotals section_totals(const AircraftTable& a, int k, float load, float equivalent_coverages,
                             float subgrade_cbr, int subbase_count,
                             const common::IndexedTable<float, kMaxSubbases>& subbase_cbr) {
  const int row = a.alpha_row(k);
  SectionTotals totals;
  common::NonClosures& n = totals.non_closures;
  const CbrSolution over_subgrade =
      cbr_thickness(a, equivalent_coverages, row, subgrade_cbr, k, load);
  n.note(over_subgrade.closed, over_subgrade.thickness);
  totals.over_subgrade = over_subgrade.thickness;
  totals.unrounded_over_subgrade = over_subgrade.unrounded;
  for (int j = 1; j <= subbase_count && j <= kMaxSubbases; ++j) {
    const CbrSolution over_subbase =
        cbr_thickness(a, equivalent_coverages, row, subbase_cbr(j), k, load);
    n.note(over_subbase.closed, over_subbase.thickness);
    totals.over_subbase[j] = over_subbase.thickness;
  }
  return totals;
}

LayerMinimums layer_minimums(const AircraftTable& a, int k, float load, float design_departures,
                             int base_item) {
  // Minimum base below and at or above the load limit of the aircraft's category.
  struct Category {
    float below;
    float load_limit;
    float at_or_above;
  };
  static constexpr Category kCategories[6] = {
      {4.0f, 50000.0f, 6.0f},  {6.0f, 100000.0f, 8.0f}, {6.0f, 250000.0f, 8.0f},
      {6.0f, 400000.0f, 8.0f}, {6.0f, 600000.0f, 8.0f}, {4.0f, 125000.0f, 6.0f},
  };
  const int category = a.minimum_base_category(k);
  const Category& c = kCategories[category >= 1 && category <= 6 ? category - 1 : 0];
  LayerMinimums m;
  m.minimum_base = load >= c.load_limit ? c.at_or_above : c.below;

  // Heavy traffic and the uncrushed aggregate base each take one more inch of surface.
  float surface = static_cast<float>(a.nominal_surface_thickness(k));
  if (design_departures > 25000.0f) surface += 1.0f;
  if (base_item == kAggregateBaseItem) surface += 1.0f;
  m.surface = surface;
  return m;
}

LayerThicknesses split_layers(const SectionTotals& totals, int subbase_count,
                              const LayerMinimums& minimums) {
  LayerThicknesses l;
  const int n = subbase_count;
  // Totals over the subbases of the design; those above it count as zero.
  const auto total = [&](int j) {
    return j <= n && j <= kMaxSubbases ? totals.over_subbase[j] : 0.0f;
  };
  const auto not_negative = [](float v) { return v < 0.0f ? 0.0f : v; };
  const float t0 = totals.over_subgrade;
  const float surface = minimums.surface;
  const float minimum = minimums.minimum_base;
  l.surface_thickness = surface;
  l.minimum_base_thickness = minimum;
  float sb1 = 0.0f, sb2 = 0.0f, sb3 = 0.0f;
  if (n >= 1) sb1 = not_negative(t0 - total(1));
  if (n >= 2) sb2 = not_negative(t0 - total(2) - sb1);
  if (n >= 3) sb3 = not_negative(t0 - total(3) - sb2 - sb1);
  float base = t0 - sb1 - sb2 - sb3 - surface;

  l.computed_base_thickness = 0.0f;
  for (int j = 1; j <= kMaxSubbases; ++j) l.computed_subbase_thickness(j) = 0.0f;
  float sb[kMaxSubbases + 1] = {0.0f, sb1, sb2, sb3};
  if (minimum > base) {
    // Raise the base to its minimum and take the increase out of the subbases, top down.
    // Only a subbase left in the section by the split gives: one weaker than the layer
    // below it has no thickness, and its total says nothing about the layers it lies on.
    // Subbase j then keeps what the total over the next layer below it in the section
    // (a subbase, or the subgrade) leaves under the raised base and the surface.
    l.computed_base_thickness = base;
    base = minimum;
    const int top = n < kMaxSubbases ? n : kMaxSubbases;
    const auto next_in_section_below = [&](int j) {
      int b = j - 1;
      while (b >= 1 && !(sb[b] > 0.0f)) --b;
      return b;
    };
    int j = top;
    while (j >= 1 && !(sb[j] > 0.0f)) --j;
    while (j >= 1) {
      const int b = next_in_section_below(j);
      const float kept = (b == 0 ? t0 : total(b)) - base - surface;
      l.computed_subbase_thickness(j) = sb[j];
      if (!(kept < 0.0f)) {
        sb[j] = kept;
        break;
      }
      sb[j] = 0.0f;
      j = b;
    }
  }
  l.base_thickness = base;
  for (int j = 1; j <= kMaxSubbases; ++j) l.subbase_thickness(j) = sb[j];
  return l;
}

}  // namespace ktz::flexible
