#pragma once

#include "common/report_output.h"
#include "flexible/flexible_design_state.h"
#include "flexible/swelling_treatment.h"

namespace ktz::flexible {

using namespace ktz::common;

/// Advice on treating a swelling subgrade, on each destination of the output request
/// (first, last). On the screen the swell potential and the moisture potential are asked;
/// a report repeats the advice of the last screen dialogue. The printer copy starts on a
/// new page under the section heading, which the screen shows just before the advice and
/// the disk file omits.
void swelling_subgrade_treatment(FlexibleDesignState& s, ReportOutput& out, int first, int last);

}  // namespace ktz::flexible
