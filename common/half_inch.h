#pragma once

#include <cmath>

namespace ktz::common {

/// Rounds a thickness (inches) to the nearest half inch: the integer part of
/// ((t + 0.25) × 2), halved. A value a quarter inch above a whole or half inch rounds up.
inline float round_to_half_inch(float thickness) {
  float doubled = (thickness + 0.25f) * 2.0f;
  return std::trunc(doubled) / 2.0f;
}

}  // namespace ktz::common
