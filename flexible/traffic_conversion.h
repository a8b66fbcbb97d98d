#pragma once

#include "flexible/cbr_thickness.h"
#include "flexible/flexible_design_state.h"

namespace ktz::flexible {

using namespace ktz::common;

/// Sets traffic_area_name to "CRITICAL", the coverages and working loads of every mix
/// entry, and the controlling aircraft with its equivalent coverages. Returns the
/// iterations that did not close.
NonClosures equivalent_traffic(FlexibleDesignState& s);

/// The mix in coverages of its controlling aircraft (common::convert_mix), the one needing
/// the thickest section over the subgrade alone. Returns the iterations that did not close.
NonClosures convert_mix(FlexibleDesignState& s);

/// design_departures = pass_to_coverage(controlling aircraft) x equivalent_coverages / 20.
void set_design_departures(FlexibleDesignState& s);

/// equivalent_departures(i): the share of entry i in design_departures, for the
/// departures table.
void set_equivalent_departures(FlexibleDesignState& s);

}  // namespace ktz::flexible
