#pragma once

#include "common/console.h"
#include "common/report_output.h"
#include "rigid/rigid_design_state.h"

namespace ktz::rigid {

using namespace ktz::common;

/// Coverages of every mix entry, the controlling entry and aircraft, every entry's
/// coverages converted to the controlling aircraft, and their sum equivalent_coverages.
void convert_traffic(RigidDesignState& s, Console& console);

/// Equivalent departures table (only called when the mix has more than one aircraft):
/// the destination page eject, on the screen 18 blank lines first, the block on each
/// destination, on the screen the pause.
void write_departures_table(const RigidDesignState& s, ReportOutput& out, int first, int last);

/// Controlling-aircraft block: on the screen 18 blank lines first, the block on each
/// destination, then on the screen the pause, or a page eject when first is the printer.
void write_controlling_aircraft(const RigidDesignState& s, ReportOutput& out, int first, int last);

}  // namespace ktz::rigid
