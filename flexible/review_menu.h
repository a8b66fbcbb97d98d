#pragma once

#include "common/console.h"
#include "flexible/flexible_design_state.h"

namespace ktz::flexible {

/// Item number of the base type in the review menu: after items 1 to 4 and two items per
/// subbase.
int base_type_item(int subbase_count);

/// "DESIGN PARAMETERS": every value with its item number; runs the dialogue of the item
/// chosen until 17 (stop: RunState::kStop) or 18 (continue). Leaves both destinations on
/// the screen. run_state is kContinue on entry and kReview while the last frost lookup of
/// the visit failed.
void run_review_menu(FlexibleDesignState& s, common::Console& console);

}  // namespace ktz::flexible
