#pragma once

namespace ktz::common {

/// Gear classes of the aircraft data files.
inline constexpr int kSingleGear = 1;
inline constexpr int kDualGear = 2;
inline constexpr int kDualTandemGear = 3;

/// Factor by which departures of an aircraft of gear class `from` are multiplied to
/// express them as departures of a controlling aircraft of gear class `to`, both 1 single,
/// 2 dual, 3 dual tandem (a heavier gear spreads its load, so it counts for more passes of
/// a lighter one). Classes outside 1 to 3 have no factor here; callers decide for them.
inline constexpr float kGearConversionFactors[3][3] = {
    {1.0f, 0.8f, 0.5f},
    {1.3f, 1.0f, 0.6f},
    {2.0f, 1.7f, 1.0f},
};

inline bool has_gear_conversion_factor(int from, int to) {
  return from >= 1 && from <= 3 && to >= 1 && to <= 3;
}

/// The factor for gear classes 1 to 3 (see has_gear_conversion_factor).
inline float gear_conversion_factor(int from, int to) {
  return kGearConversionFactors[from - 1][to - 1];
}

}  // namespace ktz::common
