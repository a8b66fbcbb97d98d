#pragma once

#include "common/report_output.h"
#include "rigid/rigid_design_state.h"

namespace ktz::rigid {

using namespace ktz::common;

/// "WHAT WOULD YOU LIKE TO DO?": stop (RunState::kStop), review (RunState::kReview), the frost
/// notes, or an output range for the disk file, the printer or both, with the project title and the
/// report file name.
void run_end_of_run_menu(RigidDesignState& s, ReportOutput& out);

}  // namespace ktz::rigid
