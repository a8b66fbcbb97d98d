#include "rigid/slab_thickness.h"

#include <cfloat>
#include <cmath>

namespace ktz::rigid {

using namespace ktz::common;

namespace {

/// Safety factor and load-transfer factor: the flexural strength divided by their product
/// is the allowable edge stress term.
constexpr float kSafetyFactor = 1.3f;
constexpr float kLoadTransferFactor = 0.75f;
/// Every solution starts from this thickness (in), whatever an earlier one gave.
constexpr float kStartingThickness = 10.0f;
constexpr int kMaximumUpdates = 30;
/// Change of thickness (in) below which the iteration has closed.
constexpr float kClosureTolerance = 0.001f;
/// Floors that keep the relationship defined for any coefficients.
constexpr float kLeastRadiusFourth = 0.001f;
constexpr float kLeastRadius = 1.0f;
constexpr float kLeastThicknessSquared = 0.001f;
/// Coverages at which the iterated thickness holds unscaled, and its common logarithm.
constexpr float kReferenceCoverages = 5000.0f;
constexpr float kLogReferenceCoverages = 3.69897f;
constexpr float kSlopeAboveReference = 0.15603f;
constexpr float kSlopeAtOrBelowReference = 0.07058f;
/// Least foundation modulus (pci) a stiffness ratio is formed with.
constexpr float kLeastDesignK = 0.001f;
/// Largest thickness (in) a solution reports. A thicker slab is off every scale (it fills
/// any field it is printed in); holding it here keeps the squares and powers the overlay
/// and steel rules take of it within the range of a real.
constexpr float kLargestThickness = 1.0e6f;

/// The stiffness ratio of the pass; a foundation of no modulus (which would make it
/// infinite) is taken at the least modulus the foundation rule works from.
float stiffness_ratio_of(const RigidDesignState& s) {
  const float g = s.params.stiffness_ratio;
  if (std::isfinite(g)) return g;
  const DesignParameters& p = s.params;
  const float k = p.design_k > kLeastDesignK ? p.design_k : kLeastDesignK;
  return stiffness_ratio(p.elastic_modulus, p.poisson_ratio, k);
}

/// Thickness factor for the number of coverages relative to 5000 coverages. No (or a
/// negative number of) coverages needs no slab: factor 0.
float coverage_factor(float coverages) {
  if (!(coverages > 0.0f)) return 0.0f;
  if (coverages > FLT_MAX) coverages = FLT_MAX;
  const float slope =
      coverages > kReferenceCoverages ? kSlopeAboveReference : kSlopeAtOrBelowReference;
  return 1.0f + slope * (std::log10(coverages) - kLogReferenceCoverages);
}

}  // namespace

float stiffness_ratio(float elastic_modulus, float poisson_ratio, float k) {
  return elastic_modulus / ((1.0f - poisson_ratio * poisson_ratio) * k * 12.0f);
}

SlabSolution solve_slab_thickness(const RigidDesignState& s, float coverages, float strength,
                                  int aircraft, float load) {
  const AircraftList& t = s.aircraft;
  const int option = s.params.design_option;
  const float c1 = t.stress_coefficient(1, aircraft, option);
  const float c2 = t.stress_coefficient(2, aircraft, option);
  const float c3 = t.stress_coefficient(3, aircraft, option);
  const float g = stiffness_ratio_of(s);

  const float allowable = strength / (kSafetyFactor * kLoadTransferFactor);
  const float divisor = t.gear_load_divisor(aircraft) * allowable;
  const float load_term = load * t.main_gear_load_fraction(aircraft) / divisor;

  SlabSolution solution;
  float h = kStartingThickness;
  if (!(divisor > 0.0f) || !std::isfinite(load_term)) {
    // No strength, or a divisor of no or negative size: the relationship cannot be
    // formed, so it cannot close; the design goes on from the starting thickness.
    solution.closed = false;
  } else {
    int updates = 0;
    for (;;) {
      ++updates;
      if (updates > kMaximumUpdates) {
        solution.closed = false;
        break;
      }
      float radius_fourth = g * (h * h * h);
      if (radius_fourth <= 0.0f) radius_fourth = kLeastRadiusFourth;
      float radius = std::pow(radius_fourth, 0.25f);
      if (radius < kLeastRadius) radius = kLeastRadius;
      const float log_radius = std::log(radius);
      float squared = load_term * (c1 + c2 * log_radius + c3 * (log_radius * log_radius));
      if (squared < 0.0f) squared = kLeastThicknessSquared;
      if (!std::isfinite(squared)) {
        // Coefficients or stiffness beyond the range of a real: the last thickness stands.
        solution.closed = false;
        break;
      }
      const float next = std::sqrt(squared);
      const float change = std::fabs(next - h);
      h = next;
      if (change < kClosureTolerance) break;
    }
  }
  solution.last_update = h;

  const float scaled = h * coverage_factor(coverages);
  // Fewer coverages than the rule reaches down to (about 3e-11) would make it negative.
  if (!(scaled > 0.0f)) {
    solution.thickness = 0.0f;
  } else {
    solution.thickness = scaled < kLargestThickness ? scaled : kLargestThickness;
  }
  return solution;
}

}  // namespace ktz::rigid
