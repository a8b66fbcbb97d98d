#pragma once

#include "common/non_closures.h"
#include "flexible/flexible_design_state.h"

namespace ktz::flexible {

using namespace ktz::common;

/// Load repetition factor (alpha) of `coverages` for row `alpha_row` (1 to 8) of the
/// factor table; a row outside the table is taken as row 1.
float load_repetition_factor(float coverages, int alpha_row);

/// Equivalent-wheel-load depth factor of aircraft `k` at `depth` inches, interpolated in
/// its ten tabulated factors and running on to 1.0 at 190 inches.
float depth_factor(const FlexibleDesignState& s, float depth, int k);

/// Outcome of the thickness iteration.
struct CbrSolution {
  /// Inches: rounded to the half inch when the iteration closed, else the last estimate.
  float thickness = 0;
  bool closed = true;  ///< false when 30 passes did not close
};

/// Total thickness that aircraft `k` at `design_load` pounds and `coverages` coverages
/// requires over a layer of CBR `cbr`.
CbrSolution cbr_thickness(const FlexibleDesignState& s, float coverages, int alpha_row, float cbr,
                          int k, float design_load);

/// Totals of the section for the controlling aircraft, its entry's design load and the
/// equivalent coverages.
struct SectionTotals {
  float over_subgrade = 0;
  float over_subbase[kMaxSubbases + 1] = {};  ///< (1) to (subbase_count)
  NonClosures non_closures;
};
SectionTotals section_totals(const FlexibleDesignState& s);

/// minimum_base_thickness and surface_thickness for the controlling aircraft.
void layer_minimums(FlexibleDesignState& s, float design_departures);

/// Splits the totals into base and subbase thicknesses, raising a subminimal base at the
/// expense of the subbases left in the section (a subbase weaker than the layer below it
/// has none) and keeping the values it changed for the parentheses. The light-aircraft
/// design splits its section the same way.
void split_layers(FlexibleDesignState& s);

}  // namespace ktz::flexible
