#pragma once

#include "common/console.h"
#include "flexible/flexible_design_state.h"

namespace ktz::flexible {

using namespace ktz::common;

/// "IS FROST TO BE CONSIDERED?": returns 1 (yes) or 2 (no), showing the screen again until
/// one of them is typed.
int ask_frost_question(Console& console);

/// The menu of frost codes 0 to 5 with its notes (the caller shows the prompt).
void show_frost_code_menu(Console& console);

/// The table of soil frost groups FG-1 to FG-4, then a pause before the menu comes back.
void show_soil_frost_groups(Console& console);

/// The two pages of notes on the design of pavements in frost areas.
void show_frost_notes(Console& console);

/// Selectors of run_frost_inputs: which of the degree days and the dry density are asked
/// (the light-aircraft menu asks them as its items 4 and 5, the review menu as 15 and 16).
inline constexpr int kDegreeDaysFromLightMenu = 4;
inline constexpr int kDryDensityFromLightMenu = 5;
inline constexpr int kDegreeDaysFromReview = 15;
inline constexpr int kDryDensityFromReview = 16;
inline constexpr int kBothFrostInputs = 97;

/// Degree days and/or the subgrade dry density, then the depth of frost penetration. Values
/// outside the frost table leave the depth 0, set run_state to 6 (back to the review menu
/// instead of a disk report) and show the failure screen with its pause; values inside it
/// set a run_state of 6 back to 1.
void run_frost_inputs(FlexibleDesignState& s, Console& console, int selector);

}  // namespace ktz::flexible
