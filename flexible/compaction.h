#pragma once

#include "common/report_output.h"
#include "flexible/compaction_table.h"
#include "flexible/flexible_design_state.h"

namespace ktz::flexible {

using namespace ktz::common;

/// Compaction requirements for the controlling aircraft on the output request (first,
/// last): the subgrade type is asked on the screen while it is not known, then the notes
/// and the row of depths go to each destination. The printer copy starts on a new page.
void compaction_requirements(FlexibleDesignState& s, ReportOutput& out, int first, int last);

}  // namespace ktz::flexible
