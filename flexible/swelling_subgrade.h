#pragma once

#include "common/destination_range.h"
#include "common/report_output.h"
#include "flexible/flexible_design_state.h"
#include "flexible/swelling_treatment.h"

namespace ktz::flexible {

/// "TREATMENT OF SWELLING SUBGRADES" on the screen: the introduction, the swell potential
/// asked, the note on moisture, the moisture potential asked, then the section heading and
/// the advice. The ratings are kept for the reports.
void run_swelling_subgrade_treatment(FlexibleDesignState& s, common::ReportOutput& out);

/// The advice on each destination of `range`, as a report repeats it: the printer copy
/// starts on a new page under the section heading, which the disk file omits.
void write_swelling_advice(const SwellingAdvice& advice, common::ReportOutput& out,
                           common::DestinationRange range);

}  // namespace ktz::flexible
