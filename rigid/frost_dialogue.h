#pragma once

#include "common/console.h"
#include "common/frost_inputs.h"
#include "rigid/rigid_design_state.h"

namespace ktz::rigid {

/// "IS FROST TO BE CONSIDERED?": sets frost_considered (1 or 2).
void ask_frost_considered(RigidDesignState& s, common::Console& console);
/// The frost code menu, then (depending on the state) degree days, dry density and the
/// subgrade k or the non-frost base.
void run_frost_code_dialogue(RigidDesignState& s, common::Console& console);
/// The degree days, the dry density or both (review items 20 and 21, the frost code
/// dialogue), then the frost penetration.
void ask_degree_days_and_density(RigidDesignState& s, common::Console& console,
                                 common::FrostInputs which);
/// ask 1: ask the non-frost base thickness first; then subgrade_k becomes the frost index
/// of reaction for the frost code.
void run_nonfrost_base_dialogue(RigidDesignState& s, common::Console& console, int ask);
/// Total and 65 % frost penetration, then the continue prompt.
void show_frost_penetration_screen(const RigidDesignState& s, common::Console& console);
/// The two screens of notes for the design of pavements in frost areas.
void show_frost_design_notes(common::Console& console);

}  // namespace ktz::rigid
