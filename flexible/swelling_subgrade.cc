/*
 * Works out the treatment of a swelling subgrade and writes it to each destination of a request.
 * On the screen two menus give the swell potential and the moisture potential, and the codes are
 * stored with their texts in s.swelling. The two codes lead to a treatment number, which selects
 * the text to write. Other destinations ask nothing and use what is stored, so the questions must
 * have been answered on the screen before a report is written.
 */
#include "flexible/swelling_subgrade.h"

#include <optional>

#include "common/record.h"

namespace ktz::flexible {

using namespace ktz::common;

namespace {

/// Texts of the swell potential: its name and the percent swell (ASTM D-1883) it stands for.
struct SwellLevel {
  std::string_view name;
  std::string_view percent_swell;
};
// The order follows the menu numbers, entry 1 being at index 0. The menu in ask_swell_potential
// spells out the same names and percentages itself, so a change has to be made in both places.
constexpr SwellLevel kSwellLevels[3] = {
    {"LOW", "3 - 5"}, {"MEDIUM", "6 - 10"}, {"HIGH", "OVER 10"}};
constexpr std::string_view kMoistureLevels[2] = {"LOW", "HIGH"};

void write(ReportOutput& out, int unit, int blanks, std::string_view text) {
  out.write(unit, Record().blanks(blanks).text(text));
}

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

int ask_swell_potential(Console& c) {
  for (;;) {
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
    c.prompt(" MAKE SELECTION FOR SWELL POTENTIAL < 1 - 3 > ===> ");
    std::optional<std::int32_t> s = c.read_integer();
    // An unreadable answer and a number outside 1 to 3 both bring back the whole menu. The range
    // matters to the caller, which uses the result less 1 as an index into kSwellLevels.
    if (s && *s >= 1 && *s <= 3) return *s;
  }
}

void write_moisture_note(ReportOutput& out, int unit) {
  out.blank_lines(unit, 9);
  write(out, unit, 14, "NOTE:  POTENTIAL FOR MOISTURE FLUCTUATION IS A");
  write(out, unit, 14, "JUDGMENTAL DECISION AND SHOULD CONSIDER PROXIMITY OF");
  write(out, unit, 14, "WATER TABLE,THICKNESS OF SWELLING SOIL AND LIKELY");
  write(out, unit, 14, "VARIATIONS.  PROVISIONS FOR ADEQUATE DRAINAGE IS OF");
  write(out, unit, 14, "IMPORTANCE WHEN DEALING WITH SWELLING SOILS.");
}

int ask_moisture_potential(Console& c) {
  for (;;) {
    c.blank_lines(4);
    c.write(Record().blanks(20).text("SELECT POTENTIAL FOR MOISTURE FLUCTUATION"));
    c.write(Record().blanks(20).repeat('-', 41));
    c.blank_lines(1);
    c.write(Record().blanks(35).text("< 1 >  LOW"));
    c.write(Record().blanks(35).text("< 2 >  HIGH"));
    c.blank_lines(9);
    c.prompt(" MAKE SELECTION FOR MOISTURE POTENTIAL. < 1 - 2 > ===> ");
    std::optional<std::int32_t> m = c.read_integer();
    // Returning only 1 or 2 keeps the caller's index into kMoistureLevels within its two entries.
    if (m && *m >= 1 && *m <= 2) return *m;
  }
}

void write_advice(const SwellingData& d, ReportOutput& out, int unit) {
  out.blank_lines(unit, 2);
  // The field widths here and below equal the longest stored texts: 6 for MEDIUM, 7 for OVER 10
  // and 4 for HIGH. A longer level text needs a wider field.
  out.write(unit, Record()
                      .blanks(16)
                      .text("SUBGRADE TREATMENT FOR A SOIL HAVING A ")
                      .field(d.swell_text.view(), 6));
  out.write(unit, Record()
                      .blanks(16)
                      .text("SWELL POTENTIAL (% SWELL BY ASTM D-1883 : ")
                      .field(d.percent_swell_text.view(), 7)
                      .text(" )"));
  out.write(unit, Record()
                      .blanks(16)
                      .text("AND A ")
                      .field(d.moisture_text.view(), 4)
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

void write_treatment(ReportOutput& out, int unit, int treatment) {
  out.blank_lines(unit, 1);
  // Treatments 2 and 3 share one text and differ in depth alone, 6 against 12 inches; 4 has a text
  // of its own because it also offers burying or replacing the soil.
  switch (treatment) {
    case 1:
      write(out, unit, 13, "COMPACT SOIL ON WET SIDE OF OPTIMUM(+2% TO 3%) TO");
      write(out, unit, 13, "NOT GREATER THAN 90% OF APPROPIATE MAXIMUM DENSITY.");
      break;
    case 2:
      write_lime_treatment(out, unit, 6);
      break;
    case 3:
      write_lime_treatment(out, unit, 12);
      break;
    case 4:
      write(out, unit, 13, "STABILIZE SOIL WITH LIME TO A DEPTH OF AT LEAST 18 IN.");
      write(out, unit, 13, "OR RAISE GRADE TO BURY SWELLING SOIL AT LEAST 18 IN.");
      write(out, unit, 13, "BELOW PAVEMENT SECTION OR REMOVE AND REPLACE WITH NON-");
      write(out, unit, 13, "SWELLING SOIL TO A DEPTH OF AT LEAST 18 IN.  SEE ITEM");
      write(out, unit, 13, "P-155, LIME-TREATED SUBGRADE.");
      break;
    // An unlisted number adds no text, just the blank lines before and after.
    default:
      break;
  }
  out.blank_lines(unit, 2);
}

}  // namespace

void swelling_subgrade_treatment(FlexibleDesignState& s, ReportOutput& out, int first, int last) {
  SwellingData& d = s.swelling;
  Console& c = out.console();
  for_each_destination(first, last, [&](int unit) {
    // The printer gets its heading on a new page ahead of the introduction, while the screen gets
    // it after the questions, right above the advice.
    if (unit == kPrinterUnit) {
      out.page_eject();
      write_heading(out, unit);
    }
    write_introduction(out, unit);
    if (unit == kScreenUnit) {
      d.swell_potential = ask_swell_potential(c);
      d.swell_text = kSwellLevels[d.swell_potential - 1].name;
      d.percent_swell_text = kSwellLevels[d.swell_potential - 1].percent_swell;
    }
    write_moisture_note(out, unit);
    if (unit == kScreenUnit) {
      d.moisture_potential = ask_moisture_potential(c);
      d.moisture_text = kMoistureLevels[d.moisture_potential - 1];
    }
    // Derived again for each destination from the stored codes, so on the screen it has to follow
    // both questions.
    const int treatment = swelling_treatment_number(d.swell_potential, d.moisture_potential);
    if (unit == kScreenUnit) write_heading(out, unit);
    write_advice(d, out, unit);
    write_treatment(out, unit, treatment);
    // Adds space after treatment 4 on the printer only; its text is the longest, five lines
    // against two for each of the others.
    if (treatment == 4 && unit == kPrinterUnit) out.blank_lines(unit, 5);
  });
}

}  // namespace ktz::flexible
