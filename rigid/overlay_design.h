#pragma once

#include <array>
#include <string_view>

#include "rigid/reinforcement.h"
#include "rigid/rigid_design_state.h"
#include "rigid/slab_thickness.h"

namespace ktz::rigid {

/// Least flexible overlay reported, inches: a thinner computed overlay is raised to it.
inline constexpr float kMinimumFlexibleOverlay = 4.0f;

/// Flexible overlay factor F from the equivalent annual departures and the foundation
/// modulus k (pci): 1.0 at most, and 0.4 when it falls below 0.6.
float flexible_overlay_factor(float departures, float k);

/// What the overlays of one traffic area are designed from.
struct OverlayAreaInput {
  float new_slab = 0;              ///< hn: new slab of the area in overlay concrete, inches
  float new_slab_in_existing = 0;  ///< hx: new slab of the area in the existing concrete
  float required_thickness = 0;    ///< hd: new pavement of the area, as reported
  float base_slab_thickness = 0;   ///< hb: existing slab, inches
  float rigid_condition_index = 0;
  float flexible_condition_index = 0;
  float flexible_overlay_factor = 0;   ///< F
  float steel_working_stress = 0;      ///< psi
  ReinforcementPair partially_bonded;  ///< pair the partially bonded overlay is sized from
  ReinforcementPair unbonded;          ///< pair the unbonded overlay is sized from
};

/// One traffic area of an overlay design, as computed (before the minimums).
struct OverlayAreaResult {
  std::string_view area_name;          ///< "CRITICAL", "NONCRIT" or "EDGE"
  float required_thickness = 0;        ///< hd, new pavement of the area
  bool show_partially_bonded = false;  ///< rigid condition index 0.75 or more
  float partially_bonded_thickness = 0;
  float partially_bonded_steel_area = 0;
  float partially_bonded_slab_length = 0;
  float unbonded_thickness = 0;
  float unbonded_steel_area = 0;
  float unbonded_slab_length = 0;
  float flexible_thickness = 0;
};

/// The partially bonded, unbonded and flexible overlays of one traffic area, with the
/// steel and slab length of both concrete overlays sized.
OverlayAreaResult overlay_of_area(const OverlayAreaInput& in);

/// The overlays of the critical, noncritical and edge areas.
struct OverlayDesign {
  std::array<OverlayAreaResult, 3> areas;
  /// The solution of the new slab in the existing concrete, when its strength differs.
  NonClosures non_closures;
};

/// Overlay design of the controlling aircraft for a critical-area slab of
/// `design_thickness` inches and `departures` equivalent annual departures.
OverlayDesign design_overlays(const RigidDesignState& s, float design_thickness, float departures);

}  // namespace ktz::rigid
