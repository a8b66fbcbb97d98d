#pragma once

#include <array>
#include <limits>
#include <string_view>

namespace ktz::rigid {

/// The range an input of the rigid design must lie in: what a dialogue asks again for,
/// and what a study file refuses. A value that is not a number is refused or, for the
/// rules that only bound a value from one side as the dialogues always have, accepted.
struct RangeRule {
  float least = -std::numeric_limits<float>::infinity();
  bool least_refused = false;  ///< the least value itself lies outside
  float most = std::numeric_limits<float>::infinity();
  bool most_refused = false;  ///< the most value itself lies outside
  bool refuses_non_number = true;

  constexpr bool accepts(float v) const {
    if (v != v) return !refuses_non_number;
    if (least_refused ? v <= least : v < least) return false;
    if (most_refused ? v >= most : v > most) return false;
    return true;
  }
};

/// Strengths, moduli and the subgrade k: a value of 0 would leave the allowable stress or
/// the stiffness ratio undefined.
inline constexpr RangeRule kAboveZeroRule{.least = 0.0f, .least_refused = true};
/// Layer thicknesses.
inline constexpr RangeRule kNotNegativeRule{.least = 0.0f, .refuses_non_number = false};
/// Poisson's ratio: the stiffness ratio divides by 1 - ratio squared.
inline constexpr RangeRule kPoissonRatioRule{
    .least = 0.0f, .most = 1.0f, .most_refused = true, .refuses_non_number = false};
/// Condition indexes of the existing slab.
inline constexpr RangeRule kConditionIndexRule{.least = 0.0f, .most = 1.0f};
/// The range of the frost penetration table: freezing index in degree days, dry density
/// in pcf.
inline constexpr RangeRule kDegreeDaysRule{.least = 200.0f, .most = 4500.0f};
inline constexpr RangeRule kDryDensityRule{.least = 100.0f, .most = 150.0f};

/// Highest modulus of subgrade reaction the design method uses, pci; a higher one is taken
/// as this.
inline constexpr float kMaximumSubgradeK = 500.0f;
/// A steel entry above this is a slab length in feet, not a steel area in sq in per foot.
inline constexpr float kLargestSteelArea = 2.0f;

/// One grade of reinforcing steel: its designation, yield strength and working stress, psi.
struct SteelType {
  std::string_view steel;
  float yield_strength;
  float working_stress;
};

/// The steel types of the steel dialogue, 1 to 6.
inline constexpr std::array<SteelType, 6> kSteelTypes = {{
    {"A-615", 40000.0f, 27000.0f},
    {"A-616", 50000.0f, 33000.0f},
    {"A-616", 60000.0f, 40000.0f},
    {"A-615", 60000.0f, 40000.0f},
    {"A-185", 65000.0f, 43000.0f},
    {"A-497", 70000.0f, 47000.0f},
}};

/// Frost codes: 0 a normal design, 1 to 4 the frost groups FG-1 to FG-4.
inline constexpr int kLastFrostCode = 4;

/// Frost index of reaction (pci) from the frost code and the non-frost base thickness
/// (inches); frost code 0 keeps `subgrade_k`.
float frost_index_of_reaction(int frost_code, float nonfrost_base_thickness, float subgrade_k);

}  // namespace ktz::rigid
