#include "flexible/end_of_run_menu.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <sstream>
#include <string>

#include "common/fatal_error.h"
#include "tests/support/file_platform.h"
#include "tests/support/test_dir.h"
#include "tests/support/transcript.h"

namespace ktz::flexible {

using namespace ktz::common;
using namespace ktz::test;

namespace {

/// The menu run in a fresh folder (report files are created in the current directory),
/// with one console and one set of output channels for all visits, as in a run.
class EndOfRunMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(getcwd(previous_dir_, sizeof previous_dir_), previous_dir_);
    ASSERT_EQ(chdir(dir_.path().c_str()), 0);
  }
  void TearDown() override {
    out_.close_all();
    ASSERT_EQ(chdir(previous_dir_), 0);
  }

  /// One visit of the menu with `input`; returns the screen it wrote. A report line is
  /// then written to the open report file, as the compute step would.
  std::string visit(const std::string& input) {
    in_.str(input);
    in_.clear();
    screen_.str("");
    try {
      run_end_of_run_menu(s_, out_);
    } catch (const FatalError& e) {
      ADD_FAILURE() << "the menu asked for more answers: " << e.what();
    }
    EXPECT_TRUE(in_.peek() == std::char_traits<char>::eof()) << "answers left over";
    if (out_.disk().is_open()) out_.disk().write("REPORT LINE");
    return screen_.str();
  }

  /// What the report file holds now (the open file flushed first).
  std::string file(const std::string& name) {
    if (out_.disk().is_open()) {
      out_.disk().close();
      out_.disk().open(std::string(s_.files.disk_file_name.trimmed()), OpenPolicy::kAppend);
    }
    return dir_.read(name);
  }

  TestDir dir_;
  FlexibleDesignState s_;

 private:
  char previous_dir_[4096];
  std::istringstream in_;
  std::ostringstream screen_;
  Console console_{in_, screen_, true};

 protected:
  ReportOutput out_{console_, file_platform()};
};

TEST_F(EndOfRunMenu, ShowsTheNineChoicesAfterThePause) {
  std::string screen = visit(answers({"", "0", "", "10", "", "X", "", "1"}));
  EXPECT_EQ(s_.run.run_state, RunState::kStop);
  EXPECT_EQ(count_of(screen,
                     "\nPress < ENTER > to continue. \n\n\n\n\n                          WHAT "
                     "WOULD YOU LIKE TO DO?\n"),
            4);
  const std::vector<std::string> lines = lines_of(screen);
  EXPECT_EQ(lines[10], "                    < 1 >  END PROGRAM");
  EXPECT_EQ(lines[12], "                    < 3 > *COMPUTE FOR STABILIZED LAYERS");
  EXPECT_EQ(lines[18], "                    < 9 >  OBTAIN INSTRUCTIONS FOR FROST");
  EXPECT_EQ(lines[22], "              * -  STABILIZATION OF BASE AND SUBBASE IS REQUIRED");
  EXPECT_EQ(lines[23], "                   FOR JET AIRCRAFT OVER 100000 LBS.");
  EXPECT_EQ(lines[29], "WHAT WOULD YOU LIKE TO DO?  < 1 - 9 > ====> ");
}

TEST_F(EndOfRunMenu, ReviewSetsRunStateSixAndTheScreen) {
  s_.run.destinations.first = kDiskUnit;
  s_.run.destinations.last = kPrinterUnit;
  std::string screen = visit(answers({"2"}));
  EXPECT_EQ(s_.run.run_state, RunState::kReview);
  EXPECT_EQ(s_.run.destinations.first, kScreenUnit);
  EXPECT_EQ(s_.run.destinations.last, kScreenUnit);
  EXPECT_EQ(screen.find("Press < ENTER >"), std::string::npos);
}

TEST_F(EndOfRunMenu, OptionalSectionsRunOnTheScreenAndTheMenuComesBack) {
  // A light-aircraft design (no thickness over CBR 20 to compute) after its compute step.
  s_.mix.light_aircraft_mode = 1;
  s_.mix.mix_aircraft(1) = 1;
  s_.aircraft.gear_class(1) = 1;
  s_.traffic.controlling_entry = 1;
  s_.params.subbase_count = 1;
  s_.layers.base_thickness = 4.0f;
  s_.layers.subbase_thickness(1) = 6.0f;
  s_.sections.stabilization_type = 2;
  s_.sections.compaction_subgrade_type = 1;
  std::string screen =
      visit(answers({"",                               // pause
                     "3", "6", "1.0", "5", "2.0", "",  // stabilized layers, their pause
                     "",                               // pause
                     "4", "2",                         // compaction: asked again
                     "",                               // pause
                     "5", "1", "2",                    // swelling subgrades
                     "", "1"}));
  EXPECT_EQ(s_.sections.stabilization_type, 5);
  EXPECT_EQ(s_.sections.compaction_subgrade_type, 2);
  EXPECT_EQ(s_.sections.swelling_done, 1);
  EXPECT_EQ(s_.run.run_state, RunState::kStop);
  EXPECT_NE(screen.find("\n              CRITICAL     0.0        4.0                   3.0\n"),
            std::string::npos);
  EXPECT_EQ(count_of(screen, "ENTER TYPE OF SUBGRADE.  < 1 OR 2 > ====> "), 1);
  EXPECT_NE(screen.find("COMPACTION REQUIREMENTS FOR   COHESIVE  SUBGRADE SOILS"),
            std::string::npos);
  EXPECT_NE(screen.find("STABILIZE SOIL WITH LIME TO A DEPTH OF AT LEAST  6 IN."),
            std::string::npos);
  EXPECT_EQ(count_of(screen, "WHAT WOULD YOU LIKE TO DO?  < 1 - 9 > ====> "), 4);
  EXPECT_EQ(s_.run.destinations.first, kScreenUnit);
}

