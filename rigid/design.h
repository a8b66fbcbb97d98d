#pragma once

#include "rigid/aircraft_list.h"
#include "rigid/foundation_modulus.h"
#include "rigid/new_pavement.h"
#include "rigid/overlay_design.h"
#include "rigid/rigid_design_state.h"
#include "rigid/rigid_inputs.h"
#include "rigid/slab_thickness.h"
#include "rigid/traffic_conversion.h"

namespace ktz::rigid {

/// Everything a rigid design computes, as every front end shows it.
struct RigidDesign {
  /// Inches: looked up from the degree days and the dry density when frost is
  /// considered; when that lookup fails, the depth the inputs carry.
  float frost_penetration = 0;
  bool frost_lookup_failed = false;
  BaseModulus modulus;        ///< the subgrade k raised by the bases: modulus.k is the design k
  float stiffness_ratio = 0;  ///< of the slab on the design k
  TrafficConversion traffic;
  /// Critical area, controlling aircraft; the traffic conversion's solutions that did not
  /// close are in `traffic`.
  SlabSolution design_solution;
  float design_thickness = 0;   ///< inches, critical area
  float design_departures = 0;  ///< equivalent annual departures of the controlling aircraft
  PavementType pavement_type = PavementType::kNew;
  NewPavementRows new_pavement{};  ///< for a new pavement
  OverlayDesign overlays{};        ///< for an overlay, with its own non-closures
};

/// The rigid design of `inputs` for the aircraft of `aircraft`: the foundation modulus on
/// top of the bases, the traffic conversion, the design thickness and departures, and the
/// new-pavement rows or the overlays of the three traffic areas.
RigidDesign design(const RigidInputs& inputs, const AircraftList& aircraft);

/// "STANDARD" or "OPTIONAL", as the screens and reports name the design option.
std::string_view design_type_text(DesignOption option);

}  // namespace ktz::rigid
