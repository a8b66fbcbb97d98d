// The light-aircraft design path: soil conditions, subbase rule, load change and the
// reports to the printer and the disk file, run in-process over string streams.
#include "rigid/light_aircraft.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/file_platform.h"
#include "tests/support/test_dir.h"
#include "tests/support/text_lines.h"

namespace ktz::rigid {

using namespace ktz::common;
using namespace ktz::test;

namespace {

// Matches whole lines, blanks included, so a heading that is merely part of a longer line is not
// counted.
int count_lines(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// The disk copy keeps the first column of each record, the one the printer copy loses as carriage
// control. One list of records can therefore serve as the expected text of both.
std::string disk_text(const std::vector<std::string>& records) {
  std::string s;
  for (const std::string& r : records) s += r + "\n";
  return s;
}

/// A report on the printer: page eject, the records without carriage control, page eject.
std::string printer_text(const std::vector<std::string>& records) {
  // Each page eject is a form feed on a line of its own, once ahead of the report and once after
  // it.
  std::string s = "\f\n";
  for (const std::string& r : shown(records)) s += r + "\n";
  return s + "\f\n";
}

std::string title_record(const std::string& title) {
  // The title fills a field of 40 columns, so a short one leaves trailing blanks in the record:
  // "RUNWAY 9-27 APRON" has 17 characters and is followed by 23. The title passed in must not be
  // longer than 40.
  return blanks(19) + title + blanks(40 - static_cast<int>(title.size()));
}

/// The report head down to the load line, then the lines that differ between designs.
std::vector<std::string> report(const std::string& title, const std::string& load,
                                const std::string& soil_class, const std::string& drainage,
                                const std::string& frost, const std::string& thickness,
                                bool subbase) {
  // The values are pasted in as they come, so callers pass them already padded to their print
  // width, such as "    20000." for the load and "       6.0" for the thickness.
  std::vector<std::string> r = {
      "",
      "",
      blanks(16) + std::string(51, '='),
      blanks(27) + "RIGID PAVEMENT DESIGN PROGRAM",
      blanks(33) + "( K T Z 4 1 2 M )",
      blanks(27) + "OSTRAVIN",
      blanks(25) + "VELMARIC",
      blanks(33) + "TARNBECK",
      blanks(16) + std::string(51, '='),
      blanks(19) + "REFERENCES: ADVISORY CIRCULAR 188/7741-2",
      "",
      title_record(title),
      "",
      blanks(14) + "----------------- DESIGN  PARAMETERS ----------------",
      blanks(14) + "----------------- FOR LIGHT AIRCRAFT ----------------",
      blanks(18) + "LIGHT AIRCRAFT LOAD      =  " + load,
      blanks(18) + "SUBGRADE CONDITIONS",
      blanks(20) + "a. CLASSIFICATION      = " + soil_class,
      blanks(20) + "b. DRAINAGE            =        " + drainage,
      blanks(20) + "c. FROST               =         " + frost,
      "",
      blanks(18) + "CONCRETE THICKNESS       =  " + thickness,
  };
  // This record is left out altogether when no subbase is required, not printed blank, so the
  // lines after it move up by one.
  if (subbase) r.push_back(blanks(18) + "SUBBASE THICKNESS        = 4.0 MINIMUM");
  r.push_back("");
  r.push_back(blanks(14) + std::string(52, '-'));
  return r;
}

/// The report of a 10000 lb aircraft on soil 9 (no subbase).
std::vector<std::string> light_report(const std::string& title) {
  // Soil 9 stands for the GM, GC, SW class with good drainage and no frost, and 10000 lb is within
  // the 12500 lb limit for the 5.0 in slab.
  return report(title, "    10000.", " GM, GC, SW", "GOOD", " NO", "       5.0", false);
}

// These are screen lines, with the carriage control column already gone. They start one blank
// further left than the same lines written as records for shown(): 16 blanks here against
// blanks(17) there.
const std::string kMenuHead = "                ****** LIGHT AC DESIGN PARAMETERS ******";
const std::string kMenuPrompt = "          OR < 6 > TO QUIT ====> ";
const std::string kSoilHead = "                            SOIL CONDITIONS";
const std::string kSubbaseLine = "                       SUBBASE THICKNESS   = 4.0 MINIMUM";
// Before a file name has been given, the prompt offers X at the right of its eight columns. Once a
// report is written, the name used takes its place, starting at the left.
const std::string kFilePromptFirst = "LAST FILE NAME WAS (        X ) ====> ";
const std::string kTitlePrompt = "PROJECT TITLE < 40 CHARACTER MAXIMUM > ====> ";

/// Each display of the menu, from its heading to its prompt.
std::vector<std::vector<std::string>> menus(const std::vector<std::string>& lines) {
  std::vector<std::vector<std::string>> all;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] != kMenuHead) continue;
    std::vector<std::string> menu;
    // Copies up to and including the prompt. If the prompt were missing, the copy would run on to
    // the end of the screen, and the comparison would fail with the stray lines in view.
    for (std::size_t j = i; j < lines.size(); ++j) {
      menu.push_back(lines[j]);
      if (lines[j] == kMenuPrompt) break;
    }
    all.push_back(menu);
  }
  return all;
}

