/*
 * Prints the pavement thickness table: a column heading, then one row for each traffic area, with
 * a line of parenthesised values under the critical row. The thicknesses arrive finished in
 * TrafficAreaRows; the code here only chooses columns from the subbase count and sends each line
 * to every destination of the range.
 */
#include "flexible/traffic_area_table.h"

#include "common/record.h"

namespace ktz::flexible {

using namespace ktz::common;

namespace {

// Surface ends in column 31 and base in column 42 whatever the layout; the subbases follow with
// the highest number first, matching the heading's (3) (2) (1).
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
    // table_layout returns only 0 to 3, so this is the single-subbase layout.
    default:
      line.blanks(16).fixed(r.subbase[1], 6, 1);
      break;
  }
  out.write(unit, line);
}

/// "(", the value as F4.1, ")" when shown, else six blanks.
void parenthesised(Record& line, bool shown, float value) {
  // Both branches fill six columns, so a value left out does not shift those after it.
  if (shown) {
    line.text("(").fixed(value, 4, 1).text(")");
  } else {
    line.blanks(6);
  }
}

}  // namespace

void thickness_table_heading(ReportOutput& out, int subbase_count, DestinationRange range) {
  if (range.first == kScreenUnit) out.blank_lines(kScreenUnit, 13);
  for_each_destination(range, [&](int unit) {
    out.blank_lines(unit, 5);
    // This tests the count itself, not the layout: one subbase already gets the full three-column
    // heading.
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

void write_traffic_area_table(ReportOutput& out, const TrafficAreaRows& rows, int subbase_count,
                              bool light, DestinationRange range) {
  const int layout = table_layout(subbase_count);
  thickness_table_heading(out, subbase_count, range);
  for_each_destination(range,
                       [&](int unit) { write_row(out, unit, "CRITICAL", rows.critical, layout); });
  Record parentheses;
  // After 37 blanks the parenthesis opens in column 38 and the F4.1 value ends in column 42, right
  // under the base. The gaps that follow place the subbase values in columns 52, 59 and 66, where
  // the three-subbase layout ends its own.
  parentheses.blanks(37);
  parenthesised(parentheses, rows.base_shown, rows.base_before);
  parentheses.blanks(4);
  parenthesised(parentheses, rows.subbase_shown[3], rows.subbase_before[3]);
  parentheses.blanks(1);
  parenthesised(parentheses, rows.subbase_shown[2], rows.subbase_before[2]);
  parentheses.blanks(1);
  parenthesised(parentheses, rows.subbase_shown[1], rows.subbase_before[1]);
  // Written even when nothing is shown, as a line of blanks, which keeps the row spacing constant.
  for_each_destination(range, [&](int unit) { out.write(unit, parentheses); });
  if (light) return;
  for_each_destination(
      range, [&](int unit) { write_row(out, unit, "NONCRIT ", rows.noncritical, layout); });
  for_each_destination(range, [&](int unit) { out.blank_lines(unit, 2); });
  for_each_destination(range,
                       [&](int unit) { write_row(out, unit, "EDGE    ", rows.edge, layout); });
}

}  // namespace ktz::flexible
