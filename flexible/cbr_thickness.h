#pragma once

#include "common/indexed_table.h"
#include "common/non_closures.h"
#include "flexible/aircraft_table.h"
#include "flexible/flexible_inputs.h"

namespace ktz::flexible {

/// Load repetition factor (alpha) of `coverages` for row `alpha_row` (1 to 8) of the
/// factor table; a row outside the table is taken as row 1.
float load_repetition_factor(float coverages, int alpha_row);

/// Equivalent-wheel-load depth factor of aircraft `k` at `depth` inches, interpolated in
/// its ten tabulated factors and running on to 1.0 at 190 inches.
float depth_factor(const AircraftTable& a, float depth, int k);

/// Outcome of the thickness iteration.
struct CbrSolution {
  /// Inches: rounded to the half inch when the iteration closed, else the last estimate.
  float thickness = 0;
  bool closed = true;   ///< false when 30 passes did not close
  float unrounded = 0;  ///< inches: the last estimate, before the half-inch rounding
};

/// Total thickness that aircraft `k` at `design_load` pounds and `coverages` coverages
/// requires over a layer of CBR `cbr`.
CbrSolution cbr_thickness(const AircraftTable& a, float coverages, int alpha_row, float cbr, int k,
                          float design_load);

/// Totals of the section, inches, for the controlling aircraft, its entry's design load
/// and the equivalent coverages.
struct SectionTotals {
  float over_subgrade = 0;
  float unrounded_over_subgrade = 0;          ///< the subgrade's total before its rounding
  float over_subbase[kMaxSubbases + 1] = {};  ///< (1) to (subbase_count)
  common::NonClosures non_closures;
};

/// The totals over the subgrade and over each of the `subbase_count` subbases of CBR
/// `subbase_cbr(j)` for the controlling aircraft `k` at `load` pounds.
SectionTotals section_totals(const AircraftTable& a, int k, float load, float equivalent_coverages,
                             float subgrade_cbr, int subbase_count,
                             const common::IndexedTable<float, kMaxSubbases>& subbase_cbr);

/// The least base and the surface of the design, inches.
struct LayerMinimums {
  float minimum_base = 0;
  float surface = 0;
};

/// The minimums for the controlling aircraft `k` at `load` pounds: the base by its
/// category and load, the surface one inch thicker for heavy traffic and one for the
/// aggregate base.
LayerMinimums layer_minimums(const AircraftTable& a, int k, float load, float design_departures,
                             int base_item);

/// Thicknesses of the section, inches.
struct LayerThicknesses {
  float base_thickness = 0;
  common::IndexedTable<float, kMaxSubbases> subbase_thickness;
  float surface_thickness = 0;
  float minimum_base_thickness = 0;
  /// Base before it was raised to its minimum; 0 when not raised. Shown in parentheses.
  float computed_base_thickness = 0;
  /// Subbase j before the raise of the base reduced it; 0 when untouched.
  common::IndexedTable<float, kMaxSubbases> computed_subbase_thickness;
};

/// Splits the totals into base and subbase thicknesses, raising a subminimal base at the
/// expense of the subbases left in the section (a subbase weaker than the layer below it
/// has none) and keeping the values it changed for the parentheses. The light-aircraft
/// design splits its section the same way.
LayerThicknesses split_layers(const SectionTotals& totals, int subbase_count,
                              const LayerMinimums& minimums);

}  // namespace ktz::flexible
