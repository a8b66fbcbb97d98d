#pragma once

#include "common/console.h"
#include "flexible/flexible_design_state.h"
#include "flexible/input_rules.h"

namespace ktz::flexible {

/// The subgrade: frost question, frost code menu (with the frost inputs for code 0) and
/// the subgrade CBR, or the frost support index of the group chosen.
void run_subgrade_parameters(FlexibleDesignState& s, common::Console& console);

/// "ENTER CBR FOR SUBGRADE": a CBR above 0 into `cbr`.
void enter_subgrade_cbr(common::Console& console, float& cbr);

/// "NUMBER OF SUBBASES?" (0 to 3); a changed count other than 0 asks every subbase again.
void run_subbase_count_dialogue(FlexibleDesignState& s, common::Console& console);

/// Frost code and CBR or frost index of subbases `first` to `last`.
void run_subbase_dialogue(FlexibleDesignState& s, common::Console& console, int first, int last);

/// "BASE COURSE REQUIREMENTS": item P-209 (crushed aggregate) or P-208 (aggregate).
void run_base_course_dialogue(FlexibleDesignState& s, common::Console& console);

}  // namespace ktz::flexible
