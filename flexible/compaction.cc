/*
 * Writes the compaction section of a design: the subgrade type is settled on the console, the
 * controlling aircraft's category is looked up, and the notes and one row of depth zones go to
 * each destination in the range. The type, its wording and the category stay in the design state,
 * where the two writers read them. A later report with the type still set therefore repeats the
 * section without a question.
 */
#include "flexible/compaction.h"

#include <optional>

#include "common/record.h"

namespace ktz::flexible {

using namespace ktz::common;

namespace {

void ask_subgrade_type(FlexibleDesignState& s, Console& c) {
  // A type kept from an earlier run skips the question; the end-of-run menu sets it to 0 to have
  // it asked again. No number, or one other than 1 or 2, leaves it unset, and the whole screen is
  // shown anew.
  while (s.sections.compaction_subgrade_type <= 0) {
    c.blank_lines(4);
    c.write(Record().blanks(12).text("DEPTH OF SUBGRADE COMPACTION DEPENDS ON TYPE OF SUBGRADE."));
    c.blank_lines(6);
    c.write(Record().blanks(24).text("TYPE OF SUBGRADE MAY BE EITHER:"));
    c.blank_lines(1);
    c.write(Record().blanks(24).text("      < 1 >  COHESIONLESS"));
    c.write(Record().blanks(24).text("      < 2 >  COHESIVE"));
    c.blank_lines(12);
    c.prompt(" ENTER TYPE OF SUBGRADE.  < 1 OR 2 > ====> ");
    std::optional<std::int32_t> type = c.read_integer();
    if (type && (*type == kCohesionlessSubgrade || *type == kCohesiveSubgrade)) {
      s.sections.compaction_subgrade_type = *type;
    }
  }
  // Set on each call, also when the question was skipped, because write_notes takes the soil
  // wording from here.
  s.compaction.soil_text = s.sections.compaction_subgrade_type == kCohesionlessSubgrade
                               ? "NONCOHESIVE "
                               : "  COHESIVE  ";
}

void write_notes(const FlexibleDesignState& s, ReportOutput& out, int unit) {
  const auto note = [&](std::string_view text) { out.write(unit, Record().blanks(10).text(text)); };
  out.blank_lines(unit, 4);
  out.write(unit, Record().blanks(15).text("C O M P A C T I O N   R E Q U I R E M E N T S"));
  out.write(unit, Record().blanks(15).repeat('-', 45));
  note("(1) ITEM P-152 COVERS THE CONSTRUCTION AND DENSITY CONTROL OF");
  note("   SUBGRADE SOILS.  COMPACTION IS CONTROLLED BY TEST OKT T-611.");
  out.blank_lines(unit, 1);
  note("(2) FILLS: AT LEAST 90 % DENSITY FOR COHESIVE AND 95 % FOR");
  note("   NONCOHESIVE SOILS, THE TOP 9 INCHES OF FILL 5 % MORE.");
  note("   NONCOHESIVE SOILS HAVE A PLASTICITY INDEX BELOW 6.");
  out.blank_lines(unit, 1);
  note("(3) CUTS: THE NATURAL DENSITIES MUST BE AT LEAST THOSE SHOWN");
  note("   BELOW, OR THE SOIL MUST BE TREATED TO REACH THEM.");
  out.blank_lines(unit, 1);
  note("(4) SWELLING SOILS MAY BE COMPACTED TO REDUCED DENSITIES.");
  out.write(unit, Record()
                      .blanks(10)
                      .text("   COMPACTION REQUIREMENTS FOR ")
                      .text(s.compaction.soil_text.view())
                      .text("SUBGRADE SOILS"));
  out.blank_lines(unit, 1);
  out.write(unit,
            Record().blanks(11).text("DEPTH BELOW ** T O P   O F   S U B G R A D E ** IN INCHES"));
  out.write(unit, Record().blanks(10).text(
                      " TRAF      FOR DEGREE OF COMPACTION AS % OF OKT T-611 DENSITY"));
}

void write_depth_table(const FlexibleDesignState& s, ReportOutput& out, int unit) {
  const bool cohesionless = s.sections.compaction_subgrade_type == kCohesionlessSubgrade;
  const char* degrees[4] = {"100", "95", "90", "85"};
  if (!cohesionless) {
    // The leading blank makes this as wide as "100", so the columns after it stay in line.
    degrees[0] = " 95";
    degrees[1] = "90";
    degrees[2] = "85";
    degrees[3] = "80";
  }
  out.write(unit, Record()
                      .blanks(11)
                      .text("AREA    ")
                      .text(degrees[0])
                      .blanks(12)
                      .text(degrees[1])
                      .blanks(13)
                      .text(degrees[2])
                      .blanks(13)
                      .text(degrees[3]));
  out.write(unit, Record().blanks(10).repeat('-', 62));
  const CompactionDepths& d =
      compaction_depths(s.compaction.compaction_category, s.sections.compaction_subgrade_type);
  Record row;
  // Each zone starts at the bound where the one before ended. Category 1 on a cohesionless
  // subgrade gives 0.0 to 8.0, 8.0 to 18.0, 18.0 to 32.0 and 32.0 to 44.0.
  row.blanks(4).text("CRITICAL").blanks(3).text("0.0 TO ").fixed(d.depth[0], 5, 1);
  for (int zone = 1; zone < 4; ++zone) {
    row.blanks(1).fixed(d.depth[zone - 1], 5, 1).text(" TO ").fixed(d.depth[zone], 5, 1);
  }
  out.write(unit, row);
}

}  // namespace

void compaction_requirements(FlexibleDesignState& s, ReportOutput& out, int first, int last) {
  // The end of the range is tested, so a request for disk and printer together ejects the page
  // too.
  if (last == kPrinterUnit) out.page_eject();
  // Asked ahead of the destination loop, so that both copies share one answer and the depth lookup
  // has a valid type.
  ask_subgrade_type(s, out.console());
  s.compaction.compaction_category = controlling_compaction_category(s);
  for_each_destination(first, last, [&](int unit) {
    write_notes(s, out, unit);
    write_depth_table(s, out, unit);
  });
}

}  // namespace ktz::flexible