/// The design as run control enters it: "LIGHT AC" chosen alone with its load, in a
/// folder of its own that is the working folder, so report files are named plainly.
class RigidLightAircraftDesign : public ::testing::Test {
 protected:
  // The old working folder is saved before the change. The test folder can be used in the body
  // because members are constructed before it runs.
  RigidLightAircraftDesign() : old_cwd_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir.path());
  }
  // The destructor body runs before the members are destroyed, so the process has left the test
  // folder by the time its TestDir goes away.
  ~RigidLightAircraftDesign() override { std::filesystem::current_path(old_cwd_); }

  // Sets up what the design expects to find on entry: the mode flag, a mix of one aircraft, its
  // load in slot 1 (the list counts from 1), and the slab for that load. The slab is 5.0 in up to
  // and including 12500 lb and 6.0 in above, the same limit a later load change applies.
  void enter_with_load(float load) {
    s.light.light_aircraft_mode = 1;
    s.traffic.mix_count = 1;
    s.loads.design_load(1) = load;
    s.light_result.light_slab_thickness = load <= 12500.0f ? 5.0f : 6.0f;
  }

  /// Runs the design on the typed answers; returns the screen lines.
  std::vector<std::string> run(const std::string& input) {
    std::istringstream in(input);
    std::ostringstream screen;
    // The last argument turns on the echo of a line break after each answer. Without it a prompt
    // and the output after it would share a line, and the whole-line searches would miss.
    Console console(in, screen, true);
    ReportOutput out(console, file_platform());
    // The printer is a plain file in the test folder. It is opened on each run, so a test can read
    // it as empty when nothing was printed.
    out.printer().open(dir.file("LPT1"));
    // The screen is kept even when the design throws, so that failure messages can still show it;
    // the exception then goes on to the test.
    try {
      run_light_aircraft_design(s, out);
    } catch (...) {
      screen_ = screen.str();
      throw;
    }
    // The report files are closed before control returns, so the tests read them complete.
    out.close_all();
    screen_ = screen.str();
    return lines_of(screen_);
  }

  TestDir dir;
  RigidDesignState s;
  std::string screen_;

 private:
  std::filesystem::path old_cwd_;
};

