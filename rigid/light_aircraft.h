#pragma once

#include "common/report_output.h"
#include "rigid/rigid_design_state.h"

namespace ktz::rigid {

using namespace ktz::common;

/// The light-aircraft design after "LIGHT AC" was chosen alone: soil conditions, subbase
/// rule, jointing notes and the light-aircraft menu. Returns after its stop choice with
/// RunState::kStop and both destinations on the screen.
void run_light_aircraft_design(RigidDesignState& s, ReportOutput& out);

}  // namespace ktz::rigid
