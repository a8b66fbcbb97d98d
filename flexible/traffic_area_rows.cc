#include "flexible/traffic_area_rows.h"

#include "common/design_constants.h"

namespace ktz::flexible {

namespace {

/// The inch the noncritical surface gives up (its base and subbases take
/// kNoncriticalAreaFactor of the critical ones, the edge kEdgeAreaFactor).
constexpr float kNoncriticalSurfaceReduction = 1.0f;

/// `rows` with the noncritical and edge rows derived from the critical one.
TrafficAreaRows with_other_areas(TrafficAreaRows rows, int subbase_count) {
  const AreaRow& critical = rows.critical;
  AreaRow& noncritical = rows.noncritical;
  noncritical.surface = critical.surface - kNoncriticalSurfaceReduction;
  noncritical.base = common::kNoncriticalAreaFactor * critical.base;
  for (int j = 1; j <= kMaxSubbases; ++j)
    noncritical.subbase[j] = common::kNoncriticalAreaFactor * critical.subbase[j];

  // The edge keeps the critical total: what the thinner surface and base give up goes
  // into the top subbase, or into the base when there is none.
  const int layout = table_layout(subbase_count);
  AreaRow& edge = rows.edge;
  edge = critical;
  edge.surface = common::kEdgeAreaFactor * critical.surface;
  const float surface_given_up = critical.surface - common::kEdgeAreaFactor * critical.surface;
  if (layout == 0) {
    edge.base = critical.base + surface_given_up;
  } else {
    edge.base = common::kEdgeAreaFactor * critical.base;
    edge.subbase[layout] = critical.subbase[layout] + surface_given_up +
                           (critical.base - common::kEdgeAreaFactor * critical.base);
  }
  return rows;
}

}  // namespace

int table_layout(int subbase_count) {
  return subbase_count == 0 || subbase_count == 2 || subbase_count == 3 ? subbase_count : 1;
}

TrafficAreaRows design_area_rows(const LayerThicknesses& l, int subbase_count) {
  TrafficAreaRows rows;
  rows.critical.surface = l.surface_thickness;
  rows.critical.base = l.base_thickness;
  for (int j = 1; j <= kMaxSubbases; ++j) {
    rows.critical.subbase[j] = l.subbase_thickness(j);
    if (j <= subbase_count && l.computed_subbase_thickness(j) > l.subbase_thickness(j) &&
        l.computed_subbase_thickness(j) > 0.0f) {
      rows.subbase_shown[j] = true;
      rows.subbase_before[j] = l.computed_subbase_thickness(j);
    }
  }
  rows.base_shown = l.computed_base_thickness != 0.0f;
  rows.base_before = l.computed_base_thickness;
  return with_other_areas(rows, subbase_count);
}

TrafficAreaRows stabilized_area_rows(float surface, const StabilizedThicknesses& stabilized,
                                     int subbase_count) {
  TrafficAreaRows rows;
  rows.critical.surface = surface;
  rows.critical.base = stabilized.base;
  for (int j = 1; j <= kMaxSubbases; ++j) rows.critical.subbase[j] = stabilized.subbase(j);
  return with_other_areas(rows, subbase_count);
}

}  // namespace ktz::flexible
