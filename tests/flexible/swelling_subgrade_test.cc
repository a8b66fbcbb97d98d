// Swelling subgrades: swell and moisture potentials asked on the screen, the treatment
// they select, and the copies for the disk file and the printer.
#include "flexible/swelling_subgrade.h"

#include <gtest/gtest.h>

#include "tests/flexible/section_session.h"

namespace ktz::flexible {

using namespace ktz::common;
using namespace ktz::test;

namespace {

TEST(SwellingTreatmentNumber, CombinesSwellAndMoisturePotentials) {
  // The number is swell + moisture - 1, so medium swell with high moisture and high swell with low
  // moisture share treatment 3: 2 + 2 - 1 = 3 + 1 - 1.
  const int expected[3][2] = {{1, 2}, {2, 3}, {3, 4}};
  for (int swell = 1; swell <= 3; ++swell) {
    for (int moisture = 1; moisture <= 2; ++moisture) {
      EXPECT_EQ(swelling_treatment_number(swell, moisture), expected[swell - 1][moisture - 1]);
    }
  }
}

// On the screen this heading comes after the questions, just before the advice. The printer page
// starts with it, and the disk file does not get it.
const std::vector<std::string> kHeading = joined(
    {empty_lines(10),
     {blanks(20) + "S W E L L I N G   S U B G R A D E S", blanks(20) + std::string(35, '-')}});

const std::vector<std::string> kIntroduction =
    joined({empty_lines(7),
            {blanks(15) + "TO IDENTIFY SWELLING SOILS PAST EXPERIENCE OR THE",
             blanks(15) + "SWELL AS MEASURED IN ASTM D-1883, BEARING RATIO OF",
             blanks(15) + "LABORATORY-COMPACTED SOILS, IS RECOMMENDED.", "",
             blanks(10) + std::string(60, '-')}});

// The prompt is part of this block, so each rejected answer must bring back the empty lines and
// the menu as well as the prompt.
const std::vector<std::string> kSwellQuestion =
    joined({empty_lines(2),
            {blanks(20) + "   SELECT DEGREE OF SWELL POTENTIAL."},
            empty_lines(2),
            {blanks(20) + "   SWELL POTENTIAL     PERCENT SWELL",
             blanks(20) + "     EXPERIENCE         ASTM D-1883", blanks(20) + std::string(39, '-'),
             "", blanks(20) + "< 1 >  LOW                3 - 5",
             blanks(20) + "< 2 >  MEDIUM             6 - 10",
             blanks(20) + "< 3 >  HIGH               OVER 10"},
            empty_lines(5),
            {" MAKE SELECTION FOR SWELL POTENTIAL < 1 - 3 > ===> "}});

// Kept apart from the question because it is shown once however often the moisture menu repeats,
// and because the report prints it without the menu.
const std::vector<std::string> kMoistureNote =
    joined({empty_lines(9),
            {blanks(14) + "NOTE:  POTENTIAL FOR MOISTURE FLUCTUATION IS A",
             blanks(14) + "JUDGMENTAL DECISION AND SHOULD CONSIDER PROXIMITY OF",
             blanks(14) + "WATER TABLE,THICKNESS OF SWELLING SOIL AND LIKELY",
             blanks(14) + "VARIATIONS.  PROVISIONS FOR ADEQUATE DRAINAGE IS OF",
             blanks(14) + "IMPORTANCE WHEN DEALING WITH SWELLING SOILS."}});

const std::vector<std::string> kMoistureQuestion = joined(
    {empty_lines(4),
     {blanks(20) + "SELECT POTENTIAL FOR MOISTURE FLUCTUATION", blanks(20) + std::string(41, '-'),
      "", blanks(35) + "< 1 >  LOW", blanks(35) + "< 2 >  HIGH"},
     empty_lines(9),
     {" MAKE SELECTION FOR MOISTURE POTENTIAL. < 1 - 2 > ===> "}});

// Builds the advice in record form for both screen and report. Callers pad the texts to fixed
// widths of 6 for swell, 7 for percent and 4 for moisture, as in "HIGH  ", "6 - 10 " and "LOW ";
// without those blanks the comparison of whole lines fails.
std::vector<std::string> advice(const std::string& swell, const std::string& percent,
                                const std::string& moisture,
                                const std::vector<std::string>& treatment) {
  std::vector<std::string> indented;
  // The treatment is indented by 13 in the record, which becomes 12 on the screen once the leading
  // column is gone.
  for (const std::string& t : treatment) indented.push_back(blanks(13) + t);
  return joined({empty_lines(2),
                 {blanks(16) + "SUBGRADE TREATMENT FOR A SOIL HAVING A " + swell,
                  blanks(16) + "SWELL POTENTIAL (% SWELL BY ASTM D-1883 : " + percent + " )",
                  blanks(16) + "AND A " + moisture + " POTENTIAL FOR MOISTURE FLUCTUATION",
                  blanks(10) + std::string(60, '-'), "", ""},
                 indented,
                 empty_lines(2)});
}

const std::vector<std::string> kDeepTreatment = {
    "STABILIZE SOIL WITH LIME TO A DEPTH OF AT LEAST 18 IN.",
    "OR RAISE GRADE TO BURY SWELLING SOIL AT LEAST 18 IN.",
    "BELOW PAVEMENT SECTION OR REMOVE AND REPLACE WITH NON-",
    "SWELLING SOIL TO A DEPTH OF AT LEAST 18 IN.  SEE ITEM", "P-155, LIME-TREATED SUBGRADE."};

TEST(SwellingSubgradeTreatment, ScreenAsksBothPotentialsAndShowsTheHeadingBeforeTheAdvice) {
  // Out-of-range and unreadable answers show their menu again.
  SectionSession session(answers({"4", "X", "2", "0", "1"}));
  // 4 and X are refused and 2 is taken, so the swell menu appears three times. 0 is refused and 1
  // is taken, so the moisture menu appears twice. Introduction and note are not repeated with
  // them.
  auto s = fresh_state();
  session.run([&] { run_swelling_subgrade_treatment(*s, session.out); });
  EXPECT_EQ(s->swelling.swell_potential, 2);
  EXPECT_EQ(s->swelling.moisture_potential, 1);
  const std::vector<std::string> expected =
      shown(joined({kIntroduction, kSwellQuestion, kSwellQuestion, kSwellQuestion, kMoistureNote,
                    kMoistureQuestion, kMoistureQuestion, kHeading,
                    advice("MEDIUM", "6 - 10 ", "LOW ",
                           {"STABILIZE SOIL WITH LIME TO A DEPTH OF AT LEAST  6 IN.",
                            "SEE ITEM P-155, LIME-TREATED SUBGRADE."})}));
  // Compares the whole screen and not an excerpt, so a stray line, a missing blank or a pause
  // prompt at the end would fail. The depth is printed two wide, hence the double blank before 6.
  EXPECT_EQ(session.screen_lines(), expected);
}

TEST(SwellingSubgradeTreatment, TreatmentsFollowThePotentials) {
  // Holds the opening lines of each treatment, which need not be its full text. The four pairs
  // lead to treatments 1, 2, 3 and 4 in this order.
  const struct {
    const char* swell;
    const char* moisture;
    std::vector<std::string> first_lines;
  } cases[] = {
      {"1",
       "1",
       {"COMPACT SOIL ON WET SIDE OF OPTIMUM(+2% TO 3%) TO",
        "NOT GREATER THAN 90% OF APPROPIATE MAXIMUM DENSITY."}},
      {"1", "2", {"STABILIZE SOIL WITH LIME TO A DEPTH OF AT LEAST  6 IN."}},
      {"3",
       "1",
       {"STABILIZE SOIL WITH LIME TO A DEPTH OF AT LEAST 12 IN.",
        "SEE ITEM P-155, LIME-TREATED SUBGRADE."}},
      {"3", "2", kDeepTreatment},
  };
  for (const auto& c : cases) {
    // A new session and state for each case keep the screen text and stored potentials of one case
    // out of the next.
    SectionSession session(answers({c.swell, c.moisture}));
    auto s = fresh_state();
    session.run([&] { run_swelling_subgrade_treatment(*s, session.out); });
    // This local list hides the helper shown(), so the lines are built directly in screen form,
    // with 12 blanks where the record has 13.
    std::vector<std::string> shown;
    for (const std::string& l : c.first_lines) shown.push_back(blanks(12) + l);
    EXPECT_GE(find_lines(session.screen_lines(), shown), 0) << c.swell << " " << c.moisture;
  }
}

TEST(SwellingSubgradeTreatment, ReportRepeatsTheAdviceWithoutHeadingOnDiskAndOnANewPrinterPage) {
  SectionSession session;
  // Swell 3 with moisture 2 gives 3 + 2 - 1 = 4, the treatment with the 18 inch lime depth. The
  // advice is a value of its own, so the report needs neither a dialogue nor a design state.
  const SwellingAdvice high = swelling_advice(3, 2);
  EXPECT_EQ(high.treatment, 4);
  EXPECT_EQ(high.lime_depth, 18);
  session.open_reports();
  session.run([&] { write_swelling_advice(high, session.out, {kDiskUnit, kPrinterUnit}); });
  const std::vector<std::string> result = advice("HIGH  ", "OVER 10", "HIGH", kDeepTreatment);
  // The menus are left out: the report keeps the introduction and the note, then goes straight to
  // the result.
  EXPECT_EQ(session.disk(), joined({kIntroduction, kMoistureNote, result}));
  // The deepest treatment leaves five more lines on the printer page.
  EXPECT_EQ(
      session.printer(),
      "\f\n" + printed(joined({kHeading, kIntroduction, kMoistureNote, result, empty_lines(5)})));
  // The range runs from disk to printer, so nothing may appear on the screen, not even a pause.
  EXPECT_EQ(session.screen(), "");
}

}  // namespace

}  // namespace ktz::flexible
