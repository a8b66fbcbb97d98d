#pragma once

#include "common/report_output.h"
#include "rigid/rigid_design_state.h"

namespace ktz::rigid {

using namespace ktz::common;

/// One computation pass to the current destination range: parameter page and foundation
/// modulus (reports only), traffic conversion and design thickness, the departures and
/// controlling-aircraft blocks, then the new-pavement or overlay results.
void run_computation_pass(RigidDesignState& s, ReportOutput& out);

}  // namespace ktz::rigid
