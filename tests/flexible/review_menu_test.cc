/*
 * Drives the review menu with typed answers held in memory and checks both the text it prints and
 * the design state it leaves behind. Each test builds a sample design, adjusts the fields it cares
 * about, and passes it by reference through one or more menu runs, so a later run starts from what
 * the earlier one left. The expected item numbers depend on the subbase count, and labels depend
 * on the frost codes, so changing the sample design changes the expected screens too.
 */
#include "flexible/review_menu.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "common/fatal_error.h"
#include "common/report_output.h"
#include "tests/support/transcript.h"

namespace ktz::flexible {

using namespace ktz::common;
using namespace ktz::test;

namespace {

// Feeds `input` to the menu and returns everything it printed. The answers must match the dialogue
// exactly: too few end in a FatalError, too many are found by the check after the run, and either
// one fails the calling test.
std::string run_menu(FlexibleDesignState& s, const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out;
  Console console(in, out, true);
  try {
    run_review_menu(s, console);
  } catch (const FatalError& e) {
    ADD_FAILURE() << "the menu asked for more answers: " << e.what();
  }
  // peek skips no whitespace, so even an unread blank answer counts as left over.
  EXPECT_TRUE(in.peek() == std::char_traits<char>::eof()) << "answers left over";
  return out.str();
}

// The search resumes one character after each match, so overlapping occurrences count separately.
int count_of(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The line break belongs to the result, so a search for it also proves that nothing follows the
// text on its line.
std::string at(int blanks, const std::string& text) {
  return std::string(static_cast<std::size_t>(blanks), ' ') + text + "\n";
}

/// One mix entry, frost group 2 and three subbases of every kind.
std::unique_ptr<FlexibleDesignState> three_subbase_design() {
  // Held on the heap because the state is too large for a test's stack.
  auto s = std::make_unique<FlexibleDesignState>();
  s->aircraft.aircraft_name(1) = "DUAL 100K";
  s->run.aircraft_count = 1;
  s->mix.mix_count = 1;
  s->mix.mix_aircraft(1) = 1;
  s->mix.design_load(1) = 100000.0f;
  s->mix.annual_departures(1) = 1200.0f;
  s->params.subgrade_frost_code = 2;
  s->params.subgrade_cbr = 6.5f;
  s->params.subbase_count = 3;
  // Code -1 is shown as "F - *". The three subbases cover -1, 0 and a positive code, which decides
  // whether the value below is labelled CBR or FROST INDEX.
  s->params.subbase_frost_code(1) = -1;
  s->params.subbase_cbr(1) = 10.0f;
  s->params.subbase_frost_code(2) = 0;
  s->params.subbase_cbr(2) = 15.0f;
  s->params.subbase_frost_code(3) = 3;
  s->params.subbase_cbr(3) = 3.5f;
  s->params.base_item = 209;
  s->frost.degree_days = 1500.0f;
  s->frost.dry_density = 120.0f;
  s->frost.frost_penetration = 41.23f;
  return s;
}

// Four items come first and each subbase takes two, so three subbases fill 5 to 10 and the base
// type moves to 11.
TEST(FlexibleReviewMenu, NumbersThreeSubbasesFiveToTenAndTheBaseEleven) {
  auto s = three_subbase_design();
  // 12 to 14 lie between the base type and the frost items: the menu comes again.
  std::string screen = run_menu(*s, answers({"12", "13", "14", "0", "19", "18"}));
  const std::string menu =
      std::string(10, '\n') +
      at(12, std::string(17, '*') + " DESIGN  PARAMETERS " + std::string(17, '*')) + "\n" +
      at(12, "<  1 >  AIRCRAFT       DESIGN LOAD   DESIGN DEPARTURES") + "\n" +
      at(20, "DUAL 100K        100000.            1200.") + "\n" +
      at(17, "<  2 >  SUBGRADE FROST CODE      =     F - 2") +
      at(17, "<  3 >  FROST SUPPORT INDEX      =       6.5") +
      at(17, "<  4 >  NUMBER OF SUBBASES       =         3") +
      at(17, "<  5 >  SUBBASE (1) FROST CODE   =     F - *") +
      at(17, "<  6 >  SUBBASE (1) CBR          =      10.0") +
      at(17, "<  7 >  SUBBASE (2) FROST CODE   =     F - 0") +
      at(17, "<  8 >  SUBBASE (2) CBR          =      15.0") +
      at(17, "<  9 >  SUBBASE (3) FROST CODE   =     F - 3") +
      at(17, "< 10 >  SUBBASE (3) FROST INDEX  =       3.5") +
      at(17, "< 11 >  BASE TYPE                =     P-209") +
      at(17, "< 15 >  DEGREE DAYS              =     1500.") +
      at(17, "< 16 >  DRY DENSITY              =    120.00") +
      at(25, "FROST PENETRATION        =     41.23") +
      at(17, "< 17 >  *******     STOP PROGRAM     *******") +
      at(17, "< 18 >  ******  CONTINUE CALCULATIONS  *****") + "\n" +
      "SELECT NUMBER TO CHANGE < 1 - 11, 15 - 18 >  ====> \n";
  // Five refused numbers and the final 18 make six menus. Comparing the whole output also shows
  // that a refusal prints no message of its own.
  EXPECT_EQ(screen, menu + menu + menu + menu + menu + menu);
  EXPECT_EQ(s->run.run_state, RunState::kContinue);
}

TEST(FlexibleReviewMenu, WithoutSubbasesTheBaseTypeIsItemFive) {
  auto s = three_subbase_design();
  s->params.subbase_count = 0;
  s->params.subgrade_frost_code = -1;
  s->params.subgrade_cbr = 7.0f;
  s->params.base_item = 208;
  // 6 is refused; 5 opens the base type dialogue (answer 1).
  std::string screen = run_menu(*s, answers({"6", "5", "1", "17"}));
  EXPECT_EQ(s->params.base_item, 209);
  EXPECT_EQ(s->run.run_state, RunState::kStop);
  EXPECT_EQ(count_of(screen, "SELECT NUMBER TO CHANGE < 1 -  5, 15 - 18 >  ====> "), 3);
  EXPECT_EQ(count_of(screen, at(17, "<  2 >  SUBGRADE FROST CODE      =     F - *")), 3);
  EXPECT_EQ(count_of(screen, at(17, "<  3 >  SUBGRADE CBR             =       7.0")), 3);
  // The third menu already shows the new base type, so the old one appears only twice.
  EXPECT_EQ(count_of(screen, at(17, "<  5 >  BASE TYPE                =     P-208")), 2);
  EXPECT_EQ(count_of(screen, "65% OF FROST PENETRATION"), 0);
  EXPECT_EQ(screen.find("SUBBASE ("), std::string::npos);
}

TEST(FlexibleReviewMenu, SixtyFivePercentLineOnlyForFrostCodeZero) {
  auto s = three_subbase_design();
  s->params.subgrade_frost_code = 0;
  std::string screen = run_menu(*s, answers({"18"}));
  // 0.65 x 41.23 = 26.7995, shown as 26.80.
  EXPECT_NE(screen.find(at(17, "< 16 >  DRY DENSITY              =    120.00") +
                        at(25, "FROST PENETRATION        =     41.23") +
                        at(25, "65% OF FROST PENETRATION =     26.80")),
            std::string::npos);
  EXPECT_NE(screen.find(at(17, "<  3 >  SUBGRADE CBR             =       6.5")), std::string::npos);
}

TEST(FlexibleReviewMenu, ParameterItemsDiscardTheOptionalSections) {
  auto s = three_subbase_design();
  s->params.subgrade_frost_code = -1;
  s->sections.compaction_subgrade_type = 2;
  s->sections.stabilization_type = 1;
  s->sections.swelling_done = 1;
  // Item 8 (the CBR of subbase 2) opens the dialogue of subbase 2 alone.
  run_menu(*s, answers({"8", "22", "18"}));
  EXPECT_FLOAT_EQ(s->params.subbase_cbr(2), 22.0f);
  EXPECT_FLOAT_EQ(s->params.subbase_cbr(1), 10.0f);
  EXPECT_EQ(s->sections.compaction_subgrade_type, 0);
  EXPECT_EQ(s->sections.stabilization_type, 0);
  EXPECT_EQ(s->sections.swelling_done, 0);
  EXPECT_EQ(s->run.destinations.first, kScreenUnit);
  EXPECT_EQ(s->run.destinations.last, kScreenUnit);

  // Continuing without a parameter item keeps them.
  s->sections.swelling_done = 1;
  run_menu(*s, answers({"18"}));
  EXPECT_EQ(s->sections.swelling_done, 1);
}

TEST(FlexibleReviewMenu, FailedFrostLookupStaysInReviewAfterContinue) {
  auto s = three_subbase_design();
  s->run.run_state = RunState::kReview;
  // Continuing replaces the earlier kReview, so the kReview expected after the next run can only
  // come from the failed lookup.
  run_menu(*s, answers({"18"}));
  EXPECT_EQ(s->run.run_state, RunState::kContinue);

  // 5000 degree days lie above the frost table: the failure screen and its pause.
  std::string screen = run_menu(*s, answers({"15", "5000", "", "18"}));
  EXPECT_NE(screen.find("INTERPOLATION ROUTINE FAILURE"), std::string::npos);
  EXPECT_EQ(s->run.run_state, RunState::kReview);
  EXPECT_FLOAT_EQ(s->frost.degree_days, 5000.0f);
  EXPECT_FLOAT_EQ(s->frost.frost_penetration, 0.0f);

  // A good density then computes a depth again; the failure is still remembered.
  run_menu(*s, answers({"15", "1000", "16", "130", "18"}));
  EXPECT_GT(s->frost.frost_penetration, 0.0f);
}

TEST(FlexibleReviewMenu, ItemOneSelectsTheTrafficAgainFromAnEmptyMix) {
  auto s = three_subbase_design();
  // Aircraft 1, its load and departures, then 0 to end the list. Had the old entry been kept, the
  // count would be 2.
  run_menu(*s, answers({"1", "1", "50000", "800", "0", "18"}));
  EXPECT_EQ(s->mix.mix_count, 1);
  EXPECT_FLOAT_EQ(s->mix.design_load(1), 50000.0f);
  EXPECT_FLOAT_EQ(s->mix.annual_departures(1), 800.0f);
}

}  // namespace

}  // namespace ktz::flexible
