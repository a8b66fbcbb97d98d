#pragma once

#include "common/console.h"
#include "flexible/flexible_design_state.h"

namespace ktz::flexible {

using namespace ktz::common;

/// Total pavement thickness (inches) a light aircraft of `load` pounds needs over a layer
/// of CBR `cbr`, read from the light-aircraft thickness chart: interpolated on the
/// logarithms of CBR and thickness and linearly in load, at most 25 inches. A CBR above 20
/// is taken as 20. A load below the chart (4000 pounds) or a CBR that has no logarithm
/// leaves `thickness` unchanged, sets run_state to 6 and shows the interpolation failure
/// with its pause; the result tells whether the lookup succeeded.
bool light_aircraft_chart(FlexibleDesignState& s, Console& console, float cbr, float& thickness,
                          float load);

}  // namespace ktz::flexible
