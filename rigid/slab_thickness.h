#pragma once

#include "common/console.h"
#include "rigid/rigid_design_state.h"

namespace ktz::rigid {

using namespace ktz::common;

/// Thickness factors of the traffic areas relative to the critical area.
inline constexpr float kNoncriticalAreaFactor = 0.9f;
inline constexpr float kEdgeAreaFactor = 0.7f;
/// Least reported concrete slab thickness, inches.
inline constexpr float kMinimumSlabThickness = 6.0f;

/// Required slab thickness (inches) of aircraft `aircraft` at design load `load` (lb) for
/// `coverages` coverages on concrete of flexural strength `strength` (psi), from the
/// aircraft's edge-stress relationship, using the state's stiffness_ratio and
/// design_option. Writes the non-closure message to the console when 30 updates do not
/// close.
float solve_slab_thickness(const RigidDesignState& s, float coverages, float strength, int aircraft,
                           float load, Console& console);

}  // namespace ktz::rigid
