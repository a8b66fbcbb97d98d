#pragma once

#include <array>
#include <string_view>

#include "rigid/reinforcement.h"

namespace ktz::rigid {

/// One traffic area of a new pavement, as reported on every destination.
struct NewPavementRow {
  std::string_view area_name;     ///< "CRITICAL", "NONCRIT" or "EDGE"
  float unrounded_thickness = 0;  ///< the area's share of the design thickness, unrounded
  float rounded_thickness = 0;    ///< to the half inch, before the minimum
  float reported_thickness = 0;   ///< at least the minimum slab
  float steel_area = 0;           ///< sq in per foot
  float slab_length = 0;          ///< feet
  DowelsAndJoints dowels;
};

using NewPavementRows = std::array<NewPavementRow, 3>;

/// The critical, noncritical and edge rows of a new pavement whose critical area needs
/// `design_thickness` inches, with the steel area and slab length typed in the steel
/// dialogue and the steel working stress (psi).
NewPavementRows new_pavement_rows(float design_thickness, float steel_area_input,
                                  float slab_length_input, float working_stress);

}  // namespace ktz::rigid
