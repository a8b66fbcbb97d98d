#pragma once

#include "common/report_output.h"
#include "flexible/flexible_design_state.h"

namespace ktz::flexible {

using namespace ktz::common;

/// table_mode of traffic_area_table.
inline constexpr int kStabilizedTable = 0;
inline constexpr int kDesignTable = 1;

/// Critical base and subbase thicknesses the stabilized-layer table shows in place of the
/// granular ones.
struct StabilizedThicknesses {
  float base = 0;
  IndexedTable<float, kMaxSubbases> subbase;
};

/// Column heading of the thickness table for `subbase_count` subbases, on each
/// destination from first to last (13 blank lines on the screen first when first is the
/// screen).
void thickness_table_heading(ReportOutput& out, int subbase_count, int first, int last);

/// CRITICAL, NONCRIT and EDGE rows with the parentheses line under the critical row, on
/// each destination from first to last. Design mode shows the state's layers and keeps the
/// critical values; stabilized mode shows `stabilized` and parenthesises nothing. A
/// light-aircraft design ends after the parentheses line.
void traffic_area_table(FlexibleDesignState& s, ReportOutput& out, int table_mode, int first,
                        int last, const StabilizedThicknesses& stabilized = {});

}  // namespace ktz::flexible
