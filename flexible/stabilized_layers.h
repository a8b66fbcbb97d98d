#pragma once

#include "common/report_output.h"
#include "flexible/flexible_design_state.h"
#include "flexible/stabilized_section.h"

namespace ktz::flexible {

using namespace ktz::common;

/// Stabilized base and subbases for the output request (first, last). On the screen the
/// materials and factors are asked first; a report reuses those of the last dialogue. Then
/// the summary with the minimum total thickness (the thickness over CBR 20, kept for the
/// reports), the pause, the stabilized thickness table and, for a report, the closing
/// note. The printer copy starts on a new page.
void stabilized_layers(FlexibleDesignState& s, ReportOutput& out, int first, int last);

/// "THICKNESSES FOR STABILIZATION": materials and minimum total thickness on each
/// destination, then the standard pause on the screen.
void stabilization_summary(const FlexibleDesignState& s, ReportOutput& out, int first, int last);

/// The note that points to the guidance on soil stabilization, on each destination.
void stabilization_note(ReportOutput& out, int first, int last);

}  // namespace ktz::flexible
