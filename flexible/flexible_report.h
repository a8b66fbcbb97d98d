#pragma once

#include <optional>
#include <string_view>

#include "common/destination_range.h"
#include "common/fixed_text.h"
#include "common/record.h"
#include "common/report_output.h"
#include "flexible/flexible_design.h"
#include "flexible/flexible_inputs.h"

namespace ktz::flexible {

/// A frost value in six columns: F6.2, or with fewer decimals (F6.1, F6.0) when the
/// value does not fit, so that 1000 degree days and more still print as a number.
common::Record& fixed_in_six_columns(common::Record& record, float value);

/// What a report shows above the design: the project title and the text after "DESIGN FOR".
struct ReportTitle {
  common::FixedText<40> project_title;
  common::FixedText<30> design_for;
};

/// The report header of a regular design (title block, project title, design
/// parameters and the frost depth) to every destination of `range`; the printer copy has a page of
/// its own.
void write_report_header(const FlexibleInputs& in, const std::optional<FrostDepth>& frost,
                         const ReportTitle& title, common::ReportOutput& out,
                         common::DestinationRange range);

/// "ADDITIONAL NOTE: VALUES IN ( ) ARE SUBMINIMAL COMPUTED THICKNESSES." to every
/// destination, ending the printer page.
void write_closing_note(common::ReportOutput& out, common::DestinationRange range);

/// Whether the report's pauses wait for the engineer (the program) or not (a batch report).
enum class Pauses { kWait, kNone };

/// The output of one design to `range`, after its non-closures: the departures table (a mix)
/// and the controlling aircraft when there are departures, the thickness table and the
/// closing note, and for a disk or printer report the optional sections the design holds.
void write_design_output(const FlexibleInputs& in, const FlexibleDesign& d, const AircraftTable& a,
                         common::ReportOutput& out, common::DestinationRange range, Pauses pauses);

}  // namespace ktz::flexible
