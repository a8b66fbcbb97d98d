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

/// The inputs of a rigid design that a prompt asks for and a study file gives.
enum class RigidInput {
  kPavementType,
  kFrostCode,
  kDegreeDays,
  kDryDensity,
  kSubgradeK,
  kNonfrostBaseThickness,
  kGranularBaseThickness,
  kGranularBaseType,
  kStabilizedBaseThickness,
  kDesignOption,
  kConcreteStrength,
  kSteelType,
  kElasticModulus,
  kPoissonRatio,
  kBaseSlabThickness,
  kExistingSlabStrength,
  kConditionIndex,  ///< rigid and flexible alike; the last input
};

/// Strengths, moduli and the subgrade k: a value of 0 would leave the allowable stress or
/// the stiffness ratio undefined.
inline constexpr RangeRule kAboveZeroRule{.least = 0.0f, .least_refused = true};
/// Layer thicknesses.
inline constexpr RangeRule kNotNegativeRule{.least = 0.0f, .refuses_non_number = false};
/// A menu of the choices least to most.
constexpr RangeRule menu_of(int least, int most) {
  return {.least = static_cast<float>(least), .most = static_cast<float>(most)};
}

struct InputRule {
  RigidInput input;
  RangeRule rule;
};

/// The range of every input: what its prompt asks again for and what a study file refuses.
inline constexpr InputRule kRigidInputRules[] = {
    {RigidInput::kPavementType, menu_of(1, 2)},  // new pavement, overlay
    {RigidInput::kFrostCode, menu_of(0, 4)},     // normal design, frost groups FG-1 to FG-4
    // The range of the frost penetration table: freezing index in degree days, dry density
    // in pcf.
    {RigidInput::kDegreeDays, {.least = 200.0f, .most = 4500.0f}},
    {RigidInput::kDryDensity, {.least = 100.0f, .most = 150.0f}},
    {RigidInput::kSubgradeK, kAboveZeroRule},
    {RigidInput::kNonfrostBaseThickness, kNotNegativeRule},
    {RigidInput::kGranularBaseThickness, kNotNegativeRule},
    {RigidInput::kGranularBaseType, menu_of(1, 2)},  // crushed, uncrushed
    {RigidInput::kStabilizedBaseThickness, kNotNegativeRule},
    {RigidInput::kDesignOption, menu_of(1, 2)},  // standard, optional
    {RigidInput::kConcreteStrength, kAboveZeroRule},
    {RigidInput::kSteelType, menu_of(1, 6)},  // kSteelTypes
    {RigidInput::kElasticModulus, kAboveZeroRule},
    // The stiffness ratio divides by 1 - ratio squared.
    {RigidInput::kPoissonRatio,
     {.least = 0.0f, .most = 1.0f, .most_refused = true, .refuses_non_number = false}},
    {RigidInput::kBaseSlabThickness, kNotNegativeRule},
    {RigidInput::kExistingSlabStrength, kAboveZeroRule},
    {RigidInput::kConditionIndex, {.least = 0.0f, .most = 1.0f}},
};

/// Whether every input has exactly one row in kRigidInputRules.
constexpr bool every_input_has_one_rule() {
  for (int i = 0; i <= static_cast<int>(RigidInput::kConditionIndex); ++i) {
    int rows = 0;
    for (const InputRule& r : kRigidInputRules) rows += static_cast<int>(r.input) == i ? 1 : 0;
    if (rows != 1) return false;
  }
  return true;
}
static_assert(every_input_has_one_rule());

/// The rule of `input` in kRigidInputRules.
constexpr const RangeRule& rule_of(RigidInput input) {
  for (const InputRule& r : kRigidInputRules) {
    if (r.input == input) return r.rule;
  }
  return kRigidInputRules[0].rule;  // not reached: every input has its row
}

/// The first and last choice of a menu input.
constexpr int least_choice(RigidInput input) {
  return static_cast<int>(rule_of(input).least);
}
constexpr int most_choice(RigidInput input) {
  return static_cast<int>(rule_of(input).most);
}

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
inline constexpr int kLastFrostCode = most_choice(RigidInput::kFrostCode);
static_assert(most_choice(RigidInput::kSteelType) == static_cast<int>(kSteelTypes.size()));

/// Frost index of reaction (pci) from the frost code and the non-frost base thickness
/// (inches); frost code 0 keeps `subgrade_k`.
float frost_index_of_reaction(int frost_code, float nonfrost_base_thickness, float subgrade_k);

}  // namespace ktz::rigid
