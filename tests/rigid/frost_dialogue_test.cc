// The frost question, frost code menu, degree days and density, non-frost base, and the
// frost information screens.
#include "rigid/frost_dialogue.h"

#include <gtest/gtest.h>

#include "common/fixed_format.h"
#include "rigid/rigid_rules.h"
#include "tests/rigid/dialogue_session.h"

namespace ktz::rigid {

using namespace ktz::common;
using namespace ktz::test;

namespace {

// The sessions echo a line break after each answer, so a prompt with no text after it stands as a
// screen line of its own. These strings are compared as whole lines, trailing blank included; a
// changed space makes the counts drop to 0.
const std::string kDegreeDaysPrompt = "INPUT THE NUMBER OF DEGREE DAYS. ==> ";
const std::string kDensityPrompt = "INPUT THE DRY DENSITY OF THE SUB-GRADE (#/CU. FT.) ==> ";
const std::string kDegreeDaysMessage = "THE # OF DEGREE DAYS MUST BE >= 200 AND <= 4500.";
const std::string kDensityMessage = "THE DENSITY MUST BE >= 100 AND <= 150.";
const std::string kCodePrompt = "SELECT FROST CODE. < 0 - 5 > ====> ";
const std::string kBasePrompt = "THICKNESS OF NON-FROST BASE IN INCHES. ====> ";
const std::string kKPrompt = "ENTER THE MODULUS OF SUBGRADE REACTION (K). ====> ";

// Codes 1 to 4 start from a value of their own (50, 35, 25 and 25) and rise with the base, while
// any base under 4 in gives the 4 in result: code 1 yields 50.00 at both 0 and 4 in, and code 2
// yields 35.00 at 3 in. Code 0 hands back the third argument, here 123, whatever the base.
TEST(FrostIndexOfReaction, FollowsTheBaseWithFourInchesAtLeast) {
  struct Case {
    int code;
    float base;
    const char* f6_2;
  };
  const Case cases[] = {
      {1, 0.0f, " 50.00"}, {1, 4.0f, " 50.00"},  {1, 6.0f, " 71.82"},
      {2, 3.0f, " 35.00"}, {2, 10.0f, " 83.00"}, {3, 0.0f, " 25.00"},
      {4, 0.0f, " 25.00"}, {4, 8.0f, " 48.53"},  {0, 12.0f, "123.00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fixed_field(frost_index_of_reaction(c.code, c.base, 123.0f), 6, 2), c.f6_2)
        << "code " << c.code << ", base " << c.base;
  }
  // With 0 as the third argument code 1 still gives the 71.82 of the table above, so the passed k
  // has no part in the result for that code.
  EXPECT_FLOAT_EQ(frost_index_of_reaction(1, 6.0f, 0.0f), 71.818f);
}

// The last argument of the dialogue chooses between asking for the base (1) and silently working
// out k again from the base already in the state (0).
TEST(NonfrostBase, AskedOrRecomputedAndNeverNegative) {
  auto s = state_with(kSevenAircraft);
  s->params.frost_code = 1;
  // The two refusals differ. The unreadable "x" brings back the whole screen, while "-2" gives a
  // message and repeats just the prompt. That makes three prompts but two showings of the 4 inch
  // advice.
  DialogueSession d(answers({"x", "-2", "6"}));
  run_nonfrost_base_dialogue(*s, d.console, 1);
  EXPECT_EQ(s->params.nonfrost_base_thickness, 6.0f);
  EXPECT_FLOAT_EQ(s->params.subgrade_k, 71.818f);
  EXPECT_EQ(d.count(kBasePrompt), 3);
  EXPECT_EQ(d.count("                   IN MOST AREAS A 4 INCH FREE-DRAINING MATERIAL"), 2);
  EXPECT_TRUE(d.has_lines(
      {kBasePrompt, "", "THE NON-FROST BASE THICKNESS MAY NOT BE NEGATIVE.", kBasePrompt}));

  // A base thinner than 4 in keeps its value but counts as 4 in.
  s->params.nonfrost_base_thickness = 2.0f;
  s->params.frost_code = 3;
  // This session has no input at all, so the recompute must manage without an answer, and its
  // screen has to stay empty.
  DialogueSession quiet("");
  run_nonfrost_base_dialogue(*s, quiet.console, 0);
  EXPECT_EQ(quiet.screen(), "");
  EXPECT_EQ(s->params.nonfrost_base_thickness, 2.0f);
  EXPECT_FLOAT_EQ(s->params.subgrade_k, 25.0f);

  // Under code 0 the subgrade k is the user's own figure. The recompute must leave the 180 as it
  // is and not replace it with a value drawn from the base.
  s->params.frost_code = 0;
  s->params.subgrade_k = 180.0f;
  run_nonfrost_base_dialogue(*s, quiet.console, 0);
  EXPECT_EQ(s->params.subgrade_k, 180.0f);
}

// Each limit is tried from just outside and then exactly on it. In the first session 199.9 and
// 4500.1 are refused before 200 is taken, and 99.9 and 150.5 before 150; the second session takes
// the opposite ends, 4500 and 100.
TEST(DegreeDaysAndDensity, LimitsAreInclusive) {
  auto s = state_with(kSevenAircraft);
  DialogueSession d(answers({"199.9", "4500.1", "200", "99.9", "150.5", "150"}));
  ask_degree_days_and_density(*s, d.console, FrostInputs::kBoth);
  EXPECT_EQ(s->frost.degree_days, 200.0f);
  EXPECT_EQ(s->frost.dry_density, 150.0f);
  EXPECT_EQ(d.count(kDegreeDaysMessage), 2);
  EXPECT_EQ(d.count(kDensityMessage), 2);
  EXPECT_TRUE(d.has_lines({kDegreeDaysPrompt, "", kDegreeDaysMessage, "", kDegreeDaysPrompt}));
  EXPECT_TRUE(d.has_lines({kDensityPrompt, "", kDensityMessage, "", kDensityPrompt}));
  // A value out of range repeats its own prompt and not the screen around it, so this note appears
  // once in spite of four refusals.
  EXPECT_EQ(d.count("                   NOTE: THE DEPTH OF FROST PENETRATION IS "), 1);
  // The penetration is looked up before the call returns, without a further step by the caller;
  // the ready flag is set along with it.
  EXPECT_GT(s->frost.frost_penetration, 0.0f);
  EXPECT_EQ(s->frost.frost_table_ready, 1);

  // The state is the one the first session filled, so 4500 and 100 must overwrite the 200 and 150
  // stored there.
  DialogueSession upper(answers({"4500", "100"}));
  ask_degree_days_and_density(*s, upper.console, FrostInputs::kBoth);
  EXPECT_EQ(s->frost.degree_days, 4500.0f);
  EXPECT_EQ(s->frost.dry_density, 100.0f);
  EXPECT_EQ(upper.count(kDegreeDaysMessage) + upper.count(kDensityMessage), 0);
}

TEST(DegreeDaysAndDensity, UnreadableAnswerStartsTheScreenAgain) {
  auto s = state_with(kSevenAircraft);
  // "dense" is typed at the density prompt, yet the dialogue goes back to the degree days. The
  // 1000 already accepted is asked for again and gives way to 1200.
  DialogueSession d(answers({"1000", "dense", "1200", "120"}));
  ask_degree_days_and_density(*s, d.console, FrostInputs::kBoth);
  EXPECT_EQ(d.count(kDegreeDaysPrompt), 2);
  EXPECT_EQ(d.count("                   NOTE: THE DEPTH OF FROST PENETRATION IS "), 2);
  EXPECT_EQ(s->frost.degree_days, 1200.0f);
  EXPECT_EQ(s->frost.dry_density, 120.0f);
}

TEST(DegreeDaysAndDensity, OneValueOnlyAndAFailedLookup) {
  auto s = state_with(kSevenAircraft);
  // The 7.0 is a marker: it tells a penetration left untouched by a failed lookup from one that a
  // successful lookup has replaced.
  s->frost.frost_penetration = 7.0f;
  // Dry density alone while no degree days were ever entered: the lookup fails.
  DialogueSession d(answers({"120", ""}));
  ask_degree_days_and_density(*s, d.console, FrostInputs::kDryDensity);
  EXPECT_EQ(d.count(kDegreeDaysPrompt), 0);
  EXPECT_EQ(d.count("                   INTERPOLATION ROUTINE FAILURE"), 1);
  EXPECT_EQ(s->frost.frost_penetration, 7.0f);

  // Density is not asked here, so the lookup has to work with the density already in the state.
  // The marker disappearing shows that it succeeded this time.
  DialogueSession dd(answers({"1500"}));
  ask_degree_days_and_density(*s, dd.console, FrostInputs::kDegreeDays);
  EXPECT_EQ(dd.count(kDensityPrompt), 0);
  EXPECT_EQ(s->frost.degree_days, 1500.0f);
  EXPECT_NE(s->frost.frost_penetration, 7.0f);
}

// "0" and "3" lie just outside the choices and "yes" is no number. The question is shown once for
// each of the four answers, the last of which is accepted.
TEST(RigidFrostQuestion, AskedUntilOneOrTwo) {
  auto s = state_with(kSevenAircraft);
  DialogueSession d(answers({"0", "3", "yes", "2"}));
  ask_frost_considered(*s, d.console);
  EXPECT_EQ(s->frost_choice.frost_considered, 2);
  EXPECT_EQ(d.count("                          IS FROST TO BE CONSIDERED?"), 4);
}

TEST(FrostCode, CodeFiveShowsTheFrostGroupsThenTheMenu) {
  auto s = state_with(kSevenAircraft);
  // With the parameters marked as reviewed and the frost code review at 0, the dialogue ends after
  // the code. Without this it would go on to ask for degree days and density, for which no answers
  // are supplied.
  s->review.parameters_reviewed = 1;
  s->review.review_frost_code = 0;
  // The empty answer leaves the frost group table. The prompt count of 5 comes from the answers 5,
  // 6, -1, x and 3.
  DialogueSession d(answers({"5", "", "6", "-1", "x", "3"}));
  run_frost_code_dialogue(*s, d.console);
  EXPECT_EQ(s->params.frost_code, 3);
  // A code from 1 to 4 implies that frost is considered, so the choice is set to 1 here although
  // the frost question was not asked.
  EXPECT_EQ(s->frost_choice.frost_considered, 1);
  EXPECT_EQ(d.count(kCodePrompt), 5);
  EXPECT_EQ(d.count(kDegreeDaysPrompt), 0);  // reviewed once: only the code
  EXPECT_TRUE(d.has_lines({
      kCodePrompt,
      "",
      "",
      "                             SOIL FROST GROUPS",
      "",
      "FROST    KIND OF SOIL        % FINER THAN   SOIL  CLASSIFICATION",
      "GROUP                         0.02 MM BY",
      "                                WEIGHT",
      "",
      "FG-1   GRAVELLY SOILS          3 - 10      GW, GP, GW-GM, GP-GM",
      "",
      "FG-2   GRAVELLY SOILS         10 - 20      GM, GW-GM, GP-GM",
      "         SANDS                  3 - 15      SW, SP, SM, SW-SM",
      "                                             SP-SM",
      "",
      "FG-3   GRAVELLY SOILS         OVER 20      GM, GC",
      "       SANDS, EXCEPT VERY     OVER 15      SM, SC",
      "       FINE SILTY SANDS",
      "       CLAYS, PI ABOVE 12        -         CL, CH",
      "",
      "FG-4   VERY FINE SILTY SANDS, OVER 15      SM",
      "       ALL SILTS                 -         ML, MH",
      "       CLAYS PI 12 OR LESS       -         CL, CL-ML",
      "       VARVED CLAYS & OTHER      -         CL, CH, ML, SM",
      "       FINE GRAINED BANDED",
      "        SEDIMENTS",
      "",
      "Press < ENTER > to return to menu",
  }));
}

TEST(FrostCode, MenuLayout) {
  auto s = state_with(kSevenAircraft);
  s->review.parameters_reviewed = 1;
  DialogueSession d(answers({"2"}));
  run_frost_code_dialogue(*s, d.console);
  auto lines = d.lines();
  // The size is asserted, not just expected, because the fixed index and the iterator offset below
  // would run past the end of a shorter screen. The 34 lines are 20 of heading and notes followed
  // by the 14 of the menu.
  ASSERT_EQ(lines.size(), 34u);
  EXPECT_EQ(lines[10], "     NOTE: IN AREAS WHERE FROST IS A CONSIDERATION, FIRST COMPUTE");
  const std::vector<std::string> menu(lines.begin() + 20, lines.end());
  EXPECT_EQ(menu,
            (std::vector<std::string>{
                "",
                "",
                "                   < 0 >   COMPUTES - DEPTH OF FROST",
                "                                    - PAVEMENT SECTION NOT CONSIDERING FROST",
                "                   < 1 >   SUBGRADES CLASSED AS FG-1 SOILS",
                "                   < 2 >   SUBGRADES CLASSED AS FG-2 SOILS",
                "                   < 3 >   SUBGRADES CLASSED AS FG-3 SOILS",
                "                   < 4 >   SUBGRADES CLASSED AS FG-4 SOILS",
                "                   < 5 >   PROVIDE DESCRIPTION OF FROST CODES",
                "",
                "                   NOTE: SELECTIONS 1-4 COMPUTE THE SECTION",
                "                   BASED ON WEAKENED SUBGRADE CONDITION",
                "",
                kCodePrompt,
            }));
}

TEST(FrostCode, FirstPassAsksDegreeDaysDensityAndKOrTheBase) {
  // Code 0: degree days, density, then the subgrade k (no granular base here).
  auto s = state_with(kSevenAircraft);
  // The 600 typed for k is above the ceiling and is stored as 500 without a second prompt, which
  // is why the k prompt is still the last line on the screen.
  DialogueSession zero(answers({"0", "1000", "120", "600"}));
  run_frost_code_dialogue(*s, zero.console);
  EXPECT_EQ(s->params.frost_code, 0);
  EXPECT_EQ(s->frost_choice.frost_considered, 0);  // left to the frost question
  EXPECT_EQ(s->params.subgrade_k, 500.0f);
  EXPECT_EQ(zero.lines().back(), kKPrompt);

  // Code 1: degree days, density, then the non-frost base.
  auto f = state_with(kSevenAircraft);
  // Here the fourth answer is a base thickness and not a k. The 6 in base under code 1 gives
  // 71.818, the same figure as in the table of the first test.
  DialogueSession one(answers({"1", "1000", "120", "6"}));
  run_frost_code_dialogue(*f, one.console);
  EXPECT_EQ(f->params.frost_code, 1);
  EXPECT_EQ(f->frost_choice.frost_considered, 1);
  EXPECT_FLOAT_EQ(f->params.subgrade_k, 71.818f);
  EXPECT_EQ(one.lines().back(), kBasePrompt);
}

TEST(FrostPenetrationScreen, TotalAndSixtyFivePercent) {
  auto s = state_with(kSevenAircraft);
  s->frost.frost_penetration = 40.0f;
  DialogueSession d(answers({""}));
  show_frost_penetration_screen(*s, d.console);
  // The whole screen is compared, so the blank lines count too: 12 above the two results and 13
  // below them, then the pause. The second result is 0.65 * 40 = 26.
  std::vector<std::string> expected(12, "");
  expected.push_back("                    TOTAL FROST PENETRATION  =    40.0000");
  expected.push_back("                    65% OF FROST PENETRATION =    26.0000");
  expected.insert(expected.end(), 13, "");
  expected.push_back("Press < ENTER > to continue. ");
  EXPECT_EQ(d.lines(), expected);
}

TEST(FrostDesignNotes, TwoScreensEachWithItsPause) {
  // Two pauses use up the two empty answers. The third answer is a guard: a further pause would
  // read it and raise the prompt count above 2.
  DialogueSession d(answers({"", "", "NOT READ"}));
  show_frost_design_notes(d.console);
  auto lines = d.lines();
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 7),
            (std::vector<std::string>{
                "", "", "", "", "", "                 NOTES FOR DESIGN OF PAVEMENTS IN FROST AREAS",
                ""}));
  EXPECT_EQ(lines[7], "     (1) Designs may be based on :");
  EXPECT_EQ(d.count("Press <ENTER> to continue. "), 2);
  EXPECT_TRUE(d.has_lines({"Press <ENTER> to continue. ", "", "", "", "", "",
                           "     (2) For complete protection, the total thickness of the"}));
  EXPECT_EQ(lines.back(), "Press <ENTER> to continue. ");
  EXPECT_EQ(lines[lines.size() - 2], "");
  // No line may pass 79 columns.
  for (const std::string& line : lines) EXPECT_LE(line.size(), 79u) << line;
}

}  // namespace

}  // namespace ktz::rigid
