#pragma once

#include <cfloat>

namespace ktz::common {

/// A count too large for a real is held at the largest real, so that no later step works
/// from infinity. Inline: the thickness iterations call it at every step.
inline float held_finite(float value) {
  if (value > FLT_MAX) return FLT_MAX;
  if (value < -FLT_MAX) return -FLT_MAX;
  return value;
}

/// Coverages of the design period from annual departures: departures x 20 / ratio. A
/// pass-to-coverage ratio that is not positive makes every pass count without bound (the
/// limit as the ratio falls to 0): the largest real, so that such traffic can only thicken
/// the section, never vanish from the design.
float coverages_of(float annual_departures, float pass_to_coverage);

/// Annual departures that give `coverages`: coverages x ratio / 20.
float annual_departures_of(float coverages, float pass_to_coverage);

/// Load on one main-gear wheel; a gear of no wheels carries the main-gear load as one.
float main_gear_wheel_load(float load, float main_gear_fraction, int wheels);

/// Equivalent departures of the controlling aircraft for `departures` already in its gear
/// class: log10 R1 = log10 R2 x sqrt(W / Wc). No departures give none; when the controlling
/// wheel carries no load the wheel loads cannot be compared and the departures pass
/// unchanged; a wheel of negative load counts as one of no load.
float equivalent_departures(float departures, float wheel, float controlling_wheel);

}  // namespace ktz::common
