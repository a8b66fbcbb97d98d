/*
 * Asks for the subgrade type when none is stored, then prints compaction notes and one row of zone
 * depths for the critical area. The screen path takes the mix and the traffic of the last design
 * from the state, lets compaction_design choose the depths and hands the result to the writer. The
 * writer needs only that result, an output object and a destination range. The type entered stays
 * in the state, where inputs_of picks it up for later reports.
 */
#include "flexible/compaction.h"

#include <optional>

#include "common/prompted_input.h"
#include "common/record.h"
#include "flexible/flexible_design.h"
#include "flexible/input_rules.h"

namespace ktz::flexible {

using namespace ktz::common;

namespace {

// A type above 0 counts as answered and suppresses the question, so a caller that wants it asked
// again must first set the field to 0, as choice 4 of the end-of-run menu does.
void ask_subgrade_type(FlexibleDesignState& s, Console& c) {
  if (s.sections.compaction_subgrade_type <= 0) {
    s.sections.compaction_subgrade_type = ask_menu_choice(
        c,
        [&] {
          c.blank_lines(4);
          c.write(Record().blanks(12).text(
              "DEPTH OF SUBGRADE COMPACTION DEPENDS ON TYPE OF SUBGRADE."));
          c.blank_lines(6);
          c.write(Record().blanks(24).text("TYPE OF SUBGRADE MAY BE EITHER:"));
          c.blank_lines(1);
          c.write(Record().blanks(24).text("      < 1 >  COHESIONLESS"));
          c.write(Record().blanks(24).text("      < 2 >  COHESIVE"));
          c.blank_lines(12);
        },
        " ENTER TYPE OF SUBGRADE.  < 1 OR 2 > ====> ", kCompactionSubgradeTypes.low,
        kCompactionSubgradeTypes.high);
  }
}

void write_notes(const CompactionRequirements& r, ReportOutput& out, int unit) {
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
  // soil_text carries its own padding to 12 characters, so no blank is added before SUBGRADE SOILS
  // and the line is equally long for both soils.
  out.write(unit, Record()
                      .blanks(10)
                      .text("   COMPACTION REQUIREMENTS FOR ")
                      .text(r.soil_text)
                      .text("SUBGRADE SOILS"));
  out.blank_lines(unit, 1);
  out.write(unit,
            Record().blanks(11).text("DEPTH BELOW ** T O P   O F   S U B G R A D E ** IN INCHES"));
  out.write(unit, Record().blanks(10).text(
                      " TRAF      FOR DEGREE OF COMPACTION AS % OF OKT T-611 DENSITY"));
}

void write_depth_table(const CompactionRequirements& r, ReportOutput& out, int unit) {
  const bool cohesionless = r.subgrade == CompactionSubgrade::kCohesionless;
  const char* degrees[4] = {"100", "95", "90", "85"};
  if (!cohesionless) {
    // Padded to the width of 100, which keeps the columns to its right where the cohesionless
    // heading has them.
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
  // depths must be set by now: compaction_requirements_of fills it, while a default-constructed
  // CompactionRequirements holds a null pointer.
  const CompactionDepths& d = *r.depths;
  Record row;
  row.blanks(4).text("CRITICAL").blanks(3).text("0.0 TO ").fixed(d.depth[0], 5, 1);
  // A zone starts where the one before ends: bounds 8, 18, 32, 44 print as 0.0 to 8.0, 8.0 to
  // 18.0, 18.0 to 32.0 and 32.0 to 44.0.
  for (int zone = 1; zone < 4; ++zone) {
    row.blanks(1).fixed(d.depth[zone - 1], 5, 1).text(" TO ").fixed(d.depth[zone], 5, 1);
  }
  out.write(unit, row);
}

}  // namespace

void write_compaction_requirements(const CompactionRequirements& r, ReportOutput& out,
                                   DestinationRange range) {
  // Ejected once, ahead of the loop; testing the last unit also catches the range that runs from
  // disk to printer.
  if (range.last == kPrinterUnit) out.page_eject();
  for_each_destination(range, [&](int unit) {
    write_notes(r, out, unit);
    write_depth_table(r, out, unit);
  });
}

// A design must have been computed first, because the controlling entry comes from s.traffic,
// which run_compute_step fills.
void run_compaction_requirements(FlexibleDesignState& s, ReportOutput& out) {
  ask_subgrade_type(s, out.console());
  const MixInputs mix = mix_inputs_of(s.mix);
  write_compaction_requirements(
      compaction_design(s.sections.compaction_subgrade_type, mix, s.aircraft, s.traffic), out,
      DestinationRange::only(kScreenUnit));
}

}  // namespace ktz::flexible