TEST_F(EndOfRunMenu, DiskFileIsNewAndTheSameNameAddsToIt) {
  std::string screen = visit(answers({"", "6", "FIRST PROJECT", "REPORT"}));
  EXPECT_EQ(s_.run.destinations.first, kDiskUnit);
  EXPECT_EQ(s_.run.destinations.last, kDiskUnit);
  EXPECT_EQ(s_.files.project_title.view(), "FIRST PROJECT" + std::string(27, ' '));
  // The first time, the parentheses hold 8 blanks.
  EXPECT_NE(screen.find("\n\n\nPROJECT TITLE < 40 CHARACTER MAXIMUM > ====> \n\n\n"
                        "DISK FILE NAME < 7 CHARACTER MAXIMUM >\n"
                        "THIS FILE MUST BE A NEW FILE  (          )  ====> \n"),
            std::string::npos);
  EXPECT_EQ(s_.run.disk_file_open, 1);
  EXPECT_TRUE(s_.files.last_file_name.equals("REPORT"));

  // After a disk report: no pause before the menu; the same name keeps the file.
  screen = visit(answers({"8", "SECOND", "REPORT"}));
  EXPECT_EQ(screen.find("Press < ENTER >"), std::string::npos);
  EXPECT_NE(screen.find("THIS FILE MUST BE A NEW FILE  ( REPORT   )  ====> "), std::string::npos);
  EXPECT_EQ(s_.run.destinations.first, kDiskUnit);
  EXPECT_EQ(s_.run.destinations.last, kPrinterUnit);

  // A new name closes the first file and creates the second.
  visit(answers({"6", "THIRD", "OTHER"}));
  EXPECT_EQ(file("REPORT"), "REPORT LINE\nREPORT LINE\n");
  EXPECT_EQ(file("OTHER"), "REPORT LINE\n");
  EXPECT_TRUE(s_.files.last_file_name.equals("OTHER"));
}

TEST_F(EndOfRunMenu, ExistingFileIsLeftAloneAndTheNameAskedAgain) {
  dir_.write("OLD", "KEEP ME\n");
  std::string screen = visit(answers({"", "6", "TITLE", "OLD", "NEWREP"}));
  EXPECT_EQ(file("OLD"), "KEEP ME\n");
  EXPECT_NE(screen.find("\nFILE OLD ALREADY EXISTS AND IS LEFT UNCHANGED - ENTER A NEW NAME.\n\n\n"
                        "DISK FILE NAME < 7 CHARACTER MAXIMUM >\n"
                        "THIS FILE MUST BE A NEW FILE  ( OLD      )  ====> "),
            std::string::npos);
  EXPECT_EQ(file("NEWREP"), "REPORT LINE\n");

  // A refused name keeps the open file open for the next same-name request.
  visit(answers({"6", "TITLE", "OLD", "NEWREP"}));
  EXPECT_EQ(file("NEWREP"), "REPORT LINE\nREPORT LINE\n");
}

TEST_F(EndOfRunMenu, BlankFileNameIsAskedOnUnitThree) {
  std::string screen = visit(answers({"", "6", "", "", "   ", "LONGFILENAME"}));
  EXPECT_NE(screen.find("====> \nFile name missing or blank - please enter file name\nUNIT 3? \n"
                        "File name missing or blank - please enter file name\nUNIT 3? \n"),
            std::string::npos);
  // Only the first 8 characters name the file.
  EXPECT_TRUE(s_.files.disk_file_name.equals("LONGFILE"));
  EXPECT_TRUE(dir_.exists("LONGFILE"));
}

TEST_F(EndOfRunMenu, PrinterChoiceClearsAFailedLookupDiskChoiceKeepsIt) {
  s_.run.run_state = RunState::kReview;
  // A disk choice after a failed lookup says so and returns at once: no title, no file.
  for (const char* choice : {"6", "8"}) {
    const std::string refused = visit(answers({"", choice}));
    EXPECT_EQ(s_.run.run_state, RunState::kReview) << choice;
    EXPECT_EQ(
        count_of(refused,
                 "\nNO REPORT WRITTEN: THE INPUT DATA LIE OUTSIDE THE TABLES - REVIEW THEM.\n"),
        1)
        << choice;
    EXPECT_EQ(refused.find("PROJECT TITLE"), std::string::npos) << choice;
    EXPECT_FALSE(out_.disk().is_open()) << choice;
  }
  std::string screen = visit(answers({"7", "T"}));
  EXPECT_EQ(s_.run.run_state, RunState::kContinue);
  EXPECT_EQ(screen.find("DISK FILE NAME"), std::string::npos);
  EXPECT_EQ(s_.run.destinations.first, kPrinterUnit);
}

TEST_F(EndOfRunMenu, FrostNotesLeaveTheDestinations) {
  s_.run.destinations.first = kPrinterUnit;
  s_.run.destinations.last = kPrinterUnit;
  // After a printer report the notes are followed by the menu at once.
  std::string screen = visit(answers({"9", "", "1"}));
  EXPECT_EQ(count_of(screen, "Press < ENTER > to continue."), 1);
  EXPECT_NE(
      screen.find("frost code.\n\n\n\n\n\n                          WHAT WOULD YOU LIKE TO DO?"),
      std::string::npos);
  EXPECT_EQ(s_.run.destinations.first, kPrinterUnit);
}

}  // namespace

}  // namespace ktz::flexible
