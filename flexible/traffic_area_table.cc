#include "flexible/traffic_area_table.h"

#include "common/record.h"

namespace ktz::flexible {

using namespace ktz::common;

namespace {

/// Thickness factors of the noncritical and edge areas relative to the critical area, and
/// the inch the noncritical surface gives up.
constexpr float kNoncriticalFactor = 0.9f;
constexpr float kEdgeFactor = 0.7f;
constexpr float kNoncriticalSurfaceReduction = 1.0f;

/// Column layout of the table for a subbase count: 0, 2 and 3 have their own, any other
/// count is laid out as one subbase.
int layout_of(int subbase_count) {
  return subbase_count == 0 || subbase_count == 2 || subbase_count == 3 ? subbase_count : 1;
}

/// One area's thicknesses, subbase j at (j).
struct AreaRow {
  float surface = 0;
  float base = 0;
  float subbase[kMaxSubbases + 1] = {};
};

void write_row(ReportOutput& out, int unit, const char* name, const AreaRow& r, int layout) {
  Record line;
  line.blanks(15).field(name, 8).blanks(2).fixed(r.surface, 6, 1).blanks(5).fixed(r.base, 6, 1);
  switch (layout) {
    case 0:
      break;
    case 2:
      line.blanks(10).fixed(r.subbase[2], 6, 1).blanks(1).fixed(r.subbase[1], 6, 1);
      break;
    case 3:
      line.blanks(4)
          .fixed(r.subbase[3], 6, 1)
          .blanks(1)
          .fixed(r.subbase[2], 6, 1)
          .blanks(1)
          .fixed(r.subbase[1], 6, 1);
      break;
    default:
      line.blanks(16).fixed(r.subbase[1], 6, 1);
      break;
  }
  out.write(unit, line);
}

/// "(", the value as F4.1, ")" when shown, else six blanks.
void parenthesised(Record& line, bool shown, float value) {
  if (shown) {
    line.text("(").fixed(value, 4, 1).text(")");
  } else {
    line.blanks(6);
  }
}

}  // namespace

void thickness_table_heading(ReportOutput& out, int subbase_count, int first, int last) {
  if (first == kScreenUnit) out.blank_lines(kScreenUnit, 13);
  for_each_destination(first, last, [&](int unit) {
    out.blank_lines(unit, 5);
    if (subbase_count == 0) {
      out.write(unit, Record().blanks(15).text(" TRAF     SURFACE      BASE"));
      out.write(unit, Record().blanks(15).text(" AREA    THICKNESS   THICKNESS"));
      out.write(unit, Record().blanks(15).text("         (INCHES)    (INCHES)"));
      out.write(unit, Record().blanks(15).repeat('-', 31));
    } else {
      out.write(unit,
                Record().blanks(15).text(" TRAF     SURFACE      BASE     SUBBASE   THICKNESS"));
      out.write(unit,
                Record().blanks(15).text(" AREA    THICKNESS   THICKNESS    (3)   (2)   (1)"));
      out.write(unit, Record().blanks(15).text("         (INCHES)    (INCHES)        (INCHES)"));
      out.write(unit, Record().blanks(15).repeat('-', 51));
    }
  });
}

void traffic_area_table(FlexibleDesignState& s, ReportOutput& out, int table_mode, int first,
                        int last, const StabilizedThicknesses& stabilized) {
  LayerThicknesses& l = s.layers;
  const int n = s.params.subbase_count;
  const int layout = layout_of(n);
  const bool design = table_mode != kStabilizedTable;
  const bool light = s.mix.light_aircraft_mode != 0;

  // Critical values as shown, and what the minimum-base rule changed (design mode only).
  AreaRow critical;
  critical.surface = l.surface_thickness;
  critical.base = design ? l.base_thickness : stabilized.base;
  bool base_shown = false;
  bool subbase_shown[kMaxSubbases + 1] = {};
  float subbase_before[kMaxSubbases + 1] = {};
  for (int j = 1; j <= kMaxSubbases; ++j) {
    critical.subbase[j] = design ? l.subbase_thickness(j) : stabilized.subbase(j);
    if (design && j <= n && l.computed_subbase_thickness(j) > l.subbase_thickness(j) &&
        l.computed_subbase_thickness(j) > 0.0f) {
      subbase_shown[j] = true;
      subbase_before[j] = l.computed_subbase_thickness(j);
    }
  }
  if (design && l.computed_base_thickness != 0.0f) base_shown = true;

  if (!light) l.critical_surface_thickness = critical.surface;
  if (design) {
    l.critical_base_thickness = critical.base;
    for (int j = 1; j <= n && j <= kMaxSubbases; ++j)
      l.critical_subbase_thickness(j) = critical.subbase[j];
  }

  thickness_table_heading(out, n, first, last);
  for_each_destination(first, last,
                       [&](int unit) { write_row(out, unit, "CRITICAL", critical, layout); });
  Record parentheses;
  parentheses.blanks(37);
  parenthesised(parentheses, base_shown, l.computed_base_thickness);
  parentheses.blanks(4);
  parenthesised(parentheses, subbase_shown[3], subbase_before[3]);
  parentheses.blanks(1);
  parenthesised(parentheses, subbase_shown[2], subbase_before[2]);
  parentheses.blanks(1);
  parenthesised(parentheses, subbase_shown[1], subbase_before[1]);
  for_each_destination(first, last, [&](int unit) { out.write(unit, parentheses); });
  if (light) return;

  AreaRow noncritical;
  noncritical.surface = critical.surface - kNoncriticalSurfaceReduction;
  noncritical.base = kNoncriticalFactor * critical.base;
  for (int j = 1; j <= kMaxSubbases; ++j)
    noncritical.subbase[j] = kNoncriticalFactor * critical.subbase[j];
  for_each_destination(first, last,
                       [&](int unit) { write_row(out, unit, "NONCRIT ", noncritical, layout); });

  // The edge keeps the critical total: what the thinner surface and base give up goes
  // into the top subbase, or into the base when there is none.
  AreaRow edge = critical;
  edge.surface = kEdgeFactor * critical.surface;
  const float surface_given_up = critical.surface - kEdgeFactor * critical.surface;
  if (layout == 0) {
    edge.base = critical.base + surface_given_up;
  } else {
    edge.base = kEdgeFactor * critical.base;
    edge.subbase[layout] =
        critical.subbase[layout] + surface_given_up + (critical.base - kEdgeFactor * critical.base);
  }
  for_each_destination(first, last, [&](int unit) { out.blank_lines(unit, 2); });
  for_each_destination(first, last,
                       [&](int unit) { write_row(out, unit, "EDGE    ", edge, layout); });
}

}  // namespace ktz::flexible