TEST_F(RigidLightAircraftDesign, WholePathToDiskAndPrinterThenStop) {
  // At 20000 lb the slab is 6.0 in, and soil 10 calls for a subbase, so the run passes through the
  // extra pause that lighter designs skip.
  enter_with_load(20000);
  // Soil 10, the subbase pause, the jointing notes, choice 5 with title and name, stop.
  auto lines = run("10\n\n\n5\nRUNWAY 9-27 APRON\nLAREP\n6\n");

  EXPECT_GE(
      find_lines(lines,
                 shown({
                     "",
                     blanks(29) + "SOIL CONDITIONS",
                     "",
                     blanks(11) + "HERE YOU ARE ASKED TO ENTER THE NUMBER CORRESPONDING TO ",
                     blanks(11) + "THE CONDITIONS FOR THIS DESIGN.",
                     "",
                     blanks(11) + "EXAMPLE #1 - TO CHOOSE A \"GP\" TYPE SOIL WITH POOR DRAINAGE",
                     blanks(24) + "AND NO FROST, YOU WOULD ENTER \"7\".",
                     blanks(11) + "EXAMPLE #2 - TO CHOOSE A \"GC\" TYPE SOIL WITH GOOD DRAINAGE",
                     blanks(24) + "AND FROST, YOU WOULD ENTER \"10\".",
                     "",
                     "",
                     blanks(15) + "SOIL           GOOD DRAINAGE         POOR DRAINAGE",
                     blanks(10) + "CLASSIFICATION     NO FROST  FROST       NO FROST  FROST",
                     "",
                     blanks(16) + "GW               1       2             3       4",
                     blanks(16) + "GP               5       6             7       8",
                     blanks(12) + "GM, GC, SW           9      10            11      12",
                     blanks(10) + "CH, MH, OH, OL        13      14            15      16",
                     "",
                     "",
                     " PLEASE ENTER THE NUMBER CORRESPONDING TO THE CONDITIONS ",
                     " FOR THIS DESIGN:",
                 })),
      0)
      << screen_;
  // 10 blank lines before the heading.
  ASSERT_GE(lines.size(), 11u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i)], "");
  EXPECT_EQ(lines[10], kSoilHead);

  int subbase = find_lines(
      lines, {"", "A MINIMUM SUB-BASE THICKNESS OF 4 IN. IS  REQUIRED UNDER THESE CONDITIONS.", "",
              "Press < ENTER > to continue. "});
  // The loop and the line after it look back as far as 25 lines, so the position is asserted first
  // to keep those indexes from going negative.
  ASSERT_GT(subbase, 25);
  for (int i = subbase - 24; i < subbase; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i)], "");
  EXPECT_EQ(lines[static_cast<std::size_t>(subbase - 25)], "FOR THIS DESIGN:");
  int notes =
      find_lines(lines, {"", "            The spacing of joints for rigid pavements for light"});
  // The jointing notes have to come after the subbase message, in the order the two empty answers
  // are typed.
  EXPECT_GT(notes, subbase);

  auto seen = menus(lines);
  // The menu appears on entry and again after the output is sent. Choice 6 ends the run without
  // another display.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], shown({
                         blanks(17) + "****** LIGHT AC DESIGN PARAMETERS ******",
                         "",
                         blanks(17) + "< 1 >  LIGHT AIRCRAFT LOAD =      20000.",
                         blanks(17) + "< 2 >  SUBGRADE CONDITIONS",
                         blanks(26) + "a. CLASSIFICATION =  GM, GC, SW",
                         blanks(26) + "b. DRAINAGE       =        GOOD",
                         blanks(26) + "c. FROST          =         YES",
                         "",
                         blanks(24) + "CONCRETE THICKNESS  =         6.0",
                         blanks(24) + "SUBBASE THICKNESS   = 4.0 MINIMUM",
                         "",
                         blanks(17) + "< 3 >  SEND RESULTS TO PRINTER",
                         blanks(17) + "< 4 >  SEND RESULTS TO DISK",
                         blanks(17) + "< 5 >  SEND RESULTS TO DISK & PRINTER",
                         blanks(17) + "< 6 >  ********* STOP  PROGRAM *********",
                         "",
                         "",
                         "",
                         "",
                         "",
                         blanks(11) + "SELECT FROM NUMBERS < 1 - 2 > TO CHANGE A PARAMETER,",
                         blanks(11) + "OR FROM NUMBERS < 3 - 5 > TO PRODUCE OUTPUT,",
                         blanks(11) + "OR < 6 > TO QUIT ====> ",
                     }));
  // Sending the results must not alter the design, so the second menu is the same as the first,
  // line for line.
  EXPECT_EQ(seen[1], seen[0]);

  // Choice 5: the title once, the file name once, then the printer copy.
  EXPECT_GE(
      find_lines(lines, {kMenuPrompt, "", "", kTitlePrompt, "", "",
                         "DISK FILE NAME < 7 CHARACTER MAXIMUM >",
                         "IF THIS FILE IS NOT A NEW FILE, OLD FILE MAY BE ERASED OR APPENDED.",
                         kFilePromptFirst}),
      0)
      << screen_;
  // Choice 5 writes two copies but asks its questions once; the printer copy reuses the title
  // typed for the disk.
  EXPECT_EQ(count_lines(lines, kTitlePrompt), 1);
  EXPECT_EQ(count_lines(lines, kFilePromptFirst), 1);

  auto expected =
      report("RUNWAY 9-27 APRON", "    20000.", " GM, GC, SW", "GOOD", "YES", "       6.0", true);
  EXPECT_EQ(dir.read("LAREP"), disk_text(expected));
  EXPECT_EQ(dir.read("LPT1"), printer_text(expected));

  EXPECT_EQ(s.run.run_state, RunState::kStop);
  // Output for choice 5 goes to the disk and the printer; afterwards the destinations must be back
  // at the screen.
  EXPECT_EQ(s.run.destinations.first, kScreenUnit);
  EXPECT_EQ(s.run.destinations.last, kScreenUnit);
  // The name is kept in a field of eight characters, so the five of LAREP are followed by three
  // blanks.
  EXPECT_EQ(s.names.last_file_name.view(), "LAREP   ");
  EXPECT_EQ(lines.back(), kMenuPrompt);
}

