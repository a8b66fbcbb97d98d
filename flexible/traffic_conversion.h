#pragma once

#include "common/console.h"
#include "common/report_output.h"
#include "flexible/flexible_design_state.h"

namespace ktz::flexible {

using namespace ktz::common;

/// Design period, years: annual departures times this are the departures of the life.
inline constexpr float kDesignYears = 20.0f;

/// Sets traffic_area_name to "CRITICAL", the coverages and working loads of every mix
/// entry, and the controlling aircraft with its equivalent coverages.
void equivalent_traffic(FlexibleDesignState& s, Console& console);

/// For a mix of more than one aircraft: the controlling aircraft is the one needing the
/// thickest section over the subgrade alone; every entry's departures are converted to
/// coverages of it by gear class and wheel load.
void convert_mix(FlexibleDesignState& s, Console& console);

/// design_departures = pass_to_coverage(controlling aircraft) x equivalent_coverages / 20.
void set_design_departures(FlexibleDesignState& s);

/// Equivalent annual departures table, on each destination from first to last; also sets
/// equivalent_departures(i).
void show_equivalent_departures(FlexibleDesignState& s, ReportOutput& out, int first, int last);

/// Controlling-aircraft block on each destination from first to last, then the standard
/// pause when first is the screen.
void show_controlling_aircraft(const FlexibleDesignState& s, ReportOutput& out, int first, int last,
                               float design_departures);

}  // namespace ktz::flexible
