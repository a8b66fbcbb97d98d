#pragma once

#include "common/console.h"
#include "flexible/flexible_design_state.h"

namespace ktz::flexible {

using namespace ktz::common;

/// Depth of frost penetration from the state's degree days and dry density. The depth is
/// first set to 0; when the values lie outside the table it stays 0, run_state becomes 6
/// (back to the review menu) and the failure screen with its pause is shown. Returns
/// whether the lookup succeeded.
bool lookup_flexible_frost_penetration(FlexibleDesignState& s, Console& console);

}  // namespace ktz::flexible
