#pragma once

#include "common/report_output.h"
#include "rigid/rigid_design_state.h"

namespace ktz::rigid {

/// "WHAT WOULD YOU LIKE TO DO?": stop (common::RunState::kStop), review
/// (common::RunState::kReview), the frost notes, or an output range for the disk file, the printer
/// or both, with the project title and the report file name.
void run_end_of_run_menu(RigidDesignState& s, common::ReportOutput& out);

}  // namespace ktz::rigid
