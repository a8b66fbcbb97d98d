#include "rigid/rigid_rules.h"

#include <algorithm>
#include <cfloat>

namespace ktz::rigid {

namespace {

/// Least non-frost base the frost index of reaction is read for, inches.
constexpr float kLeastNonfrostBase = 4.0f;

}  // namespace

float frost_index_of_reaction(int frost_code, float nonfrost_base_thickness, float subgrade_k) {
  const float t =
      nonfrost_base_thickness > kLeastNonfrostBase ? nonfrost_base_thickness : kLeastNonfrostBase;
  // However thick a base is typed, the index stays a real number (held at the largest).
  switch (frost_code) {
    case 1:
      return std::min(10.909f * t + 6.364f, FLT_MAX);
    case 2:
      return std::min(8.0f * t + 3.0f, FLT_MAX);
    case 3:
    case 4:
      return std::min(5.882f * t + 1.472f, FLT_MAX);
    default:
      return subgrade_k;
  }
}

}  // namespace ktz::rigid