// The numbers run in fours per soil class, and within a four the order is good dry, good frost,
// poor dry, poor frost. For 11, (11 - 1) / 4 gives 2, the third class, and the remainder 2 gives
// poor drainage without frost. Even numbers mean frost.
TEST_F(RigidLightAircraftDesign, SoilConditionSetsClassificationDrainageAndFrost) {
  struct Case {
    int n;
    const char* soil_class;
    const char* drainage;
    const char* frost;
  };
  for (Case c : {Case{1, "         GW", "GOOD", " NO"}, Case{4, "         GW", "POOR", "YES"},
                 Case{7, "         GP", "POOR", " NO"}, Case{10, " GM, GC, SW", "GOOD", "YES"},
                 Case{11, " GM, GC, SW", "POOR", " NO"}, Case{14, "CH,MH,OH,OL", "GOOD", "YES"},
                 Case{16, "CH,MH,OH,OL", "POOR", "YES"}}) {
    // The cases share one fixture, so the state is made anew for each; otherwise a result of the
    // case before could pass for the result of this one.
    s = RigidDesignState{};
    enter_with_load(10000);
    // Blank lines cover the subbase pause where there is one; the menu skips them.
    run(std::to_string(c.n) + "\n\n\n6\n");
    EXPECT_EQ(s.light_soil.soil_condition, c.n);
    EXPECT_EQ(s.light_soil_texts.soil_class_text.view(), c.soil_class) << c.n;
    EXPECT_EQ(s.light_soil_texts.drainage_text.view(), c.drainage) << c.n;
    EXPECT_EQ(s.light_soil_texts.frost_text.view(), c.frost) << c.n;
  }
}

TEST_F(RigidLightAircraftDesign, UnreadableOrOutOfRangeSoilShowsTheScreenAgain) {
  enter_with_load(10000);
  // Each of x, 0, 17 and 2.5 brings back the full soil screen, so the heading is counted five
  // times with the accepted 5. A fraction is refused and not cut to 2.
  auto lines = run("x\n0\n17\n2.5\n5\n\n6\n");
  EXPECT_EQ(count_lines(lines, kSoilHead), 5);
  EXPECT_EQ(s.light_soil.soil_condition, 5);
  EXPECT_EQ(s.light_soil_texts.soil_class_text.view(), "         GP");
}

TEST_F(RigidLightAircraftDesign, SubbaseRule) {
  struct Case {
    int n;
    float load;
    int required;
  };
  // Three groups are covered. Soil 13 needs the subbase even at 5000 lb; soils 8, 11 and 16 need
  // it above 12500 lb, with 12500 itself still free for 8 and 11; soils 7 and 9 go without at
  // 20000 and 30000 lb.
  for (Case c : {Case{8, 12500, 0}, Case{8, 20000, 1}, Case{13, 5000, 1}, Case{13, 30000, 1},
                 Case{11, 12500, 0}, Case{11, 12501, 1}, Case{9, 30000, 0}, Case{10, 12500, 0},
                 Case{16, 20000, 1}, Case{7, 20000, 0}}) {
    s = RigidDesignState{};
    enter_with_load(c.load);
    auto lines = run(std::to_string(c.n) + "\n\n\n6\n");
    EXPECT_EQ(s.light_soil.subbase_required, c.required) << c.n << " at " << c.load;
    const int message = count_lines(
        lines, "A MINIMUM SUB-BASE THICKNESS OF 4 IN. IS  REQUIRED UNDER THESE CONDITIONS.");
    // The required flag is 0 or 1, so it also serves as the expected number of messages, and below
    // as the number of subbase lines on the single menu display.
    EXPECT_EQ(message, c.required) << c.n << " at " << c.load;
    EXPECT_EQ(count_lines(lines, kSubbaseLine), c.required) << c.n << " at " << c.load;
  }
}

