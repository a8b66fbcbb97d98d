#pragma once

#include "common/report_output.h"
#include "flexible/flexible_design_state.h"

namespace ktz::flexible {

using namespace ktz::common;

/// One compute step for the critical area, its output to the state's destination range:
/// traffic conversion, totals over the subgrade and each subbase, the departures and
/// controlling-aircraft blocks, the layer split, the thickness table and the closing note,
/// and for a disk or printer report the optional sections computed since the parameters
/// last changed.
void run_compute_step(FlexibleDesignState& s, ReportOutput& out);

}  // namespace ktz::flexible
