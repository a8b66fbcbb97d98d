#pragma once

#include "common/console.h"
#include "common/report_output.h"
#include "rigid/rigid_design_state.h"

namespace ktz::rigid {

using namespace ktz::common;

/// Flexible overlay factor F from the equivalent annual departures and the foundation
/// modulus k (pci): 1.0 at most, and 0.4 when it falls below 0.6.
float flexible_overlay_factor(float departures, float k);

/// Designs the partially bonded, unbonded and flexible overlays of the critical,
/// noncritical and edge areas, reports each area and then the closing notes.
void design_overlays(RigidDesignState& s, ReportOutput& out, int first, int last);

}  // namespace ktz::rigid
