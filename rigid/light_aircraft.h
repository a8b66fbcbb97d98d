#pragma once

#include "common/report_output.h"
#include "rigid/rigid_design_state.h"

namespace ktz::rigid {

/// The light-aircraft design after "LIGHT AC" was chosen alone: soil conditions, subbase
/// rule, jointing notes and the light-aircraft menu. Returns after its stop choice with
/// common::RunState::kStop and both destinations on the screen.
void run_light_aircraft_design(RigidDesignState& s, common::ReportOutput& out);

}  // namespace ktz::rigid
