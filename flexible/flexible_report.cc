#include "flexible/flexible_report.h"

#include <algorithm>

#include "common/fixed_format.h"
#include "common/report_banner.h"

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

void write_header_to(const FlexibleDesignState& s, ReportOutput& out, int unit) {
  const DesignParameters& p = s.params;
  auto line = [&](int blanks, std::string_view text) {
    out.write(unit, Record().blanks(blanks).text(text));
  };
  if (unit == kPrinterUnit) out.page_eject();
  out.blank_lines(unit, 2);
  write_banner(out, unit, kReportBanner);
  out.blank_lines(unit, 2);
  out.write(unit, Record().blanks(22).field(s.files.project_title.view(), 40));
  out.blank_lines(unit, 1);
  line(14, "----------------- DESIGN PARAMETERS ----------------");
  out.write(unit,
            Record().blanks(21).text("   DESIGN FOR ").field(s.mix.design_for_text.view(), 30));
  out.write(unit, Record().blanks(14).repeat('-', 52));
  out.blank_lines(unit, 1);
  out.write(unit, Record()
                      .blanks(17)
                      .text("<  1 >  SUBGRADE FROST CODE           =   F - ")
                      .integer(p.subgrade_frost_code, 1));
  out.write(unit, Record()
                      .blanks(17)
                      .text(p.subgrade_frost_code > 0 ? "<  2 >  FROST SUPPORT INDEX           ="
                                                      : "<  2 >  SUBGRADE CBR                  =")
                      .fixed(p.subgrade_cbr, 8, 1));
  out.write(unit, Record()
                      .blanks(17)
                      .text("<  3 >  NUMBER OF SUBBASES            =")
                      .blanks(6)
                      .integer(p.subbase_count, 1));
  int item = 4;
  for (int j = 1; j <= std::min(p.subbase_count, kMaxSubbases); ++j) {
    out.write(unit, Record()
                        .blanks(17)
                        .text("< ")
                        .integer(item++, 2)
                        .text(" >  SUBBASE (")
                        .integer(j, 1)
                        .text(") FROST CODE        =")
                        .text("    F - ")
                        .integer(p.subbase_frost_code(j), 1));
    Record value_line;
    value_line.blanks(17).text("< ").integer(item++, 2).text(" >  SUBBASE (").integer(j, 1);
    if (p.subbase_frost_code(j) > 0) {
      value_line.text(") FROST INDEX").blanks(7).text("=");
    } else {
      value_line.text(") CBR").blanks(15).text("=");
    }
    out.write(unit, value_line.fixed(p.subbase_cbr(j), 6, 1));
  }
  out.write(unit, Record()
                      .blanks(17)
                      .text("< ")
                      .integer(item, 2)
                      .text(" >  BASE TYPE")
                      .blanks(11)
                      .text("          =  P-")
                      .integer(p.base_item, 3));
  Record degree_days;
  degree_days.blanks(17).text("< 14 >  DEGREE DAYS                   = ");
  out.write(unit, fixed_in_six_columns(degree_days, s.frost.degree_days));
  Record density;
  density.blanks(17).text("< 15 >  DRY DENSITY(#/CU. FT.)        = ");
  out.write(unit, fixed_in_six_columns(density, s.frost.dry_density));
  if (p.subgrade_frost_code == 0) {
    Record depth;
    depth.blanks(17).text("< 16 >  DEPTH OF FROST PENETRATION    = ");
    out.write(unit, fixed_in_six_columns(depth, s.frost.frost_penetration));
    Record part;
    part.blanks(17).text("< 17 >  65% OF FROST PENETRATION      = ");
    out.write(unit, fixed_in_six_columns(part, 0.65f * s.frost.frost_penetration));
  }
  out.blank_lines(unit, 1);
  out.write(unit, Record().blanks(14).repeat('-', 52));
  if (unit == kPrinterUnit) out.page_eject();
}

}  // namespace

Record& fixed_in_six_columns(Record& record, float value) {
  char field[6];
  for (int decimals = 2; decimals > 0; --decimals) {
    write_fixed(field, value, 6, decimals);
    if (field[0] != '*') return record.text(std::string_view(field, 6));
  }
  return record.fixed(value, 6, 0);
}

void write_report_header(const FlexibleDesignState& s, ReportOutput& out) {
  for_each_destination(s.run.first_destination, s.run.last_destination,
                       [&](int unit) { write_header_to(s, out, unit); });
}

void write_closing_note(const FlexibleDesignState& s, ReportOutput& out) {
  for_each_destination(s.run.first_destination, s.run.last_destination, [&](int unit) {
    out.blank_lines(unit, 1);
    out.write(unit, Record().blanks(6).text(
                        "ADDITIONAL NOTE: VALUES IN ( ) ARE SUBMINIMAL COMPUTED THICKNESSES."));
    out.blank_lines(unit, 4);
    if (unit == kPrinterUnit) out.page_eject();
  });
}

}  // namespace ktz::flexible
