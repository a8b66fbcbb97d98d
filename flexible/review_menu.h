#pragma once

#include "common/console.h"
#include "flexible/flexible_design_state.h"

namespace ktz::flexible {

using namespace ktz::common;

/// Item number of the base type in the review menu: after items 1 to 4 and two items per
/// subbase.
int base_type_item(int subbase_count);

/// "DESIGN PARAMETERS": every value with its item number; runs the dialogue of the item
/// chosen until 17 (stop: run_state 3) or 18 (continue). Leaves both destinations on the
/// screen. run_state is 1 on entry and 6 while the last frost lookup of the visit failed.
void run_review_menu(FlexibleDesignState& s, Console& console);

}  // namespace ktz::flexible
