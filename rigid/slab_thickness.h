#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "common/design_constants.h"
#include "common/non_closures.h"
#include "rigid/rigid_design_state.h"

namespace ktz::rigid {

/// The traffic areas (thickness factors kNoncriticalAreaFactor and kEdgeAreaFactor of the
/// critical area) in the order they are designed and reported.
inline constexpr std::array<std::string_view, 3> kTrafficAreaNames = {"CRITICAL", "NONCRIT",
                                                                      "EDGE"};
/// Least reported concrete slab thickness, inches.
inline constexpr float kMinimumSlabThickness = 6.0f;

/// Outcome of one slab thickness solution.
struct SlabSolution {
  float thickness = 0;  ///< required slab thickness, inches, scaled for the coverages
  /// False when 30 updates did not bring the change below 0.001 in, or when the
  /// relationship could not be formed; the design then goes on with `thickness`.
  bool closed = true;
  float last_update = 0;  ///< thickness of the last update, inches, before the scaling
};

/// The slab solutions of one step that did not close, each by its last update.
using common::NonClosures;

/// elastic_modulus / (12 (1 - poisson_ratio^2) k): the radius of relative stiffness to the
/// fourth power per cubed inch of slab, for a slab on a foundation of modulus k (pci).
float stiffness_ratio(float elastic_modulus, float poisson_ratio, float k);

/// Required slab thickness of aircraft `aircraft` at design load `load` (lb) for
/// `coverages` coverages on concrete of flexural strength `strength` (psi), from the
/// aircraft's edge-stress relationship, using the state's stiffness_ratio and
/// design_option.
SlabSolution solve_slab_thickness(const RigidDesignState& s, float coverages, float strength,
                                  int aircraft, float load);

}  // namespace ktz::rigid
