#pragma once

#include "common/report_output.h"
#include "rigid/rigid_design_state.h"
#include "rigid/rigid_inputs.h"

namespace ktz::rigid {

/// The design inputs as the dialogues and the review menu have left them in `s`.
RigidInputs inputs_of(const RigidDesignState& s);

/// One computation pass to the current destination range: the design of the state's
/// inputs, then its output (rigid_report.h).
void run_computation_pass(const RigidDesignState& s, common::ReportOutput& out);

}  // namespace ktz::rigid
