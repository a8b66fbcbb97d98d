#pragma once

#include "common/report_output.h"
#include "flexible/flexible_design_state.h"

namespace ktz::flexible {

using namespace ktz::common;

/// "WHAT WOULD YOU LIKE TO DO?": stop (run_state 3), review the inputs (run_state 6), the
/// optional sections and the frost notes (shown, then the menu again), or an output
/// request for the disk file, the printer or both, with the project title and the report
/// file name. A disk request while run_state is 6 (the last lookup of the inputs failed)
/// writes one line saying so and returns at once, with run_state 6.
void run_end_of_run_menu(FlexibleDesignState& s, ReportOutput& out);

}  // namespace ktz::flexible
