#pragma once

#include "common/destination_range.h"
#include "common/report_output.h"
#include "flexible/flexible_design_state.h"
#include "flexible/flexible_report.h"
#include "flexible/stabilized_section.h"

namespace ktz::flexible {

/// The stabilization inputs the last dialogue left in the state.
StabilizationInputs stabilization_inputs_of(const FlexibleDesignState& s);

/// "COMPUTE FOR STABILIZED LAYERS" on the screen: the materials and factors are asked,
/// then the stabilized section of the last design computed is shown.
void run_stabilized_layers(FlexibleDesignState& s, common::ReportOutput& out);

/// The stabilized section on each destination of `range`: its non-closures on the screen,
/// the summary with the minimum total thickness, the pause, the stabilized thickness table
/// and, for a report, the closing note. The printer copy starts on a new page.
void write_stabilized_layers(const StabilizedSection& section, int subbase_count, bool light,
                             common::ReportOutput& out, common::DestinationRange range,
                             Pauses pauses);

}  // namespace ktz::flexible
