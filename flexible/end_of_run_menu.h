#pragma once

#include "common/report_output.h"
#include "flexible/flexible_design_state.h"

namespace ktz::flexible {

/// "WHAT WOULD YOU LIKE TO DO?": stop (RunState::kStop), review the inputs
/// (RunState::kReview), the optional sections and the frost notes (shown, then the menu
/// again), or an output request for the disk file, the printer or both, with the project
/// title and the report file name. A disk request while run_state is kReview (the last
/// lookup of the inputs failed) writes one line saying so and returns at once, with
/// run_state kReview.
void run_end_of_run_menu(FlexibleDesignState& s, common::ReportOutput& out);

}  // namespace ktz::flexible
