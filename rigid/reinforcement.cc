#include "rigid/reinforcement.h"

#include <cmath>

#include "rigid/slab_thickness.h"

namespace ktz::rigid {

using namespace ktz::common;

namespace {

/// Least steel, square inches per foot of slab width: 0.05 percent of a slab 12 in wide
/// and t in thick.
float minimum_steel(float thickness) {
  return thickness * 0.6f / 100.0f;
}

}  // namespace

ReinforcementPair size_steel_and_slab(float thickness, ReinforcementPair given,
                                      float working_stress) {
  float& steel_area = given.steel_area;
  float& slab_length = given.slab_length;
  if (!(steel_area > 0.0f) && !(slab_length > 0.0f)) return given;  // plain concrete
  if (!(working_stress > 0.0f)) {
    // Steel that carries no stress does nothing: the slab is plain concrete.
    steel_area = 0.0f;
    slab_length = 0.0f;
    return given;
  }
  if (!(thickness > 0.0f)) {
    // A slab of no thickness needs no steel, and any steel would permit the longest slab.
    slab_length =
        steel_area > 0.0f ? kMaximumSlabLength : std::fmin(slab_length, kMaximumSlabLength);
    steel_area = 0.0f;
    return given;
  }
  for (;;) {
    if (steel_area > 0.0f) {
      // Steel area given: the slab length it permits.
      if (steel_area < minimum_steel(thickness)) steel_area = minimum_steel(thickness);
      slab_length = std::pow(
          steel_area * working_stress / (kSteelCoefficient * std::sqrt(thickness)), 2.0f / 3.0f);
    } else {
      // Slab length given: the steel it needs.
      if (slab_length > kMaximumSlabLength) slab_length = kMaximumSlabLength;
      steel_area =
          kSteelCoefficient * slab_length * std::sqrt(slab_length * thickness) / working_stress;
      if (steel_area < minimum_steel(thickness)) steel_area = minimum_steel(thickness);
    }
    if (!(slab_length > kMaximumSlabLength)) return given;
    // More steel than the longest slab needs: size it for that slab.
    slab_length = kMaximumSlabLength;
    steel_area = 0.0f;
  }
}

ReinforcementPair size_reported_slab(float thickness, ReinforcementPair given,
                                     float working_stress) {
  // A slab computed as 0 in (or less) is built and reported at the minimum thickness: it is
  // sized as that slab rather than dividing by the square root of a zero thickness.
  const float t = thickness > 0.0f ? thickness : kMinimumSlabThickness;
  return size_steel_and_slab(t, given, working_stress);
}

DowelsAndJoints dowel_and_joint_table(float thickness, bool overlay_row) {
  DowelsAndJoints d;
  if (thickness < 7.5f) {
    d.dowel_diameter_text = "   0.75   ";
    d.dowel_length = 18.0f;
    d.dowel_spacing = 12.0f;
  } else if (thickness <= 12.5f) {
    d.dowel_diameter_text = "   1.00   ";
    d.dowel_length = 19.0f;
    d.dowel_spacing = 12.0f;
  } else if (thickness <= 16.5f) {
    d.dowel_diameter_text = "   1.5    ";
    d.dowel_length = 20.0f;
    d.dowel_spacing = 15.0f;
  } else if (thickness <= 20.5f) {
    d.dowel_diameter_text = "   1.5    ";
    d.dowel_length = 20.0f;
    d.dowel_spacing = 18.0f;
  } else {
    d.dowel_diameter_text = "   2.00   ";
    d.dowel_length = 24.0f;
    d.dowel_spacing = 18.0f;
  }
  if (thickness < 9.0f) {
    d.joint_spacing_text = "12.5 TO 15";
  } else if (thickness <= 12.0f) {
    d.joint_spacing_text = "  15 TO 20";
  } else {
    d.joint_spacing_text = overlay_row ? "     20   " : "  20 TO 25";
  }
  return d;
}

}  // namespace ktz::rigid
