#pragma once

#include "common/destination_range.h"
#include "common/report_output.h"
#include "flexible/traffic_area_rows.h"

namespace ktz::flexible {

/// Column heading of the thickness table for `subbase_count` subbases, on each
/// destination of `range` (13 blank lines on the screen first when it starts there).
void thickness_table_heading(common::ReportOutput& out, int subbase_count,
                             common::DestinationRange range);

/// The heading, then the CRITICAL row with the parentheses line under it, the NONCRIT and
/// the EDGE rows, on each destination of `range`. A light-aircraft design ends after the
/// parentheses line.
void write_traffic_area_table(common::ReportOutput& out, const TrafficAreaRows& rows,
                              int subbase_count, bool light, common::DestinationRange range);

}  // namespace ktz::flexible
