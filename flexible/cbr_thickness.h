#pragma once

#include "common/console.h"
#include "flexible/flexible_design_state.h"

namespace ktz::flexible {

using namespace ktz::common;

/// Load repetition factor (alpha) of `coverages` for row `alpha_row` (1 to 8) of the
/// factor table; a row outside the table is taken as row 1.
float load_repetition_factor(float coverages, int alpha_row);

/// Equivalent-wheel-load depth factor of aircraft `k` at `depth` inches, interpolated in
/// its ten tabulated factors and running on to 1.0 at 190 inches.
float depth_factor(const FlexibleDesignState& s, float depth, int k);

/// Total thickness (inches) that aircraft `k` at `design_load` pounds and `coverages`
/// coverages requires over a layer of CBR `cbr`, rounded to the half inch. When 30 passes
/// do not close, writes the non-closure message to the screen and returns the last
/// thickness unrounded.
float cbr_thickness(const FlexibleDesignState& s, float coverages, int alpha_row, float cbr, int k,
                    float design_load, Console& console);

/// total_over_subgrade and total_over_subbase(1..subbase_count) for the controlling
/// aircraft, its entry's design load and the equivalent coverages.
void section_totals(FlexibleDesignState& s, Console& console);

/// minimum_base_thickness and surface_thickness for the controlling aircraft.
void layer_minimums(FlexibleDesignState& s, float design_departures);

/// Splits the totals into base and subbase thicknesses, raising a subminimal base at the
/// expense of the subbases left in the section (a subbase weaker than the layer below it
/// has none) and keeping the values it changed for the parentheses. The light-aircraft
/// design splits its section the same way.
void split_layers(FlexibleDesignState& s);

}  // namespace ktz::flexible
