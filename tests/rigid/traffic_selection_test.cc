// The aircraft list screen and the traffic mix dialogue.
#include "rigid/traffic_selection.h"

#include <gtest/gtest.h>

#include <string>

#include "common/fatal_error.h"
#include "tests/rigid/dialogue_session.h"

namespace ktz::rigid {

using namespace ktz::common;
using namespace ktz::test;

namespace {

// Each heading group is 22 characters wide with ID at offset 9, the same spacing the list rows
// use. The tests count this line to learn how often the list was shown.
const std::string kListHeading =
    "         ID    AIRCRAFT        ID    AIRCRAFT        ID    AIRCRAFT";
// The upper bound in this prompt and the next is the number of listed aircraft, so both match only
// a state built from kSevenAircraft.
const std::string kFirstPrompt = "WHICH AIRCRAFT < 1 -  7 > ====> ";
const std::string kNextPrompt = "ADDITIONAL AIRCRAFT. < 1 -  7, 0 TO END SELECTION > ====> ";
const std::string kDeparturesPrompt = "ENTER NUMBER OF DESIGN (ANNUAL) DEPARTURES. ====> ";
const std::string kNothingSelected = "NO AIRCRAFT HAS BEEN SELECTED, C H O O S E  A G A I N";
const std::string kNoMixing = "YOU MAY NOT MIX A LIGHT AIRCRAFT WITH OTHER AIRCRAFT";

// The load must come as the eight characters shown on the screen, leading blanks and final point
// included, such as " 100000." or "  60000.".
std::string load_prompt(const std::string& f8) {
  return "STANDARD LOAD IS " + f8 + " NEW DESIGN LOAD < 0 IF NO CHANGE > ====> ";
}

// Seven aircraft need three rows: the first column takes 1 to 3, and the other two take the
// remaining four in pairs. Names are padded to 12 characters, so the expected rows end in blanks.
TEST(RigidAircraftList, SevenAircraftRunDownThreeColumns) {
  auto s = state_with(kSevenAircraft);
  DialogueSession d("");
  show_aircraft_list(*s, d.console);
  const std::vector<std::string> expected = {
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      kListHeading,
      "         ------------------------------------------------------------",
      "",
      "          1  SINGLE 30K         4  DUAL 200K          6  DTANDEM 800K",
      "          2  SINGLE 60K         5  DTANDEM 400K       7  LIGHT AC    ",
      "          3  DUAL 100K   ",
  };
  EXPECT_EQ(d.lines(), expected);
}

TEST(RigidAircraftList, ColumnsHoldRowsThenTheRestForEveryRemainder) {
  // Aircraft indexes of each row, read back from the screen.
  struct Case {
    int n;
    std::vector<std::vector<int>> rows;
  };
  // The row count is n / 3 rounded up, and the leftmost columns take the extra aircraft: 4 gives
  // columns of 2, 1 and 1, while 8 gives 3, 3 and 2. The value 30 is the most the list shows.
  const Case cases[] = {
      {1, {{1}}},
      {2, {{1, 2}}},
      {4, {{1, 3, 4}, {2}}},
      {5, {{1, 3, 5}, {2, 4}}},
      {6, {{1, 3, 5}, {2, 4, 6}}},
      {8, {{1, 4, 7}, {2, 5, 8}, {3, 6}}},
      {30,
       {{1, 11, 21},
        {2, 12, 22},
        {3, 13, 23},
        {4, 14, 24},
        {5, 15, 25},
        {6, 16, 26},
        {7, 17, 27},
        {8, 18, 28},
        {9, 19, 29},
        {10, 20, 30}}},
  };
  for (const Case& c : cases) {
    std::vector<TestAircraft> aircraft(static_cast<std::size_t>(c.n), TestAircraft{"X", 1.0f, 1});
    auto s = state_with(aircraft);
    DialogueSession d("");
    show_aircraft_list(*s, d.console);
    auto lines = d.lines();
    // Eleven lines come before the rows: eight blank ones, the heading, the rule and one more
    // blank. This has to be an assertion that stops the test, because the loop below indexes lines
    // by the expected row count.
    ASSERT_EQ(lines.size(), 11 + c.rows.size()) << c.n;
    for (std::size_t r = 0; r < c.rows.size(); ++r) {
      const std::string& row = lines[11 + r];
      std::vector<int> ids;
      // A row with fewer than three aircraft ends after its last name, so the loop stops there: a
      // single entry is 25 characters long and the next number would start at 31.
      for (std::size_t col = 9; col < row.size(); col += 22)
        ids.push_back(std::stoi(row.substr(col, 2)));
      EXPECT_EQ(ids, c.rows[r]) << "n = " << c.n << ", row " << r + 1;
    }
  }
}

TEST(RigidAircraftList, SaysWhenTheFileHeldMoreAircraftThanListed) {
  auto s = state_with(kSevenAircraft);
  // The notice follows this flag and not the number of aircraft, since only seven are listed here.
  s->aircraft.cut = true;
  DialogueSession d("");
  show_aircraft_list(*s, d.console);
  auto lines = d.lines();
  EXPECT_EQ(lines.back(), "ONLY THE FIRST 30 AIRCRAFT OF THE FILE ARE LISTED.");
  EXPECT_EQ(lines[lines.size() - 2], "          3  DUAL 100K   ");
}

TEST(TrafficSelection, ZeroAtTheFirstPromptAsksAgainWithoutTheList) {
  auto s = state_with(kSevenAircraft);
  // The first 0 is refused because the mix is still empty, the second keeps the standard load, and
  // the last ends the selection.
  DialogueSession d(answers({"0", "3", "0", "1200", "0"}));
  select_traffic(*s, d.console, kFirstSelection);
  EXPECT_TRUE(d.has_lines({kFirstPrompt, "", kNothingSelected, "", "", "", "", "", "", kFirstPrompt,
                           "", load_prompt(" 100000."), "", kDeparturesPrompt}));
  EXPECT_EQ(d.count(kListHeading), 2);  // at start and after the entry
  EXPECT_EQ(d.count(kNextPrompt), 1);
  EXPECT_EQ(s->traffic.mix_count, 1);
  EXPECT_EQ(s->traffic.mix_aircraft(1), 3);
  EXPECT_EQ(s->loads.design_load(1), 100000.0f);
  EXPECT_EQ(s->traffic.annual_departures(1), 1200.0f);
  EXPECT_EQ(s->light.light_aircraft_mode, 0);
}

TEST(TrafficSelection, RefusedAndUnreadableAnswersAskAgain) {
  auto s = state_with(kSevenAircraft);
  // Aircraft: unreadable, then out of range (the list again each time), then 2. Load:
  // unreadable and negative (the prompt again), then 55000. Departures: unreadable, negative,
  // zero, then 800. Then aircraft 2 again with its standard load and 300 departures.
  DialogueSession d(answers(
      {"x", "8", "-1", "2", "abc", "-5", "55000", "?", "-3", "0", "800", "2", "0", "300", "0"}));
  select_traffic(*s, d.console, kFirstSelection);
  // One list at the start, one after each of the three refused aircraft answers, and one after
  // each of the two completed entries.
  EXPECT_EQ(d.count(kListHeading), 6);
  EXPECT_EQ(d.count(kFirstPrompt), 4);
  // Three prompts belong to the first entry (abc, -5, 55000) and one to the second, which is
  // offered the standard 60000 again and not the 55000 typed before.
  EXPECT_EQ(d.count(load_prompt("  60000.")), 4);
  EXPECT_EQ(d.count(kDeparturesPrompt), 5);
  EXPECT_TRUE(d.has_lines(
      {kDeparturesPrompt, "", "NUMBER OF DEPARTURES MAY NOT BE NEGATIVE, S E L E C T  A G A I N",
       "", kDeparturesPrompt, "", "NUMBER OF DEPARTURES EQUAL ZERO, S E L E C T  A G A I N", "",
       kDeparturesPrompt}));
  // The same aircraft twice makes two entries of their own.
  ASSERT_EQ(s->traffic.mix_count, 2);
  EXPECT_EQ(s->traffic.mix_aircraft(1), 2);
  EXPECT_EQ(s->traffic.mix_aircraft(2), 2);
  EXPECT_EQ(s->loads.design_load(1), 55000.0f);
  EXPECT_EQ(s->loads.design_load(2), 60000.0f);
  EXPECT_EQ(s->traffic.annual_departures(1), 800.0f);
  EXPECT_EQ(s->traffic.annual_departures(2), 300.0f);
}

TEST(TrafficSelection, LightAircraftAloneGetsItsSlabFromTheLoad) {
  struct Case {
    const char* load;
    float design_load;
    float thickness;
  };
  // The slab changes just above 12500: that load itself still gets 5 in, while 12500.5 gets 6 in.
  // The load limit of 30000 is itself accepted.
  const Case cases[] = {
      {"0", 12500.0f, 5.0f},
      {"12500", 12500.0f, 5.0f},
      {"12500.5", 12500.5f, 6.0f},
      {"30000", 30000.0f, 6.0f},
  };
  for (const Case& c : cases) {
    auto s = state_with(kSevenAircraft);
    // The last answer must stay in the input, which proves that a light aircraft ends the
    // selection right after its load, with no departures and no further aircraft asked.
    DialogueSession d(answers({"7", c.load, "NOT READ"}));
    select_traffic(*s, d.console, kFirstSelection);
    EXPECT_EQ(s->light.light_aircraft_mode, 1) << c.load;
    EXPECT_EQ(s->traffic.mix_count, 1);
    EXPECT_EQ(s->loads.design_load(1), c.design_load);
    EXPECT_EQ(s->light_result.light_slab_thickness, c.thickness) << c.load;
    EXPECT_EQ(d.count(kDeparturesPrompt), 0);
    std::string rest;
    std::getline(d.in, rest);
    EXPECT_EQ(rest, "NOT READ");
  }

  auto s = state_with(kSevenAircraft);
  // One pound over the limit is refused and the load is asked again; the 0 then takes the standard
  // 12500.
  DialogueSession d(answers({"7", "30001", "0"}));
  select_traffic(*s, d.console, kFirstSelection);
  EXPECT_TRUE(d.has_lines({load_prompt("  12500."), "",
                           "FOR LIGHT AIRCRAFT, LOAD MAY NOT EXCEED 30000 LBS.", "", "",
                           load_prompt("  12500.")}));
  EXPECT_EQ(s->loads.design_load(1), 12500.0f);
  EXPECT_EQ(s->light_result.light_slab_thickness, 5.0f);
}

TEST(TrafficSelection, LightAircraftIsNeverMixed) {
  // After another aircraft at start: the selection ends with that aircraft.
  auto s = state_with(kSevenAircraft);
  // The empty answer serves the pause after the refusal. No closing 0 is needed, because the
  // refusal itself ends this selection.
  DialogueSession d(answers({"1", "0", "100", "7", ""}));
  select_traffic(*s, d.console, kFirstSelection);
  EXPECT_TRUE(d.has_lines({kNextPrompt, "", "", kNoMixing, "", "Press < ENTER > to continue. "}));
  EXPECT_EQ(s->traffic.mix_count, 1);
  EXPECT_EQ(s->traffic.mix_aircraft(1), 1);
  EXPECT_EQ(s->light.light_aircraft_mode, 0);

  // In a re-selection even as the first aircraft: the mix is entered again from empty.
  auto r = state_with(kSevenAircraft);
  // A count left from an earlier selection; it must not survive, so the single new entry below has
  // to end up as entry 1 and not 3.
  r->traffic.mix_count = 2;
  DialogueSession e(answers({"7", "", "4", "0", "50", "0"}));
  select_traffic(*r, e.console, kReselection);
  EXPECT_TRUE(e.has_lines({kFirstPrompt, "", "", kNoMixing, "", "Press < ENTER > to continue. ", "",
                           kNothingSelected, "", "", "", "", "", "", kFirstPrompt}));
  EXPECT_EQ(r->traffic.mix_count, 1);
  EXPECT_EQ(r->traffic.mix_aircraft(1), 4);
  EXPECT_EQ(r->light.light_aircraft_mode, 0);
}

TEST(TrafficSelection, AThirtyFirstEntryEndsTheSelection) {
  auto s = state_with(kSevenAircraft);
  std::string input;
  // Each entry gets its own load, 1000 to 30000, so the check on entry 30 shows that the last one
  // was stored in its own place.
  for (int i = 1; i <= 30; ++i) input += "5\n" + std::to_string(1000 * i) + "\n10\n";
  // The 30th entry does not end the selection by itself: the aircraft answer 6 is still read, and
  // only then is the mix reported full, before any load is asked.
  DialogueSession d(input + "6\nNOT READ\n");
  select_traffic(*s, d.console, kFirstSelection);
  EXPECT_EQ(d.lines().back(), "THE TRAFFIC MIX IS FULL (30 AIRCRAFT); SELECTION ENDED.");
  ASSERT_EQ(s->traffic.mix_count, 30);
  EXPECT_EQ(s->traffic.mix_aircraft(30), 5);
  EXPECT_EQ(s->loads.design_load(30), 30000.0f);
  std::string rest;
  std::getline(d.in, rest);
  EXPECT_EQ(rest, "NOT READ");
}

// With no aircraft listed there is no number to accept, so the selection throws instead of asking
// again.
TEST(TrafficSelection, AnEmptyAircraftListEndsTheRun) {
  auto s = state_with({});
  DialogueSession d("1\n");
  EXPECT_THROW(select_traffic(*s, d.console, kFirstSelection), FatalError);
}

}  // namespace

}  // namespace ktz::rigid
