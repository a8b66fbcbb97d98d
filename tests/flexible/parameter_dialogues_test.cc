/*
 * Runs the parameter dialogues one at a time on typed answers and checks both what they store in
 * the design state and what they print. Each test creates its own FlexibleDesignState, passes the
 * answers through run_dialogue and then reads the stored codes and CBR values. Counts of prompts
 * and headings show how far a dialogue goes back after a bad answer: to the whole screen, to an
 * earlier question or just to the prompt. The subbase dialogues depend on the subgrade frost code,
 * so their tests set that field first.
 */
#include "flexible/parameter_dialogues.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "common/fatal_error.h"
#include "tests/support/dialogue_run.h"
#include "tests/support/transcript.h"

namespace ktz::flexible {

using namespace ktz::common;
using namespace ktz::test;

namespace {

TEST(SubgradeParameters, FrostNotConsideredAsksTheCbrAndRefusesZeroOrLess) {
  auto s = std::make_unique<FlexibleDesignState>();
  std::string screen = run_dialogue(answers({"2", "X", "0", "-3", "6.5"}),
                                    [&](Console& c) { run_subgrade_parameters(*s, c); });
  // -1 means frost is not considered. Frost code 0 is a different case: it also asks a CBR, but
  // takes degree days and dry density first.
  EXPECT_EQ(s->params.subgrade_frost_code, -1);
  EXPECT_FLOAT_EQ(s->params.subgrade_cbr, 6.5f);
  EXPECT_EQ(count_of(screen, "THE CBR MUST BE GREATER THAN 0.\n"), 2);
  // An unreadable CBR shows the whole screen again; a refused one only the prompt.
  EXPECT_EQ(count_of(screen, "THICKNESS REQUIRED FOR A 20 CBR SUBGRADE."), 2);
  EXPECT_EQ(count_of(screen, "ENTER CBR FOR SUBGRADE ====> \n"), 4);
  // The refusal stands on the line right under the answer.
  EXPECT_EQ(count_of(screen, "====> \nTHE CBR MUST BE GREATER THAN 0.\nENTER CBR FOR SUBGRADE"), 2);
  EXPECT_EQ(screen.find("SUBGRADE FROST CODE"), std::string::npos);
}

// With a frost group the support index goes into subgrade_cbr, so the frost code tells which of
// the two that field holds. Groups 3 and 4 share the index 3.5.
TEST(SubgradeParameters, FrostGroupTakesItsSupportIndexWithoutACbr) {
  const struct {
    const char* code;
    float index;
  } cases[] = {{"1", 9.0f}, {"2", 6.5f}, {"3", 3.5f}, {"4", 3.5f}};
  for (const auto& c : cases) {
    auto s = std::make_unique<FlexibleDesignState>();
    // Code 5 shows the frost groups table (with its pause), then the menu again.
    std::string screen = run_dialogue(answers({"1", "9", "5", "", c.code}),
                                      [&](Console& con) { run_subgrade_parameters(*s, con); });
    EXPECT_EQ(s->params.subgrade_frost_code, std::stoi(c.code));
    EXPECT_FLOAT_EQ(s->params.subgrade_cbr, c.index);
    EXPECT_EQ(screen.find("ENTER CBR"), std::string::npos);
    // The menu appears before 9, before 5 and before the final code; the empty answer just ends
    // the pause of the table.
    EXPECT_EQ(count_of(screen, "                                 SUBGRADE FROST CODE\n"), 3);
    EXPECT_EQ(count_of(screen, "SOIL FROST GROUPS"), 1);
  }
}

TEST(SubgradeParameters, FrostCodeZeroAsksDegreeDaysDensityAndCbr) {
  auto s = std::make_unique<FlexibleDesignState>();
  run_dialogue(answers({"1", "0", "1500", "120", "8"}),
               [&](Console& c) { run_subgrade_parameters(*s, c); });
  EXPECT_EQ(s->params.subgrade_frost_code, 0);
  EXPECT_FLOAT_EQ(s->params.subgrade_cbr, 8.0f);
  EXPECT_FLOAT_EQ(s->frost.degree_days, 1500.0f);
  EXPECT_FLOAT_EQ(s->frost.dry_density, 120.0f);
  // No answer gives the penetration; it has to be worked out from the degree days and the density.
  EXPECT_GT(s->frost.frost_penetration, 0.0f);
  EXPECT_EQ(s->run.run_state, RunState::kContinue);
}

TEST(SubbaseCount, OnlyAChangedCountOtherThanZeroAsksTheSubbases) {
  auto s = std::make_unique<FlexibleDesignState>();
  // Without frost on the subgrade each subbase takes one answer, its CBR, so the scripts below
  // hold just a count and CBR values.
  s->params.subgrade_frost_code = -1;
  s->params.subbase_count = 0;
  // 0 to 2 asks both; 4 and a letter are refused.
  run_dialogue(answers({"4", "A", "2", "10", "15"}),
               [&](Console& c) { run_subbase_count_dialogue(*s, c); });
  EXPECT_EQ(s->params.subbase_count, 2);
  EXPECT_FLOAT_EQ(s->params.subbase_cbr(1), 10.0f);
  EXPECT_FLOAT_EQ(s->params.subbase_cbr(2), 15.0f);
  // With the frost question skipped the code is 0, not the -1 that answering 2 to that question
  // stores.
  EXPECT_EQ(s->params.subbase_frost_code(1), 0);
  // 2 to 2 asks nothing.
  run_dialogue(answers({"2"}), [&](Console& c) { run_subbase_count_dialogue(*s, c); });
  // 2 to 3 asks every subbase again.
  run_dialogue(answers({"3", "11", "16", "30"}),
               [&](Console& c) { run_subbase_count_dialogue(*s, c); });
  EXPECT_FLOAT_EQ(s->params.subbase_cbr(1), 11.0f);
  EXPECT_FLOAT_EQ(s->params.subbase_cbr(3), 30.0f);
  // 3 to 0 asks nothing.
  run_dialogue(answers({"0"}), [&](Console& c) { run_subbase_count_dialogue(*s, c); });
  EXPECT_EQ(s->params.subbase_count, 0);
}

TEST(SubbaseDialogue, FrostQuestionOnlyWhenTheSubgradeHasAFrostGroup) {
  auto s = std::make_unique<FlexibleDesignState>();
  s->params.subgrade_frost_code = 2;
  // Subbase 1: frost not considered, then a CBR of 0 refused. Subbase 2: frost considered,
  // an unreadable code (back to the frost question), code 7 refused, then FG-1.
  std::string screen = run_dialogue(answers({"2", "0", "12", "1", "Z", "1", "7", "1"}),
                                    [&](Console& c) { run_subbase_dialogue(*s, c, 1, 2); });
  EXPECT_EQ(s->params.subbase_frost_code(1), -1);
  EXPECT_FLOAT_EQ(s->params.subbase_cbr(1), 12.0f);
  EXPECT_EQ(s->params.subbase_frost_code(2), 1);
  EXPECT_FLOAT_EQ(s->params.subbase_cbr(2), 9.0f);
  // Subbase 1 asks the frost question once and subbase 2 twice, because Z leads back to it. The
  // code prompt comes for Z, 7 and 1.
  EXPECT_EQ(count_of(screen, "IS FROST TO BE CONSIDERED?"), 3);
  EXPECT_EQ(count_of(screen, "SELECT FROST CODE FOR SUBBASE (2)  < 0 - 4 > ====> "), 3);
  EXPECT_EQ(count_of(screen, "ENTER CBR FOR SUBBASE (1) ====> "), 2);
  // Two frost questions and three code prompts of subbase 2 make five headings, so the refused 7
  // brings the heading back too.
  EXPECT_EQ(count_of(screen, "                                  SUBBASE #2\n"), 5);

  // Frost code 0 of a subbase asks its CBR.
  run_dialogue(answers({"1", "0", "25"}), [&](Console& c) { run_subbase_dialogue(*s, c, 3, 3); });
  EXPECT_EQ(s->params.subbase_frost_code(3), 0);
  EXPECT_FLOAT_EQ(s->params.subbase_cbr(3), 25.0f);
}

TEST(SubbaseDialogue, UnreadableAndRefusedCbrAskOnlyThePromptAgain) {
  auto s = std::make_unique<FlexibleDesignState>();
  s->params.subgrade_frost_code = -1;
  std::string screen = run_dialogue(answers({"X", "0", "14"}),
                                    [&](Console& c) { run_subbase_dialogue(*s, c, 1, 1); });
  EXPECT_FLOAT_EQ(s->params.subbase_cbr(1), 14.0f);
  // The whole screen is compared, so the 24 line breaks may come just once. X repeats the prompt
  // silently, while 0 puts the refusal line before it. The subgrade dialogue differs: it redraws
  // its screen after an unreadable CBR.
  EXPECT_EQ(screen, std::string(24, '\n') +
                        "ENTER CBR FOR SUBBASE (1) ====> \n"
                        "ENTER CBR FOR SUBBASE (1) ====> \n"
                        "THE CBR MUST BE GREATER THAN 0.\n"
                        "ENTER CBR FOR SUBBASE (1) ====> \n");
}

TEST(BaseCourse, OneIsP209AndTwoIsP208) {
  auto s = std::make_unique<FlexibleDesignState>();
  std::string screen =
      run_dialogue(answers({"3", "2"}), [&](Console& c) { run_base_course_dialogue(*s, c); });
  // The answer is a menu number, while base_item holds the item number itself. The refused 3
  // accounts for the second prompt.
  EXPECT_EQ(s->params.base_item, 208);
  EXPECT_EQ(count_of(screen, " ENTER BASE TYPE < 1 OR 2 > ====> \n"), 2);
  run_dialogue(answers({"1"}), [&](Console& c) { run_base_course_dialogue(*s, c); });
  EXPECT_EQ(s->params.base_item, 209);
}

}  // namespace

}  // namespace ktz::flexible
