#pragma once

#include "common/frost_penetration.h"
#include "flexible/flexible_design_state.h"

namespace ktz::flexible {

using namespace ktz::common;

/// Depth of frost penetration from the frost inputs: frost_penetration becomes the depth,
/// or 0 when the values lie outside the table, and frost_table_ready 1. The caller acts on
/// a failure (the review menu comes back before any report).
FrostLookupStatus update_frost_penetration(FrostData& frost);

}  // namespace ktz::flexible
