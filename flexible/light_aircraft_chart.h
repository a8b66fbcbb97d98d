#pragma once

namespace ktz::flexible {

/// Outcome of a reading of the light-aircraft thickness chart.
struct LightChartReading {
  /// False for a load below the chart (4000 pounds) or a CBR that has no logarithm.
  bool found = false;
  float thickness = 0;  ///< inches; meaningful when found
};

/// Total pavement thickness (inches) a light aircraft of `load` pounds needs over a layer
/// of CBR `cbr`, read from the light-aircraft thickness chart: interpolated on the
/// logarithms of CBR and thickness and linearly in load, at most 25 inches. A CBR above 20
/// is taken as 20. The logarithms of the chart are prepared on the first call.
LightChartReading light_aircraft_chart(float cbr, float load);

}  // namespace ktz::flexible