TEST_F(RigidLightAircraftDesign, LoadChange) {
  struct Case {
    const char* answer;
    bool accepted;
    float load;
    float thickness;
  };
  // The accepted range is above 0 and up to 30000 lb inclusive. 12500 and 12501 sit on either side
  // of the slab limit, and a refused load leaves both the old load and the old thickness in place.
  for (Case c : {Case{"12500", true, 12500, 5.0f}, Case{"12501", true, 12501, 6.0f},
                 Case{"30000", true, 30000, 6.0f}, Case{"30001", false, 10000, 5.0f},
                 Case{"0", false, 10000, 5.0f}, Case{"-5", false, 10000, 5.0f}}) {
    s = RigidDesignState{};
    enter_with_load(10000);
    // A refused load is asked again; the unreadable answer then goes back to the menu.
    auto lines = run(std::string("9\n\n1\n") + c.answer + "\n" + (c.accepted ? "" : "x\n") + "6\n");
    EXPECT_EQ(s.loads.design_load(1), c.load) << c.answer;
    EXPECT_EQ(s.light_result.light_slab_thickness, c.thickness) << c.answer;
    // The refusal message is the same for 0 and -5 as for a load that is too heavy, and the load
    // prompt follows it directly, without the menu in between.
    int refusal = find_lines(lines, {"ENTER THE NEW LIGHT AIRCRAFT LOAD ====> ", "",
                                     "FOR LIGHT AIRCRAFT, LOAD MAY NOT EXCEED 30000 LBS. ", "",
                                     "ENTER THE NEW LIGHT AIRCRAFT LOAD ====> "});
    EXPECT_EQ(refusal >= 0, !c.accepted) << c.answer;
    auto seen = menus(lines);
    // Both ways lead to two menus: an accepted load returns to the menu at once, a refused one by
    // way of the unreadable answer.
    ASSERT_EQ(seen.size(), 2u);
    const char* thickness = c.thickness == 5.0f ? "        5.0" : "        6.0";
    // Index 8 is the thickness line, counting the heading as 0 and the two blank lines of the
    // menu.
    EXPECT_EQ(seen[1][8], blanks(23) + "CONCRETE THICKNESS  = " + thickness) << c.answer;
  }
}

TEST_F(RigidLightAircraftDesign, LoadChangeKeepsTheEarlierSubbaseUntilTheSoilIsEnteredAgain) {
  struct Case {
    float entry_load;
    const char* new_load;
    const char* soil;
    int before;
    int after_soil;
  };
  // Soil 10 at 10000 lb needs no subbase and 20000 keeps it so; soil 11 at 20000 needs one
  // and 10000 keeps it. Entering the same soil again applies the rule to the new load.
  for (Case c : {Case{10000, "20000", "10", 0, 1}, Case{20000, "10000", "11", 1, 0}}) {
    s = RigidDesignState{};
    enter_with_load(c.entry_load);
    auto lines =
        run(std::string(c.soil) + "\n\n\n1\n" + c.new_load + "\n2\n" + c.soil + "\n\n\n6\n");
    auto seen = menus(lines);
    // One menu follows the first soil entry, one the load change and one the second soil entry, so
    // the indexes 0, 1 and 2 stand for these three stages.
    ASSERT_EQ(seen.size(), 3u) << c.soil;
    EXPECT_EQ(count_lines(seen[0], kSubbaseLine), c.before) << c.soil;
    // The fixed run of blanks before the load is right for loads of five digits, as both cases
    // have.
    EXPECT_EQ(seen[1][2], blanks(16) + "< 1 >  LIGHT AIRCRAFT LOAD =      " + c.new_load + ".");
    EXPECT_EQ(count_lines(seen[1], kSubbaseLine), c.before) << c.soil;
    EXPECT_EQ(count_lines(seen[2], kSubbaseLine), c.after_soil) << c.soil;
    EXPECT_EQ(s.light_soil.subbase_required, c.after_soil) << c.soil;
  }
}

