#pragma once

#include "common/indexed_table.h"
#include "flexible/cbr_thickness.h"

namespace ktz::flexible {

/// One area's thicknesses, inches; subbase j at (j).
struct AreaRow {
  float surface = 0;
  float base = 0;
  float subbase[kMaxSubbases + 1] = {};
};

/// The rows of the thickness table, and what the parentheses line under the critical row
/// shows: the values the minimum-base rule changed.
struct TrafficAreaRows {
  AreaRow critical;
  AreaRow noncritical;
  AreaRow edge;
  bool base_shown = false;
  float base_before = 0;
  bool subbase_shown[kMaxSubbases + 1] = {};
  float subbase_before[kMaxSubbases + 1] = {};
};

/// Critical base and subbase thicknesses the stabilized-layer table shows in place of the
/// granular ones.
struct StabilizedThicknesses {
  float base = 0;
  common::IndexedTable<float, kMaxSubbases> subbase;
};

/// Column layout of the table for a subbase count: 0, 2 and 3 have their own, any other
/// count is laid out as one subbase. The edge adds to subbase (layout), or to the base for 0.
int table_layout(int subbase_count);

/// The rows of the design: the layers of the split as the critical area, with the values
/// the raise of the base changed in parentheses.
TrafficAreaRows design_area_rows(const LayerThicknesses& layers, int subbase_count);

/// The rows of the stabilized design: the surface with the stabilized base and subbases as
/// the critical area, nothing in parentheses.
TrafficAreaRows stabilized_area_rows(float surface, const StabilizedThicknesses& stabilized,
                                     int subbase_count);

}  // namespace ktz::flexible
