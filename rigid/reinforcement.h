#pragma once

#include "common/fixed_text.h"

namespace ktz::rigid {

/// Steel area and slab length of one slab.
struct ReinforcementPair {
  float steel_area = 0;   ///< sq in per foot
  float slab_length = 0;  ///< feet
};

/// Steel coefficient of A = 3.7 L sqrt(L t) / fs (A sq in per foot, L ft, t in, fs psi).
inline constexpr float kSteelCoefficient = 3.7f;
/// Longest slab that steel may permit, feet.
inline constexpr float kMaximumSlabLength = 75.0f;

/// Sizes the working pair of one slab of thickness t (inches): a given steel area A gives
/// the slab length L it permits, a given slab length gives the steel it needs, within the
/// minimum steel 0.006 t and the 75 ft maximum length. Both not positive: plain concrete,
/// nothing changes. Returns the sized pair.
ReinforcementPair size_steel_and_slab(float thickness, ReinforcementPair given,
                                      float working_stress);

/// Sizes the steel and slab length of one reported slab as size_steel_and_slab does; a
/// slab computed as 0 in (or less) is sized as the minimum slab it is reported and built as.
ReinforcementPair size_reported_slab(float thickness, ReinforcementPair given,
                                     float working_stress);

/// Dowels and plain-concrete joint spacing for a slab of the reported thickness.
struct DowelsAndJoints {
  common::FixedText<10> dowel_diameter_text;
  float dowel_length = 0;   ///< minimum, inches
  float dowel_spacing = 0;  ///< maximum, inches
  common::FixedText<10> joint_spacing_text;
};

/// `overlay_row`: the joint spacing of a slab over 12 in differs for an overlay row.
DowelsAndJoints dowel_and_joint_table(float thickness, bool overlay_row);

}  // namespace ktz::rigid
