#pragma once

#include "common/report_output.h"
#include "flexible/flexible_design_state.h"
#include "flexible/flexible_inputs.h"

namespace ktz::flexible {

/// The inputs of the design as the dialogues, the review menu and the end-of-run menu left
/// them in the state; the optional sections are those computed on the screen since the
/// parameters last changed.
FlexibleInputs inputs_of(const FlexibleDesignState& s);

/// One compute step for the critical area, its output to the state's destination range:
/// the design, its non-closures on the screen, the departures and controlling-aircraft
/// blocks, the thickness table and the closing note, and for a disk or printer report the
/// optional sections computed since the parameters last changed. The traffic and the layer
/// split are kept in the state for the optional sections of the end-of-run menu.
void run_compute_step(FlexibleDesignState& s, common::ReportOutput& out);

/// The report header of the state's design to the state's destination range.
void write_state_report_header(const FlexibleDesignState& s, common::ReportOutput& out);

}  // namespace ktz::flexible
