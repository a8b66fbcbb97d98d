#pragma once

#include "common/console.h"
#include "rigid/rigid_design_state.h"

namespace ktz::rigid {

inline constexpr int kReselection = 0;
inline constexpr int kFirstSelection = 1;

/// The three-column aircraft list screen.
void show_aircraft_list(const RigidDesignState& s, common::Console& console);

/// Builds the traffic mix: aircraft, design load and annual departures of each entry, the
/// light-aircraft rule. mode kFirstSelection from start-up, kReselection from the review
/// menu (the mix is entered again from empty). A pick beyond the 30 entries of the mix ends
/// the selection.
void select_traffic(RigidDesignState& s, common::Console& console, int mode);

}  // namespace ktz::rigid
