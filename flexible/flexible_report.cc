/*
 * Writes the parameter header and the results of a regular flexible design as lines of fixed
 * columns. The header and the closing note are written destination by destination, so one device
 * has its whole block before the next begins, while write_design_output hands the range on to the
 * writers of the separate sections. Inputs and results arrive as const arguments; nothing is
 * designed here, and the ReportOutput is the one object that changes. Header and results are
 * separate calls, so a caller that wants the parameters above the design writes the header first.
 */
#include "flexible/flexible_report.h"

#include <algorithm>

#include "common/design_constants.h"
#include "common/fixed_format.h"
#include "common/report_banner.h"
#include "flexible/compaction.h"
#include "flexible/stabilized_layers.h"
#include "flexible/swelling_subgrade.h"
#include "flexible/traffic_area_table.h"
#include "flexible/traffic_report.h"

namespace ktz::flexible {

using namespace ktz::common;

namespace {

/// The banner at the head of the parameter page.
constexpr BannerLine kReportBanner[] = {
    banner_rule(16, '=', 51),
    {16, "         FLEXIBLE PAVEMENT DESIGN PROGRAM"},
    {16, "                 ( K T Z 4 1 3 M )"},
    {16, "           OSTRAVIN"},
    {16, "         VELMARIC"},
    {16, "                 TARNBECK"},
    banner_rule(16, '=', 51),
    {16, "   REFERENCES: ADVISORY CIRCULAR 188/7741-2"},
    banner_rule(14, '-', 52),
};

// Writes the header to one unit. On the printer it ejects before the first line and again after
// the last, which is what gives the parameters a page of their own.
void write_header_to(const FlexibleInputs& in, const std::optional<FrostDepth>& frost,
                     const ReportTitle& title, ReportOutput& out, int unit) {
  auto line = [&](int blanks, std::string_view text) {
    out.write(unit, Record().blanks(blanks).text(text));
  };
  if (unit == kPrinterUnit) out.page_eject();
  out.blank_lines(unit, 2);
  write_banner(out, unit, kReportBanner);
  out.blank_lines(unit, 2);
  out.write(unit, Record().blanks(22).field(title.project_title.view(), 40));
  out.blank_lines(unit, 1);
  line(14, "----------------- DESIGN PARAMETERS ----------------");
  out.write(unit, Record().blanks(21).text("   DESIGN FOR ").field(title.design_for.view(), 30));
  out.write(unit, Record().blanks(14).repeat('-', 52));
  out.blank_lines(unit, 1);
  out.write(unit, Record()
                      .blanks(17)
                      .text("<  1 >  SUBGRADE FROST CODE           =   F - ")
                      .integer(code_number(in.subgrade_frost_code), 1));
  out.write(unit, Record()
                      .blanks(17)
                      .text(is_frost_group(in.subgrade_frost_code)
                                ? "<  2 >  FROST SUPPORT INDEX           ="
                                : "<  2 >  SUBGRADE CBR                  =")
                      .fixed(in.subgrade_cbr, 8, 1));
  out.write(unit, Record()
                      .blanks(17)
                      .text("<  3 >  NUMBER OF SUBBASES            =")
                      .blanks(6)
                      .integer(in.subbase_count, 1));
  // Items 1 to 3 are fixed; from here the number runs on, two items for each subbase.
  int item = 4;
  // Subbases count from 1. The limit keeps j inside the two subbase tables even if the count is
  // larger than they hold.
  for (int j = 1; j <= std::min(in.subbase_count, kMaxSubbases); ++j) {
    out.write(unit, Record()
                        .blanks(17)
                        .text("< ")
                        .integer(item++, 2)
                        .text(" >  SUBBASE (")
                        .integer(j, 1)
                        .text(") FROST CODE        =")
                        .text("    F - ")
                        .integer(code_number(in.subbase_frost_code(j)), 1));
    Record value_line;
    value_line.blanks(17).text("< ").integer(item++, 2).text(" >  SUBBASE (").integer(j, 1);
    // Both labels fill 20 columns up to the equals sign, 13 + 7 for the index and 5 + 15 for the
    // CBR, so a changed label needs its blanks changed too.
    if (is_frost_group(in.subbase_frost_code(j))) {
      value_line.text(") FROST INDEX").blanks(7).text("=");
    } else {
      value_line.text(") CBR").blanks(15).text("=");
    }
    out.write(unit, value_line.fixed(in.subbase_cbr(j), 6, 1));
  }
  // The base type takes the next free number, 4 + 2 x subbases: 4 without a subbase, 10 with
  // three.
  out.write(unit, Record()
                      .blanks(17)
                      .text("< ")
                      .integer(item, 2)
                      .text(" >  BASE TYPE")
                      .blanks(11)
                      .text("          =  P-")
                      .integer(static_cast<int>(in.base_course), 3));
  // The frost items keep the numbers 14 to 17 whatever the number of subbases, so they do not use
  // the running item.
  Record degree_days;
  degree_days.blanks(17).text("< 14 >  DEGREE DAYS                   = ");
  out.write(unit, fixed_in_six_columns(degree_days, in.degree_days));
  Record density;
  density.blanks(17).text("< 15 >  DRY DENSITY(#/CU. FT.)        = ");
  out.write(unit, fixed_in_six_columns(density, in.dry_density));
  // The penetration lines belong to frost code 0 alone. Without a frost result they print 0, the
  // same depth that a failed lookup gives.
  if (in.subgrade_frost_code == FrostCode::kDepthComputed) {
    const float penetration = frost ? frost->depth : 0.0f;
    Record depth;
    depth.blanks(17).text("< 16 >  DEPTH OF FROST PENETRATION    = ");
    out.write(unit, fixed_in_six_columns(depth, penetration));
    Record part;
    part.blanks(17).text("< 17 >  65% OF FROST PENETRATION      = ");
    out.write(unit, fixed_in_six_columns(part, kLimitedFrostShare * penetration));
  }
  out.blank_lines(unit, 1);
  out.write(unit, Record().blanks(14).repeat('-', 52));
  if (unit == kPrinterUnit) out.page_eject();
}

}  // namespace

// Tries two decimals, then one, and takes an asterisk in the first column as the sign that the
// number did not fit. For example 123.45 fills the six columns, 1000 needs seven with two decimals
// and prints as 1000.0, and 25000 falls through to the form without decimals.
Record& fixed_in_six_columns(Record& record, float value) {
  char field[6];
  for (int decimals = 2; decimals > 0; --decimals) {
    write_fixed(field, value, 6, decimals);
    // The field has no terminating null, so its length must be given.
    if (field[0] != '*') return record.text(std::string_view(field, 6));
  }
  return record.fixed(value, 6, 0);
}

void write_report_header(const FlexibleInputs& in, const std::optional<FrostDepth>& frost,
                         const ReportTitle& title, ReportOutput& out, DestinationRange range) {
  for_each_destination(range, [&](int unit) { write_header_to(in, frost, title, out, unit); });
}

void write_closing_note(ReportOutput& out, DestinationRange range) {
  for_each_destination(range, [&](int unit) {
    out.blank_lines(unit, 1);
    out.write(unit, Record().blanks(6).text(
                        "ADDITIONAL NOTE: VALUES IN ( ) ARE SUBMINIMAL COMPUTED THICKNESSES."));
    out.blank_lines(unit, 4);
    if (unit == kPrinterUnit) out.page_eject();
  });
}

// The order of the calls is the order on the page, and the closing note ends the printer page
// before any optional section starts.
void write_design_output(const FlexibleInputs& in, const FlexibleDesign& d, const AircraftTable& a,
                         ReportOutput& out, DestinationRange range, Pauses pauses) {
  const TrafficConversion& t = d.traffic;
  // The departures are shown once per compute step, and only when there are any.
  if (t.design_departures != 0.0f) {
    // A single aircraft has nothing to be converted to, so the table of equivalent departures
    // needs at least two entries.
    if (in.mix.count > 1) show_equivalent_departures(in.mix, a, t, out, range);
    show_controlling_aircraft(a, t, out, range);
  }
  write_traffic_area_table(out, d.rows, in.subbase_count, false, range);
  write_closing_note(out, range);
  // The first unit of the range decides: a range that starts at neither the disk nor the printer
  // ends here, without the optional sections.
  if (range.first != kDiskUnit && range.first != kPrinterUnit) return;
  // A report repeats the optional sections computed on the screen since the parameters
  // last changed.
  if (d.stabilized && d.stabilized->reported) {
    write_stabilized_layers(d.stabilized->section, in.subbase_count, false, out, range, pauses);
  }
  if (d.compaction) write_compaction_requirements(*d.compaction, out, range);
  if (d.swelling) write_swelling_advice(*d.swelling, out, range);
}

}  // namespace ktz::flexible
