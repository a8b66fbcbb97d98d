#pragma once

#include "report_output.h"
#include "rigid_design_state.h"

/// One computation pass to the current destination range: parameter page and foundation
/// modulus (reports only), traffic conversion and design thickness, the departures and
/// controlling-aircraft blocks, then the new-pavement or overlay results.
void run_computation_pass(RigidDesignState& s, ReportOutput& out);
