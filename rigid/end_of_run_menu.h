#pragma once

#include "common/report_output.h"
#include "rigid/rigid_design_state.h"

namespace ktz::rigid {

using namespace ktz::common;

/// "WHAT WOULD YOU LIKE TO DO?": stop (run_state 3), review (run_state 6), the frost notes,
/// or an output range for the disk file, the printer or both, with the project title and
/// the report file name.
void run_end_of_run_menu(RigidDesignState& s, ReportOutput& out);

}  // namespace ktz::rigid
