/*
 * Converts traffic between annual departures and coverages and restates it for another wheel load,
 * holding counts that overflow at the largest real.
 */
#include "common/coverage_conversion.h"

#include <cfloat>
#include <cmath>

#include "common/design_constants.h"

namespace ktz::common {

float coverages_of(float annual_departures, float pass_to_coverage) {
  // Written as a negation so that a NaN ratio takes this branch too.
  if (!(pass_to_coverage > 0.0f)) return FLT_MAX;
  return held_finite(annual_departures * kDesignPeriodYears / pass_to_coverage);
}

float annual_departures_of(float coverages, float pass_to_coverage) {
  return held_finite(coverages * pass_to_coverage / kDesignPeriodYears);
}

float main_gear_wheel_load(float load, float main_gear_fraction, int wheels) {
  return load * main_gear_fraction / static_cast<float>(wheels >= 1 ? wheels : 1);
}

float equivalent_departures(float departures, float wheel, float controlling_wheel) {
  if (!(departures > 0.0f)) return 0.0f;
  float ratio = 1.0f;
  if (controlling_wheel > 0.0f) {
    ratio = held_finite(wheel / controlling_wheel);
    if (!(ratio > 0.0f)) ratio = 0.0f;
  }
  // For 100 departures and a wheel at a quarter of the controlling load, 2 x 0.5 gives 10^1 = 10;
  // a ratio of 0 gives 10^0 = 1.
  return held_finite(std::pow(10.0f, std::log10(held_finite(departures)) * std::sqrt(ratio)));
}

}  // namespace ktz::common
