#pragma once

#include "common/record.h"
#include "common/report_output.h"
#include "flexible/flexible_design_state.h"

namespace ktz::flexible {

using namespace ktz::common;

/// A frost value in six columns: F6.2, or with fewer decimals (F6.1, F6.0) when the
/// value does not fit, so that 1000 degree days and more still print as a number.
Record& fixed_in_six_columns(Record& record, float value);

/// The report header of a regular design (title block, project title, design
/// parameters) to every destination of the output request; the printer copy has a page
/// of its own.
void write_report_header(const FlexibleDesignState& s, ReportOutput& out);

/// "ADDITIONAL NOTE: VALUES IN ( ) ARE SUBMINIMAL COMPUTED THICKNESSES." to every
/// destination, ending the printer page.
void write_closing_note(const FlexibleDesignState& s, ReportOutput& out);

}  // namespace ktz::flexible
