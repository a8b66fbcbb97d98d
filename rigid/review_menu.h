#pragma once

#include "common/console.h"
#include "rigid/rigid_design_state.h"

namespace ktz::rigid {

/// "DESIGN PARAMETERS": shows every value with its item number and runs the editor of the
/// item chosen until 23 (continue), 22 (stop: common::RunState::kStop) or 2 (restart at the
/// pavement type: common::RunState::kRestartAtPavementType). On leaving it sets slab_length,
/// steel_area, design_k and both destinations to the screen.
void run_review_menu(RigidDesignState& s, common::Console& console);

}  // namespace ktz::rigid
