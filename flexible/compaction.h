#pragma once

#include "common/destination_range.h"
#include "common/report_output.h"
#include "flexible/compaction_table.h"
#include "flexible/flexible_design_state.h"

namespace ktz::flexible {

/// "COMPUTE COMPACTION REQUIREMENTS" on the screen: the subgrade type is asked while it is
/// not known, then the requirements for the controlling aircraft of the last design are
/// shown.
void run_compaction_requirements(FlexibleDesignState& s, common::ReportOutput& out);

/// The notes and the row of depths on each destination of `range`; the printer copy
/// starts on a new page.
void write_compaction_requirements(const CompactionRequirements& r, common::ReportOutput& out,
                                   common::DestinationRange range);

}  // namespace ktz::flexible
