/*
 * Plays scripted answers into the frost question, the frost information screens and the frost
 * inputs, then checks the screen text and the stored values. An answer list needs one entry for
 * each prompt, pauses included, in the order in which they appear. After the inputs, degree days
 * and density feed a table lookup that sets the frost penetration and the run state: kContinue
 * when a value is found, kReview when not. The state outlives a single dialogue, so one test runs
 * two in a row on the same state.
 */
#include "flexible/frost_dialogue.h"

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

TEST(FlexibleFrostQuestion, OnlyOneOrTwoIsAnAnswer) {
  int answer = 0;
  // One number too high, one word and one number too low come before the valid 2.
  std::string screen = run_dialogue(answers({"3", "yes", "0", "2"}),
                                    [&](Console& c) { answer = ask_frost_question(c); });
  EXPECT_EQ(answer, 2);
  std::string question(7, '\n');
  question += line_at(26, "IS FROST TO BE CONSIDERED?");
  question += "\n\n";
  question += line_at(36, "(1) YES");
  question += line_at(36, "(2) NO");
  question += std::string(10, '\n');
  question += "ENTER YOUR ANSWER. < 1 OR 2 > ====> \n";
  // Four answers give four full screens with no error text between them, since a rejected answer
  // simply shows the question again.
  EXPECT_EQ(screen, question + question + question + question);
}

TEST(FrostScreens, CodeMenuGroupsTableAndNotesKeepTheirLayout) {
  // The empty input shows that this menu only prints and leaves reading the choice to its caller.
  std::string menu = run_dialogue("", [](Console& c) { show_frost_code_menu(c); });
  std::vector<std::string> lines = lines_of(menu);
  ASSERT_EQ(lines.size(), 19u);
  EXPECT_EQ(lines[3], std::string(19, ' ') + "FIRST COMPUTE DEPTH OF FROST PENETRATION AND ");
  EXPECT_EQ(lines[9], std::string(30, ' ') + "PAVEMENT SECTION NOT CONSIDERING FROST");
  EXPECT_EQ(lines[18], std::string(25, ' ') + "WEAKENED SUBGRADE CONDITION");

  // The pause accepts any text, not just an empty line.
  std::string groups =
      run_dialogue(answers({"anything"}), [](Console& c) { show_soil_frost_groups(c); });
  // The leading line break ties the match to the start of a line, so exactly 52 blanks are
  // required.
  EXPECT_NE(groups.find(std::string("\n").append(52, ' ').append("SP-SM\n")), std::string::npos);
  EXPECT_NE(groups.find("\n\nPress < ENTER > to return to menu. \n"), std::string::npos);

  // Two pages with one pause between them, every line within 79 columns.
  std::string notes = run_dialogue(answers({""}), [](Console& c) { show_frost_notes(c); });
  // rfind from position 0 can match only at the very start, which makes this a test of how the
  // text begins.
  EXPECT_EQ(notes.rfind(std::string(5, '\n') +
                            line_at(16, "NOTES FOR DESIGN OF PAVEMENTS IN FROST AREAS") + "\n\n",
                        0),
            0u);
  EXPECT_EQ(count_of(notes, "Press < ENTER > to continue. "), 1);
  EXPECT_NE(notes.find("(1) Designs may be based on :"), std::string::npos);
  // The first of the five line breaks ends the prompt; the other four are the blank top of the
  // second page.
  EXPECT_NE(notes.find("\n\n\nPress < ENTER > to continue. \n\n\n\n\n     (2)"), std::string::npos);
  for (const std::string& line : lines_of(notes)) EXPECT_LE(line.size(), 79u) << line;
}

