#pragma once

#include "common/report_output.h"
#include "flexible/flexible_design_state.h"
#include "flexible/traffic_area_rows.h"

namespace ktz::flexible {

using namespace ktz::common;

/// table_mode of traffic_area_table.
inline constexpr int kStabilizedTable = 0;
inline constexpr int kDesignTable = 1;

/// Column heading of the thickness table for `subbase_count` subbases, on each
/// destination from first to last (13 blank lines on the screen first when first is the
/// screen).
void thickness_table_heading(ReportOutput& out, int subbase_count, int first, int last);

/// The heading, then the CRITICAL row with the parentheses line under it, the NONCRIT and
/// the EDGE rows, on each destination from first to last. A light-aircraft design ends
/// after the parentheses line.
void write_traffic_area_table(ReportOutput& out, const TrafficAreaRows& rows, int subbase_count,
                              bool light, int first, int last);

/// The table of the state's design (design mode: the layers of the split with their
/// parentheses) or of its stabilized layers (stabilized mode: `stabilized` in place of the
/// granular base and subbases, nothing in parentheses).
void traffic_area_table(const FlexibleDesignState& s, ReportOutput& out, int table_mode, int first,
                        int last, const StabilizedThicknesses& stabilized = {});

}  // namespace ktz::flexible
