#pragma once

#include "common/console.h"
#include "common/frost_inputs.h"
#include "flexible/flexible_design_state.h"

namespace ktz::flexible {

/// "IS FROST TO BE CONSIDERED?": returns 1 (yes) or 2 (no), showing the screen again until
/// one of them is typed.
int ask_frost_question(common::Console& console);

/// The menu of frost codes 0 to 5 with its notes (the caller shows the prompt).
void show_frost_code_menu(common::Console& console);

/// The table of soil frost groups FG-1 to FG-4, then a pause before the menu comes back.
void show_soil_frost_groups(common::Console& console);

/// The two pages of notes on the design of pavements in frost areas.
void show_frost_notes(common::Console& console);

/// Degree days and/or the subgrade dry density, then the depth of frost penetration. Values
/// outside the frost table leave the depth 0, set RunState::kReview (back to the review menu
/// instead of a disk report) and show the failure screen with its pause; values inside it
/// set a kReview back to kContinue.
void run_frost_inputs(FlexibleDesignState& s, common::Console& console, common::FrostInputs which);

}  // namespace ktz::flexible
