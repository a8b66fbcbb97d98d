#pragma once

#include <string>

#include "common/platform.h"
#include "flexible/flexible_design_state.h"
#include "study/design_input.h"
#include "study/design_result.h"

namespace ktz::study {

/// The flexible design state as the dialogues and the review menu leave it for `d`. False
/// when the frost penetration lookup failed (the depth is then 0, as in the program).
bool fill_flexible_state(const Design& d, flexible::FlexibleDesignState& s);

/// The critical, noncritical and edge rows of a flexible design, computed by the
/// program's own computation steps.
DesignResult compute_flexible(const Design& d);

/// The disk report of `d` into `path` on `platform`, as the program writes it for an output
/// to disk.
void write_flexible_report(const Design& d, common::Platform& platform, const std::string& path);

}  // namespace ktz::study
