#pragma once

#include "common/report_output.h"
#include "flexible/flexible_design_state.h"

namespace ktz::flexible {

using namespace ktz::common;

/// Equivalent annual departures table (equivalent_departures(i) set), on each destination
/// from first to last.
void show_equivalent_departures(const FlexibleDesignState& s, ReportOutput& out, int first,
                                int last);

/// Controlling-aircraft block on each destination from first to last, then the standard
/// pause when first is the screen.
void show_controlling_aircraft(const FlexibleDesignState& s, ReportOutput& out, int first, int last,
                               float design_departures);

}  // namespace ktz::flexible
