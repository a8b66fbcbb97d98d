/*
 * Drives the aircraft list and the aircraft selection dialogue entirely in memory, with scripted
 * answers as input and a string as the screen. A test builds a design state with a small aircraft
 * table, runs the dialogue on it, and then checks both the mix left in the state and the exact
 * text written. The state carries over between calls, so a second dialogue on the same state
 * starts from the mix that the first one left. Answers are consumed strictly in order, so each
 * script must match the sequence of prompts, including those repeated after a rejected answer.
 */
#include "flexible/traffic_selection.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/fatal_error.h"
#include "tests/support/transcript.h"

namespace ktz::flexible {

using namespace ktz::common;
using namespace ktz::test;

namespace {

/// A state whose aircraft table holds `names`, with gross loads 10000, 20000, ...
std::unique_ptr<FlexibleDesignState> state_with(const std::vector<std::string>& names) {
  auto s = std::make_unique<FlexibleDesignState>();
  // The table is indexed from 1 and the vector from 0, hence `k - 1`. The loads differ per entry,
  // so a test can tell which aircraft a default load came from: entry 2 gets 20000.
  for (std::size_t k = 1; k <= names.size(); ++k) {
    const int i = static_cast<int>(k);
    s->aircraft.aircraft_name(i) = names[k - 1];
    s->aircraft.gross_load(i) = 10000.0f * static_cast<float>(i);
  }
  // The count is what makes the filled entries selectable; with three names the prompt offers 1 -
  // 3.
  s->run.aircraft_count = static_cast<int>(names.size());
  return s;
}

std::vector<std::string> numbered_names(int n) {
  std::vector<std::string> names;
  for (int k = 1; k <= n; ++k) names.push_back("AIRCRAFT " + std::to_string(k));
  return names;
}

/// A dialogue run in memory: the screen it wrote, and whether the input ran out.
struct Session {
  std::string screen;
  bool input_ended = false;
};

Session select(FlexibleDesignState& s, const std::string& input, SelectionForm form) {
  std::istringstream in(input);
  std::ostringstream out;
  Console console(in, out, false);
  Session session;
  try {
    select_aircraft(s, console, form);
  } catch (const FatalError&) {
    // Any FatalError sets this flag. The screen is copied after the try block, so text written
    // before the input ran out is still returned.
    session.input_ended = true;
  }
  session.screen = out.str();
  return session;
}

std::string list_of(const FlexibleDesignState& s) {
  std::istringstream in;
  std::ostringstream out;
  Console console(in, out, false);
  show_aircraft_list(s, console);
  return out.str();
}

// One cell of the list, 23 characters wide: 7 blanks, the number right-aligned in 2, 2 blanks, and
// the name padded or cut to 12.
std::string entry(int k, const std::string& name) {
  std::string text(7, ' ');
  if (k < 10) text += ' ';
  text += std::to_string(k);
  text += "  ";
  text += name;
  text.resize(7 + 2 + 2 + 12, ' ');
  return text;
}

TEST(FlexibleAircraftList, FillsThreeColumnsColumnByColumn) {
  auto s7 = state_with(numbered_names(7));
  std::vector<std::string> lines = lines_of(list_of(*s7));
  // 7 lines above the heading, the heading and its rule, 3 rows, and 5 lines below. This is an
  // ASSERT because the checks that follow index into the vector.
  ASSERT_EQ(lines.size(), 7u + 2u + 3u + 5u);
  EXPECT_EQ(lines[7], "       ID   AIRCRAFT            ID   AIRCRAFT            ID  AIRCRAFT");
  EXPECT_EQ(lines[8], "      " + std::string(62, '-'));
  // Seven names split 3, 2, 2: the first column takes the extra one, so the columns start at 1, 4
  // and 6.
  EXPECT_EQ(lines[9],
            entry(1, "AIRCRAFT 1") + " " + entry(4, "AIRCRAFT 4") + " " + entry(6, "AIRCRAFT 6"));
  EXPECT_EQ(lines[10],
            entry(2, "AIRCRAFT 2") + " " + entry(5, "AIRCRAFT 5") + " " + entry(7, "AIRCRAFT 7"));
  EXPECT_EQ(lines[11], entry(3, "AIRCRAFT 3"));
  EXPECT_EQ(lines[12], "");

  auto s8 = state_with(numbered_names(8));
  lines = lines_of(list_of(*s8));
  // Eight names split 3, 3, 2, so the third column now starts at 7 and only it is short in the
  // last row.
  EXPECT_EQ(lines[9],
            entry(1, "AIRCRAFT 1") + " " + entry(4, "AIRCRAFT 4") + " " + entry(7, "AIRCRAFT 7"));
  EXPECT_EQ(lines[11], entry(3, "AIRCRAFT 3") + " " + entry(6, "AIRCRAFT 6"));

  auto s30 = state_with(numbered_names(30));
  // Set by hand because no data file is read here; the notice is expected right after the tenth
  // row.
  s30->run.aircraft_list_cut = true;
  lines = lines_of(list_of(*s30));
  EXPECT_EQ(lines[9], entry(1, "AIRCRAFT 1") + " " + entry(11, "AIRCRAFT 11") + " " +
                          entry(21, "AIRCRAFT 21"));
  EXPECT_EQ(lines[18], entry(10, "AIRCRAFT 10") + " " + entry(20, "AIRCRAFT 20") + " " +
                           entry(30, "AIRCRAFT 30"));
  EXPECT_EQ(lines[19], "       ONLY THE FIRST 30 AIRCRAFT OF THE DATA FILE CAN BE USED.");
  EXPECT_EQ(lines[20], "");
}

TEST(SelectAircraft, BuildsTheMixWithLoadsAndDepartures) {
  auto s = state_with({"SINGLE 30K", "DUAL 100K", "LIGHT AC"});
  // 0 on an empty mix, a number out of range, an unreadable selection, a negative and an
  // unreadable load, then departures of 0 and -5 before a good value.
  Session run = select(
      *s,
      answers({"0", "7", "X", "2", "-1", "Y", "0", "0", "-5", "1200", "1", "25000", "300", "0"}),
      SelectionForm::kFirst);
  EXPECT_FALSE(run.input_ended);
  ASSERT_EQ(s->mix.mix_count, 2);
  EXPECT_EQ(s->mix.mix_aircraft(1), 2);
  EXPECT_FLOAT_EQ(s->mix.design_load(1), 20000.0f);
  EXPECT_FLOAT_EQ(s->mix.annual_departures(1), 1200.0f);
  EXPECT_EQ(s->mix.mix_aircraft(2), 1);
  EXPECT_FLOAT_EQ(s->mix.design_load(2), 25000.0f);
  EXPECT_FLOAT_EQ(s->mix.annual_departures(2), 300.0f);
  EXPECT_EQ(s->mix.design_for_text.view(), "MIXED AIRCRAFT                ");
  EXPECT_EQ(s->mix.light_aircraft_mode, 0);

  const std::string first_prompt = "SELECT DESIGN AIRCRAFT(S) < 1 -  3 >. ====> ";
  const std::string load_prompt =
      "GROSS LOAD IS   20000. LBS. DESIGN LOAD ? < 0 IF NO CHANGE >  ====> ";
  const std::string departures_prompt = "ENTER NUMBER OF DESIGN ANNUAL DEPARTURES. ====> ";
  // Prompts show without their carriage control. 0 on the empty mix: 5 blank lines and the prompt
  // again, without the list.
  EXPECT_NE(run.screen.find(first_prompt + "\n\n\n\n\n\n" + first_prompt), std::string::npos);
  // Typed answers are not echoed to the string, so repeated prompts stand back to back. The load
  // is asked three times, for -1, Y and the accepted 0, which keeps the gross load of 20000.
  EXPECT_NE(run.screen.find("\n" + load_prompt + load_prompt + load_prompt + "\n"),
            std::string::npos);
  EXPECT_NE(
      run.screen.find("\n" + departures_prompt + departures_prompt + departures_prompt + "\n"),
      std::string::npos);
  EXPECT_NE(run.screen.find("\nADDITIONAL AIRCRAFT < 1 -  3, 0 ENDS LISTING >. ====> "),
            std::string::npos);
}

TEST(SelectAircraft, OneEntryNamesItsAircraft) {
  auto s = state_with({"SINGLE 30K", "DUAL 100K"});
  select(*s, answers({"2", "0", "500", "0"}), SelectionForm::kFirst);
  EXPECT_EQ(s->mix.mix_count, 1);
  EXPECT_EQ(s->mix.design_for_text.view(), "DUAL 100K                     ");
}

TEST(SelectAircraft, LightAircraftAloneAsksOnlyItsLoad) {
  auto s = state_with({"SINGLE 30K", "LIGHT AC"});
  // The script has no departures and no closing 0, so input that has not run out shows that the
  // dialogue ended right after the load.
  Session run = select(*s, answers({"2", "9000"}), SelectionForm::kFirst);
  EXPECT_FALSE(run.input_ended);
  EXPECT_EQ(s->mix.light_aircraft_mode, 1);
  EXPECT_EQ(s->mix.mix_count, 1);
  EXPECT_FLOAT_EQ(s->mix.design_load(1), 9000.0f);
  EXPECT_EQ(run.screen.find("DEPARTURES"), std::string::npos);
  EXPECT_EQ(s->mix.design_for_text.view(), std::string(30, ' '));
}

TEST(SelectAircraft, LightAircraftIsRefusedInAMixAndOnRestart) {
  const std::string refusal =
      "LIGHT AIRCRAFT MAY NOT BE MIXED WITH OTHER AIRCRAFT\n"
      "Pause - Please enter a blank line (to continue) or a DOS command.\n";
  auto s = state_with({"SINGLE 30K", "LIGHT AC"});
  // The empty answer after the refused 2 satisfies the pause; without it the closing 0 would be
  // read there instead.
  Session run = select(*s, answers({"1", "0", "100", "2", "", "0"}), SelectionForm::kFirst);
  EXPECT_NE(run.screen.find(refusal), std::string::npos);
  EXPECT_EQ(s->mix.mix_count, 1);
  EXPECT_EQ(s->mix.light_aircraft_mode, 0);

  // The restart form empties the mix first and refuses the light aircraft at once.
  run = select(*s, answers({"2", "", "1", "40000", "200", "0"}), SelectionForm::kRestart);
  EXPECT_NE(run.screen.find(refusal), std::string::npos);
  EXPECT_EQ(s->mix.mix_count, 1);
  EXPECT_FLOAT_EQ(s->mix.design_load(1), 40000.0f);
  EXPECT_EQ(s->mix.light_aircraft_mode, 0);
}

TEST(SelectAircraft, ThirtyFirstEntryEndsTheSelection) {
  auto s = state_with({"SINGLE 30K"});
  std::string input;
  for (int i = 0; i < kMaxMixEntries; ++i) input += "1\n0\n100\n";
  // A lone selection with nothing after it: the run can finish without exhausting its input only
  // if the full mix ends the dialogue before a load is asked.
  input += "1\n";
  Session run = select(*s, input, SelectionForm::kFirst);
  EXPECT_FALSE(run.input_ended);
  EXPECT_EQ(s->mix.mix_count, kMaxMixEntries);
  EXPECT_NE(run.screen.find("====> THE TRAFFIC MIX IS FULL: 30 AIRCRAFT AT MOST.\n"),
            std::string::npos);
  // All entries are the same aircraft, yet the text says mixed: it follows the number of entries,
  // not the number of different aircraft.
  EXPECT_EQ(s->mix.design_for_text.view(), "MIXED AIRCRAFT                ");
}

TEST(SelectAircraft, EndOfInputEndsTheRun) {
  auto s = state_with({"SINGLE 30K"});
  // The answers stop after the load, so the input runs out at the departures prompt.
  EXPECT_TRUE(select(*s, answers({"1", "0"}), SelectionForm::kFirst).input_ended);
}

}  // namespace

}  // namespace ktz::flexible