TEST_F(RigidLightAircraftDesign, PrinterOutputAsksTheTitleButNoFileName) {
  enter_with_load(10000);
  // Unreadable and out-of-range choices show the menu again.
  auto lines = run("9\n\nx\n0\n7\n3\nAPRON\n6\n");
  EXPECT_EQ(menus(lines).size(), 5u);
  EXPECT_EQ(count_lines(lines, kTitlePrompt), 1);
  EXPECT_EQ(count_lines(lines, "DISK FILE NAME < 7 CHARACTER MAXIMUM >"), 0);
  EXPECT_EQ(dir.read("LPT1"), printer_text(light_report("APRON")));
}

TEST_F(RigidLightAircraftDesign, ExistingFileIsLeftAloneAndTheNameAskedAgain) {
  enter_with_load(10000);
  dir.write("OLDREP", "earlier report\n");
  // After the refusal the next answer is taken as a file name, so the title APRON is kept and not
  // asked for again.
  auto lines = run("9\n\n4\nAPRON\nOLDREP\nNEWREP\n6\n");
  EXPECT_EQ(dir.read("OLDREP"), "earlier report\n");
  EXPECT_EQ(dir.read("NEWREP"), disk_text(light_report("APRON")));
  EXPECT_GE(find_lines(lines, {kFilePromptFirst, "",
                               "FILE OLDREP ALREADY EXISTS - PLEASE ENTER ANOTHER NAME.",
                               kFilePromptFirst, ""}),
            0)
      << screen_;
  // The refused OLDREP is not remembered; the stored name is the one that received the report.
  EXPECT_EQ(s.names.last_file_name.view(), "NEWREP  ");
  // Choice 4 sends nothing to the printer, not even the page ejects.
  EXPECT_EQ(dir.read("LPT1"), "");
}

TEST_F(RigidLightAircraftDesign, SameNameAgainAddsTheNewReportAfterTheOld) {
  enter_with_load(10000);
  // A file written earlier in the same run is accepted again and added to, unlike a file that was
  // there before the run, which is refused.
  auto lines = run("9\n\n4\nFIRST\nREP\n4\nSECOND\nREP\n6\n");
  // The second time round the prompt shows the name just used, so this form of it is seen once.
  EXPECT_EQ(count_lines(lines, "LAST FILE NAME WAS ( REP      ) ====> "), 1);
  EXPECT_EQ(dir.read("REP"), disk_text(light_report("FIRST")) + disk_text(light_report("SECOND")));
}

TEST_F(RigidLightAircraftDesign, BlankFileNameIsAskedAgainByTheRuntimePrompt) {
  enter_with_load(10000);
  // Three blanks and an empty line are both treated as a missing name. The retries come from the
  // unit prompt and not the design's own prompt, and the REP typed there names the report file.
  auto lines = run("9\n\n4\nAPRON\n   \n\nREP\n6\n");
  EXPECT_GE(find_lines(lines, {kFilePromptFirst,
                               "File name missing or blank - please enter file name", "UNIT 3? ",
                               "File name missing or blank - please enter file name", "UNIT 3? "}),
            0)
      << screen_;
  EXPECT_EQ(dir.read("REP"), disk_text(light_report("APRON")));
}

// A name that cannot be created (a folder, a missing folder, the printer) is refused on the
// screen and asked again: the next name gets the report.
TEST_F(RigidLightAircraftDesign, NameThatCannotBeCreatedIsAskedAgain) {
  for (const char* name : {"SUBDIR", "NO/REP", "lpt1"}) {
    s = RigidDesignState{};
    enter_with_load(10000);
    // From the second pass on the folder is already there, which create_directory accepts without
    // an error.
    std::filesystem::create_directory(dir.path() / "SUBDIR");
    // Each pass ends by writing OTHER. Were it left in place, the next pass would refuse it as an
    // existing file, and the check that it exists would prove nothing.
    std::filesystem::remove(dir.path() / "OTHER");
    EXPECT_NO_THROW(run(std::string("9\n\n4\nAPRON\n") + name + "\nOTHER\n6\n")) << name;
    // The return value of run() is lost inside the macro, so the refusal is looked for in the
    // screen text kept by the fixture.
    EXPECT_NE(screen_.find(std::string("FILE ") + name), std::string::npos) << name;
    EXPECT_TRUE(dir.exists("OTHER")) << name;
    EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "SUBDIR"));
  }
}

}  // namespace

}  // namespace ktz::rigid
