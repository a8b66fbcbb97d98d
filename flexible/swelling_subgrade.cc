/*
 * Asks for the two ratings of a swelling subgrade on the screen and writes the treatment they lead
 * to, there or in a report. The dialogue stores both menu choices in the design state and has
 * swelling_advice turn them into texts, a treatment number and a lime depth. The small writers
 * below only lay out blocks of text on one output unit, so the dialogue and the report share them.
 * The report path asks nothing: it is handed a finished SwellingAdvice.
 */
#include "flexible/swelling_subgrade.h"

#include <optional>

#include "common/prompted_input.h"
#include "common/record.h"
#include "flexible/input_rules.h"

namespace ktz::flexible {

using namespace ktz::common;

namespace {

void write(ReportOutput& out, int unit, int blanks, std::string_view text) {
  out.write(unit, Record().blanks(blanks).text(text));
}

// The rule of 35 dashes is as long as the letter-spaced title, so a change to the title needs a
// new count.
void write_heading(ReportOutput& out, int unit) {
  out.blank_lines(unit, 10);
  write(out, unit, 20, "S W E L L I N G   S U B G R A D E S");
  out.write(unit, Record().blanks(20).repeat('-', 35));
}

void write_introduction(ReportOutput& out, int unit) {
  out.blank_lines(unit, 7);
  write(out, unit, 15, "TO IDENTIFY SWELLING SOILS PAST EXPERIENCE OR THE");
  write(out, unit, 15, "SWELL AS MEASURED IN ASTM D-1883, BEARING RATIO OF");
  write(out, unit, 15, "LABORATORY-COMPACTED SOILS, IS RECOMMENDED.");
  out.blank_lines(unit, 1);
  out.write(unit, Record().blanks(10).repeat('-', 60));
}

// The number returned is used directly as S in S + M - 1, so the order of the menu lines matters.
// The percent ranges are repeated from kSwellLevels in swelling_treatment.cc; the two must be
// changed together.
int ask_swell_potential(Console& c) {
  return ask_menu_choice(
      c,
      [&] {
        c.blank_lines(2);
        c.write(Record().blanks(20).text("   SELECT DEGREE OF SWELL POTENTIAL."));
        c.blank_lines(2);
        c.write(Record().blanks(20).text("   SWELL POTENTIAL     PERCENT SWELL"));
        c.write(Record().blanks(20).text("     EXPERIENCE         ASTM D-1883"));
        c.write(Record().blanks(20).repeat('-', 39));
        c.blank_lines(1);
        c.write(Record().blanks(20).text("< 1 >  LOW                3 - 5"));
        c.write(Record().blanks(20).text("< 2 >  MEDIUM             6 - 10"));
        c.write(Record().blanks(20).text("< 3 >  HIGH               OVER 10"));
        c.blank_lines(5);
      },
      " MAKE SELECTION FOR SWELL POTENTIAL < 1 - 3 > ===> ", 1, 3);
}

void write_moisture_note(ReportOutput& out, int unit) {
  out.blank_lines(unit, 9);
  write(out, unit, 14, "NOTE:  POTENTIAL FOR MOISTURE FLUCTUATION IS A");
  write(out, unit, 14, "JUDGMENTAL DECISION AND SHOULD CONSIDER PROXIMITY OF");
  write(out, unit, 14, "WATER TABLE,THICKNESS OF SWELLING SOIL AND LIKELY");
  write(out, unit, 14, "VARIATIONS.  PROVISIONS FOR ADEQUATE DRAINAGE IS OF");
  write(out, unit, 14, "IMPORTANCE WHEN DEALING WITH SWELLING SOILS.");
}

// The choice is M in S + M - 1: 1 adds nothing to the swell rating, 2 moves the treatment up by
// one.
int ask_moisture_potential(Console& c) {
  return ask_menu_choice(
      c,
      [&] {
        c.blank_lines(4);
        c.write(Record().blanks(20).text("SELECT POTENTIAL FOR MOISTURE FLUCTUATION"));
        c.write(Record().blanks(20).repeat('-', 41));
        c.blank_lines(1);
        c.write(Record().blanks(35).text("< 1 >  LOW"));
        c.write(Record().blanks(35).text("< 2 >  HIGH"));
        c.blank_lines(9);
      },
      " MAKE SELECTION FOR MOISTURE POTENTIAL. < 1 - 2 > ===> ", 1, 2);
}

// The field widths 6, 7 and 4 are those of the longest texts, "MEDIUM", "OVER 10" and "HIGH". A
// longer level name needs both the FixedText size and the field width raised.
void write_advice(const SwellingAdvice& d, ReportOutput& out, int unit) {
  out.blank_lines(unit, 2);
  out.write(unit, Record()
                      .blanks(16)
                      .text("SUBGRADE TREATMENT FOR A SOIL HAVING A ")
                      .field(FixedText<6>(d.swell_text).view(), 6));
  out.write(unit, Record()
                      .blanks(16)
                      .text("SWELL POTENTIAL (% SWELL BY ASTM D-1883 : ")
                      .field(FixedText<7>(d.percent_swell_text).view(), 7)
                      .text(" )"));
  out.write(unit, Record()
                      .blanks(16)
                      .text("AND A ")
                      .field(FixedText<4>(d.moisture_text).view(), 4)
                      .text(" POTENTIAL FOR MOISTURE FLUCTUATION"));
  out.write(unit, Record().blanks(10).repeat('-', 60));
  out.blank_lines(unit, 1);
}

/// Lime stabilization to `depth` inches (treatments 2 and 3).
void write_lime_treatment(ReportOutput& out, int unit, int depth) {
  out.write(unit, Record()
                      .blanks(13)
                      .text("STABILIZE SOIL WITH LIME TO A DEPTH OF AT LEAST ")
                      .integer(depth, 2)
                      .text(" IN."));
  write(out, unit, 13, "SEE ITEM P-155, LIME-TREATED SUBGRADE.");
}

// Treatments 2 and 3 differ only in the depth passed on: medium swell with high moisture gives 2 +
// 2 - 1 = 3, hence 12 inches.
void write_treatment(ReportOutput& out, int unit, const SwellingAdvice& advice) {
  out.blank_lines(unit, 1);
  switch (advice.treatment) {
    case 1:
      write(out, unit, 13, "COMPACT SOIL ON WET SIDE OF OPTIMUM(+2% TO 3%) TO");
      write(out, unit, 13, "NOT GREATER THAN 90% OF APPROPIATE MAXIMUM DENSITY.");
      break;
    case 2:
    case 3:
      write_lime_treatment(out, unit, advice.lime_depth);
      break;
    case 4:
      // The 18 inches are part of the text here and do not come from advice.lime_depth, so a new
      // depth for treatment 4 must be entered in kLimeDepth and in these lines.
      write(out, unit, 13, "STABILIZE SOIL WITH LIME TO A DEPTH OF AT LEAST 18 IN.");
      write(out, unit, 13, "OR RAISE GRADE TO BURY SWELLING SOIL AT LEAST 18 IN.");
      write(out, unit, 13, "BELOW PAVEMENT SECTION OR REMOVE AND REPLACE WITH NON-");
      write(out, unit, 13, "SWELLING SOIL TO A DEPTH OF AT LEAST 18 IN.  SEE ITEM");
      write(out, unit, 13, "P-155, LIME-TREATED SUBGRADE.");
      break;
    // A number outside 1 to 4 prints no treatment, only the blank lines around it.
    default:
      break;
  }
  out.blank_lines(unit, 2);
}

}  // namespace

void write_swelling_advice(const SwellingAdvice& advice, ReportOutput& out,
                           DestinationRange range) {
  for_each_destination(range, [&](int unit) {
    if (unit == kPrinterUnit) {
      out.page_eject();
      write_heading(out, unit);
    }
    write_introduction(out, unit);
    write_moisture_note(out, unit);
    // On the screen the heading stands directly above the advice, the same order as in the
    // dialogue; the printer already has it at the top of the page.
    if (unit == kScreenUnit) write_heading(out, unit);
    write_advice(advice, out, unit);
    write_treatment(out, unit, advice);
    if (advice.treatment == 4 && unit == kPrinterUnit) out.blank_lines(unit, 5);
  });
}

void run_swelling_subgrade_treatment(FlexibleDesignState& s, ReportOutput& out) {
  // A reference into the state, so the answers assigned below outlast this call; the advice itself
  // is local and can be derived again from them.
  SwellingData& d = s.swelling;
  Console& c = out.console();
  write_introduction(out, kScreenUnit);
  d.swell_potential = ask_swell_potential(c);
  write_moisture_note(out, kScreenUnit);
  d.moisture_potential = ask_moisture_potential(c);
  const SwellingAdvice advice = swelling_advice(d.swell_potential, d.moisture_potential);
  write_heading(out, kScreenUnit);
  write_advice(advice, out, kScreenUnit);
  write_treatment(out, kScreenUnit, advice);
}

}  // namespace ktz::flexible
