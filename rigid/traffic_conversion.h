#pragma once

#include "rigid/rigid_design_state.h"
#include "rigid/slab_thickness.h"

namespace ktz::rigid {

using namespace ktz::common;

/// Coverages of every mix entry, the controlling entry and aircraft, every entry's
/// coverages converted to the controlling aircraft, and their sum equivalent_coverages.
/// Returns the slab solutions (one per entry of a mix of two or more) that did not close.
NonClosures convert_traffic(RigidDesignState& s);

/// Equivalent annual departures of the controlling aircraft, from its converted coverages.
float design_departures(const AircraftTraffic& t);

}  // namespace ktz::rigid