TEST(FrostInputs, AnUnreadableDensityAsksTheDegreeDaysAgain) {
  auto s = std::make_unique<FlexibleDesignState>();
  // A marker value: if the lookup did not store its result, 99 would still be there at the end.
  s->frost.frost_penetration = 99.0f;
  std::string screen =
      run_dialogue(answers({"X", "1000", "dense", "1200", "125"}),
                   [&](Console& c) { run_frost_inputs(*s, c, FrostInputs::kBoth); });
  // The 1000 typed before the unreadable density is replaced, as the dialogue starts over from the
  // degree days.
  EXPECT_FLOAT_EQ(s->frost.degree_days, 1200.0f);
  EXPECT_FLOAT_EQ(s->frost.dry_density, 125.0f);
  // Degree days are asked for X, 1000 and 1200, the density for "dense" and 125. That makes five
  // prompts, each below its own copy of the heading counted next.
  EXPECT_EQ(count_of(screen, "INPUT THE NUMBER OF DEGREE DAYS. ==> "), 3);
  EXPECT_EQ(count_of(screen, "INPUT THE DRY DENSITY OF THE SUBGRADE (#/CU. FT.) ==> "), 2);
  EXPECT_EQ(
      count_of(screen, line_at(25, "THE SUBGRADE AND NO. OF DEGREE DAYS.") + std::string(9, '\n')),
      5);
  EXPECT_GT(s->frost.frost_penetration, 0.0f);
  EXPECT_NE(s->frost.frost_penetration, 99.0f);
  EXPECT_EQ(s->run.run_state, RunState::kContinue);
}

TEST(FrostInputs, EachSelectorAsksItsOwnValue) {
  const struct {
    FrostInputs selector;
    bool degree_days;
  } cases[] = {{FrostInputs::kDegreeDays, true}, {FrostInputs::kDryDensity, false}};
  for (const auto& c : cases) {
    auto s = std::make_unique<FlexibleDesignState>();
    // Both starting values differ from the answers, so a value stored in the wrong field, or a
    // second question, would show.
    s->frost.degree_days = 800.0f;
    s->frost.dry_density = 110.0f;
    run_dialogue(answers({c.degree_days ? "1100" : "130"}),
                 [&](Console& con) { run_frost_inputs(*s, con, c.selector); });
    EXPECT_FLOAT_EQ(s->frost.degree_days, c.degree_days ? 1100.0f : 800.0f) << c.degree_days;
    EXPECT_FLOAT_EQ(s->frost.dry_density, c.degree_days ? 110.0f : 130.0f) << c.degree_days;
  }
}

TEST(FrostInputs, ValueAboveTheTableFailsTheLookup) {
  auto s = std::make_unique<FlexibleDesignState>();
  s->frost.degree_days = 1000.0f;
  s->frost.frost_penetration = 30.0f;
  // The empty answer ends the pause after the failure message. Density 150 is still found in the
  // next test, so 151 lies just outside.
  std::string screen = run_dialogue(
      answers({"151", ""}), [&](Console& c) { run_frost_inputs(*s, c, FrostInputs::kDryDensity); });
  // A failed lookup replaces the earlier 30 with zero, so no outdated depth remains in the state.
  EXPECT_FLOAT_EQ(s->frost.frost_penetration, 0.0f);
  EXPECT_EQ(s->run.run_state, RunState::kReview);
  EXPECT_NE(screen.find("INTERPOLATION ROUTINE FAILURE"), std::string::npos);
}

TEST(FrostInputs, ACorrectedValueClearsTheFailure) {
  auto s = std::make_unique<FlexibleDesignState>();
  s->frost.dry_density = 150.0f;
  // 45000 degree days fail and leave kReview behind, which is the starting point of the second
  // run.
  run_dialogue(answers({"45000", ""}),
               [&](Console& c) { run_frost_inputs(*s, c, FrostInputs::kDegreeDays); });
  EXPECT_EQ(s->run.run_state, RunState::kReview);
  // The single answer is enough this time, as a successful lookup has no pause.
  const std::string screen = run_dialogue(
      answers({"4500"}), [&](Console& c) { run_frost_inputs(*s, c, FrostInputs::kDegreeDays); });
  EXPECT_FLOAT_EQ(s->frost.frost_penetration, 225.0f);
  EXPECT_EQ(s->run.run_state, RunState::kContinue);
  EXPECT_EQ(screen.find("INTERPOLATION ROUTINE FAILURE"), std::string::npos);
}

}  // namespace

}  // namespace ktz::flexible
