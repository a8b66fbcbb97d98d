// Whole sessions of the flexible program, run in memory with piped input, as an engineer's
// session would run from a script.

#include "tests/support/transcript.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "flexible/flexible_program.h"
#include "tests/support/memory_session.h"
#include "tests/support/test_dir.h"
#include "tests/support/text_lines.h"

namespace ktz::flexible {

using namespace ktz::test;
using ktz::common::MemoryPlatform;

namespace {

/// A run of KTZ413M on in-memory files holding `aircraft_file` as FCRAFT.OKT.
struct Session {
  MemoryPlatform files;
  ProgramRun run;
  Session(const std::string& input,
          const std::string& aircraft_file = "flexible_test_aircraft.okt") {
    if (!aircraft_file.empty()) files.write("FCRAFT.OKT", fixture(aircraft_file));
    run = run_in_memory(run_flexible_program, files, input);
  }
  std::vector<std::string> file_lines(const std::string& name) const {
    return lines_of(files.read(name));
  }
};

/// `text` as a whole line of a screen: a line break before and after.
std::string whole_line(const std::string& text) {
  std::string s = "\n";
  s += text;
  s += '\n';
  return s;
}

/// The report header as written to a disk file, up to its design parameters.
std::vector<std::string> header_top(const std::string& title, const std::string& design_for) {
  return {"",
          "",
          at(16, std::string(51, '=')),
          at(16, "         FLEXIBLE PAVEMENT DESIGN PROGRAM"),
          at(16, "                 ( K T Z 4 1 3 M )"),
          at(16, "           OSTRAVIN"),
          at(16, "         VELMARIC"),
          at(16, "                 TARNBECK"),
          at(16, std::string(51, '=')),
          at(16, "   REFERENCES: ADVISORY CIRCULAR 188/7741-2"),
          at(14, std::string(52, '-')),
          "",
          "",
          at(22, padded(title, 40)),
          "",
          at(14, "----------------- DESIGN PARAMETERS ----------------"),
          at(21, "   DESIGN FOR " + padded(design_for, 30)),
          at(14, std::string(52, '-')),
          ""};
}

/// The lines a disk report shows on the printer: without the carriage control, and with
/// the page ejects ("\f" lines) of the printer copy left out.
std::vector<std::string> printed(const std::vector<std::string>& disk_lines) {
  std::vector<std::string> out;
  for (const std::string& l : disk_lines) out.push_back(l.empty() ? l : l.substr(1));
  return out;
}

const std::vector<std::string> kClosingNote = {
    "", at(6, "ADDITIONAL NOTE: VALUES IN ( ) ARE SUBMINIMAL COMPUTED THICKNESSES."), "", "", "",
    ""};

TEST(Transcript, NoSubbaseDesignToDisk) {
  Session s(answers({"",                       // standard pause
                     "1", "0", "250", "0",     // SINGLE 50K, gross load, 250 departures
                     "2", "6",                 // frost not considered, CBR 6
                     "0", "1",                 // no subbase, P-209
                     "18", "", "",             // continue; pauses after the results
                     "6", "TAXIWAY A", "TWA",  // report to disk
                     "1"}));                   // stop
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_EQ(s.run.errors, "");
  const std::vector<std::string> screen = lines_of(s.run.screen);
  ASSERT_FALSE(screen.empty());
  EXPECT_EQ(screen.back(), "Stop - Program terminated.");
  EXPECT_EQ(count_of(s.run.screen, whole_line(at(36, "PRESENTS"))), 1);
  EXPECT_EQ(count_of(s.run.screen, whole_line(at(34, "HAS PRESENTED"))), 1);
  EXPECT_LT(s.run.screen.find("PRESENTS"), s.run.screen.find("SELECT DESIGN AIRCRAFT(S)"));
  EXPECT_LT(s.run.screen.rfind("WHAT WOULD YOU LIKE TO DO?"), s.run.screen.find("HAS PRESENTED"));

  std::vector<std::string> expected = header_top("TAXIWAY A", "SINGLE 50K");
  for (const char* l : {"<  1 >  SUBGRADE FROST CODE           =   F - *",
                        "<  2 >  SUBGRADE CBR                  =     6.0",
                        "<  3 >  NUMBER OF SUBBASES            =      0",
                        "<  4 >  BASE TYPE                     =  P-209",
                        "< 14 >  DEGREE DAYS                   =   0.00",
                        "< 15 >  DRY DENSITY(#/CU. FT.)        =   0.00"})
    expected.push_back(at(17, l));
  expected.push_back("");
  expected.push_back(at(14, std::string(52, '-')));
  const std::vector<std::string> report = s.file_lines("TWA");
  ASSERT_GE(report.size(), expected.size());
  EXPECT_EQ(
      std::vector<std::string>(report.begin(), report.begin() + static_cast<long>(expected.size())),
      expected);
  // The results follow: no departures table for one aircraft, the controlling aircraft,
  // the thickness table and the closing note, which ends the file.
  EXPECT_EQ(find_lines(report, {"        " + std::string(58, '-')}), -1);
  EXPECT_GT(find_lines(report, {at(20, "FOR SINGLE 50K   DESIGN LOAD =   50000."),
                                at(20, "DESIGN ANNUAL DEPARTURES     =     250.")}),
            0);
  EXPECT_GT(find_lines(report, {at(15, "CRITICAL     4.0       12.5")}), 0);
  EXPECT_EQ(
      std::vector<std::string>(report.end() - static_cast<long>(kClosingNote.size()), report.end()),
      kClosingNote);
  EXPECT_EQ(s.files.read("LPT1"), "");
}

TEST(Transcript, ThreeSubbasesWithAFrostGroupToThePrinter) {
  Session s(answers({"",   "2",     "0",  "1200", "0",  // DUAL 100K
                     "1",  "2",                         // frost considered, FG-2
                     "3",                               // three subbases:
                     "2",  "10",                        //   (1) frost not considered, CBR 10
                     "1",  "0",     "15",               //   (2) frost code 0, CBR 15
                     "1",  "1",                         //   (3) FG-1
                     "2",                               // P-208
                     "12", "18",    "",   "",           // 12 is no item with three subbases
                     "7",  "APRON",                     // report to the printer
                     "1"}));
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_NE(s.run.screen.find("\n                 <  9 >  SUBBASE (3) FROST CODE   =     F - 1\n"
                              "                 < 10 >  SUBBASE (3) FROST INDEX  =       9.0\n"
                              "                 < 11 >  BASE TYPE                =     P-208\n"),
            std::string::npos);
  EXPECT_EQ(count_of(s.run.screen, "SELECT NUMBER TO CHANGE < 1 - 11, 15 - 18 >  ====> "), 2);
  EXPECT_FALSE(s.files.exists("APRON"));

  std::vector<std::string> header = header_top("APRON", "DUAL 100K");
  for (const char* l : {"<  1 >  SUBGRADE FROST CODE           =   F - 2",
                        "<  2 >  FROST SUPPORT INDEX           =     6.5",
                        "<  3 >  NUMBER OF SUBBASES            =      3",
                        "<  4 >  SUBBASE (1) FROST CODE        =    F - *",
                        "<  5 >  SUBBASE (1) CBR               =  10.0",
                        "<  6 >  SUBBASE (2) FROST CODE        =    F - 0",
                        "<  7 >  SUBBASE (2) CBR               =  15.0",
                        "<  8 >  SUBBASE (3) FROST CODE        =    F - 1",
                        "<  9 >  SUBBASE (3) FROST INDEX       =   9.0",
                        "< 10 >  BASE TYPE                     =  P-208",
                        "< 14 >  DEGREE DAYS                   =   0.00",
                        "< 15 >  DRY DENSITY(#/CU. FT.)        =   0.00"})
    header.push_back(at(17, l));
  header.push_back("");
  header.push_back(at(14, std::string(52, '-')));
  // The printer: a new page, the header, a new page; the results; the closing note and a
  // new page at the end.
  std::vector<std::string> expected = {"\f"};
  for (const std::string& l : printed(header)) expected.push_back(l);
  expected.push_back("\f");
  const std::vector<std::string> printer = s.file_lines("LPT1");
  ASSERT_GE(printer.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(printer.begin(),
                                     printer.begin() + static_cast<long>(expected.size())),
            expected);
  std::vector<std::string> ending = printed(kClosingNote);
  ending.push_back("\f");
  EXPECT_EQ(
      std::vector<std::string>(printer.end() - static_cast<long>(ending.size()), printer.end()),
      ending);
  EXPECT_GT(find_lines(printer, {at(15, "TRAF     SURFACE      BASE     SUBBASE   THICKNESS")}), 0);
}

TEST(Transcript, MixedAircraftWithARaisedBaseToDiskAndPrinter) {
  Session s(answers({"",   "1", "0",   "250",  // SINGLE 50K twice and a lighter DUAL 100K
                     "1",  "0", "250", "2",   "60000",         "100",    "0", "2",
                     "6",  "1", "20",  "1",  // CBR 6, one subbase of CBR 20, P-209
                     "18", "",  "",    "8",   "MIXED TRAFFIC", "MIXREP", "1"}));
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  const std::vector<std::string> disk = s.file_lines("MIXREP");
  // Every block goes to the disk file first and then to the printer, so the printer holds
  // the same report with its page ejects.
  std::vector<std::string> printer;
  for (const std::string& l : s.file_lines("LPT1"))
    if (l != "\f") printer.push_back(l);
  EXPECT_EQ(printer, printed(disk));
  EXPECT_EQ(disk[16], at(21, "   DESIGN FOR " + padded("MIXED AIRCRAFT", 30)));
  // The departures table lists the three entries.
  const int table =
      find_lines(disk, {at(8, std::string(58, '-')),
                        at(8, "   FOR          DESIGN         DESIGN       EQUIV.  ANNUAL")});
  ASSERT_GT(table, 0);
  EXPECT_EQ(disk[static_cast<std::size_t>(table) + 4].substr(0, 21), at(8, "SINGLE 50K   "));
  EXPECT_EQ(disk[static_cast<std::size_t>(table) + 6].substr(0, 21), at(8, "DUAL 100K    "));
  // The base was raised to its minimum: the computed base in parentheses under the base.
  int row = -1;
  for (std::size_t i = 0; i < disk.size(); ++i)
    if (disk[i].rfind(at(15, "CRITICAL     4.0        6.0"), 0) == 0) row = static_cast<int>(i);
  ASSERT_GT(row, 0);
  const std::string parentheses = disk[static_cast<std::size_t>(row) + 1];
  ASSERT_GE(parentheses.size(), 43u);
  EXPECT_EQ(parentheses[37], '(');
  EXPECT_EQ(parentheses[42], ')');
}

/// The sample aircraft file, DUAL 100K at its standard load and 1200 departures on a
/// subgrade of frost group FG-1 (total 16.5 in): subbase 1 of CBR 15 (total 11.5 in) and
/// a subbase 2 of frost group FG-4, weaker than subbase 1 (total 30.0 in), which the
/// section cannot use. The base, 7.5 in, is raised to its minimum of 8 in out of subbase
/// 1, as in the same design without subbase 2: 16.5 in in all.
TEST(Transcript, AWeakSubbaseGivesNothingToTheRaisedBase) {
  struct SampleRun {
    MemoryPlatform files;
    ProgramRun run;
  };
  const auto run = [](std::initializer_list<const char*> subbases) {
    auto r = std::make_unique<SampleRun>();
    std::ifstream sample(std::string(SAMPLE_DATA_DIR) + "/FCRAFT.OKT", std::ios::binary);
    std::ostringstream data;
    data << sample.rdbuf();
    r->files.write("FCRAFT.OKT", data.str());
    std::string input = answers({"", "3", "0", "1200", "0", "1", "1"});  // FG-1
    for (const char* a : subbases) input += std::string(a) + "\n";
    input += answers({"1", "18", "", "", "6", "WEAK SUBBASE", "WEAK", "1"});
    r->run = run_in_memory(run_flexible_program, r->files, input);
    return r;
  };
  const auto weak = run({"2", "2", "15", "1", "4"});  // subbase 2 in frost group FG-4
  ASSERT_EQ(weak->run.status, 0) << weak->run.errors;
  const std::vector<std::string> report = lines_of(weak->files.read("WEAK"));
  EXPECT_GT(find_lines(report, {at(15, "CRITICAL     4.0        8.0             0.0    4.5"),
                                at(37, "( 7.5)                  ( 5.0)")}),
            0);

  const auto without = run({"1", "2", "15"});
  ASSERT_EQ(without->run.status, 0) << without->run.errors;
  EXPECT_GT(find_lines(lines_of(without->files.read("WEAK")),
                       {at(15, "CRITICAL     4.0        8.0                   4.5"),
                        at(37, "( 7.5)                  ( 5.0)")}),
            0);
}

TEST(Transcript, FrostCodeZeroShowsTheDepthOfFrostPenetration) {
  Session s(answers({"", "1", "0", "250", "0", "1", "0", "1500", "120",
                     "8",  // frost code 0: degree days, density, CBR
                     "0", "1", "18", "", "", "6", "FROST DESIGN", "FROST", "1"}));
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_NE(s.run.screen.find("65% OF FROST PENETRATION ="), std::string::npos);
  const std::vector<std::string> report = s.file_lines("FROST");
  // 1500 degree days do not fit F6.2: one decimal fewer in the same six columns.
  const int at_days =
      find_lines(report, {at(17, "< 14 >  DEGREE DAYS                   = 1500.0"),
                          at(17, "< 15 >  DRY DENSITY(#/CU. FT.)        = 120.00")});
  ASSERT_GT(at_days, 0);
  const std::string depth = report[static_cast<std::size_t>(at_days) + 2];
  const std::string part = report[static_cast<std::size_t>(at_days) + 3];
  EXPECT_EQ(depth.substr(0, 57), at(17, "< 16 >  DEPTH OF FROST PENETRATION    = "));
  EXPECT_EQ(part.substr(0, 57), at(17, "< 17 >  65% OF FROST PENETRATION      = "));
  const float penetration = std::stof(depth.substr(57));
  EXPECT_GT(penetration, 0.0f);
  EXPECT_NEAR(std::stof(part.substr(57)), 0.65f * penetration, 0.006f);
  EXPECT_EQ(report[static_cast<std::size_t>(at_days) + 4], "");
}

TEST(Transcript, FailedFrostLookupSendsTheDiskReportBackToReview) {
  Session s(answers({"", "1", "0", "250", "0", "2", "6", "0", "1", "15", "5000",
                     "",            // degree days above the frost table
                     "18", "", "",  // the results still come on the screen
                     "6",           // disk output: one line, then the review menu
                     "17"}));
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_EQ(count_of(s.run.screen, "INTERPOLATION ROUTINE FAILURE"), 1);
  EXPECT_EQ(count_of(s.run.screen, "CONTROLLING AIRCRAFT"), 1);
  EXPECT_EQ(count_of(s.run.screen, "***************** DESIGN  PARAMETERS *****************"), 3);
  EXPECT_NE(s.run.screen.find("WHAT WOULD YOU LIKE TO DO?  < 1 - 9 > ====> \n"
                              "NO REPORT WRITTEN: THE INPUT DATA LIE OUTSIDE THE TABLES - "
                              "REVIEW THEM.\n"),
            std::string::npos);
  EXPECT_EQ(s.run.screen.find("PROJECT TITLE"), std::string::npos);
}

/// Degree days of 45000 fail the lookup; 4500 typed straight after it in the same visit
/// of the review menu give a depth (156.55 in at 120 pcf), and the disk report is written
/// with it.
TEST(Transcript, ACorrectedFrostInputWritesTheDiskReport) {
  Session s(answers({"",   "1",    "0",  "250",   "0", "1", "0",         "1500",     "120",
                     "8",                              // frost code 0
                     "0",  "1",    "15", "45000", "",  // fails
                     "15", "4500", "18", "",      "",  "6", "CORRECTED", "FROSTREP", "1"}));
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_EQ(count_of(s.run.screen, "INTERPOLATION ROUTINE FAILURE"), 1);
  EXPECT_EQ(s.run.screen.find("NO REPORT WRITTEN"), std::string::npos);
  const std::vector<std::string> report = s.file_lines("FROSTREP");
  EXPECT_GT(find_lines(report, {at(22, padded("CORRECTED", 40))}), 0);
  const int days = find_lines(report, {at(17, "< 14 >  DEGREE DAYS                   = 4500.0")});
  ASSERT_GT(days, 0);
  EXPECT_EQ(report[static_cast<std::size_t>(days) + 2],
            at(17, "< 16 >  DEPTH OF FROST PENETRATION    = 156.55"));
  EXPECT_GT(find_lines(report, kClosingNote), days);
}

TEST(Transcript, FailedFrostLookupStillPrintsOnThePrinter) {
  Session s(answers({"", "1", "0", "250", "0", "2", "6", "0", "1", "16", "160", "", "18", "", "",
                     "7", "PRINTED", "1"}));
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  const std::vector<std::string> printer = s.file_lines("LPT1");
  EXPECT_GT(find_lines(printer, {at(21, padded("PRINTED", 40))}), 0);
  EXPECT_GT(find_lines(printer, {at(16, "< 15 >  DRY DENSITY(#/CU. FT.)        = 160.00")}), 0);
}

TEST(Transcript, LightAircraftRefusedInAMixAndThePauseRunsACommand) {
  const std::string input = answers({"", "1", "0", "100", "4",
                                     "echo SHELL-RAN-HERE",  // LIGHT AC in a mix: refused, pause
                                     "4", "",                // again, an empty line continues
                                     "0", "2", "6", "0", "1", "17"});
  const std::string refusal =
      "LIGHT AIRCRAFT MAY NOT BE MIXED WITH OTHER AIRCRAFT\n"
      "Pause - Please enter a blank line (to continue) or a DOS command.\n\n";
  const std::string list_again = "\n\n\n\n\n\n\n       ID   AIRCRAFT";
  // In memory the command is handed to the platform once, where it was typed.
  Session s(input);
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_EQ(s.files.commands(), std::vector<std::string>{"echo SHELL-RAN-HERE"});
  EXPECT_NE(s.run.screen.find(refusal + list_again), std::string::npos);
  EXPECT_EQ(count_of(s.run.screen, refusal), 2);
  EXPECT_NE(s.run.screen.find(at(20, "SINGLE 50K        50000.             100.")),
            std::string::npos);
  // The program runs it with the shell, its output in place on the same screen.
  TestDir dir;
  dir.write("FCRAFT.OKT", fixture("flexible_test_aircraft.okt"));
  const ProgramRun process = run_program(KTZ413M_PATH, dir, input);
  ASSERT_EQ(process.status, 0) << process.errors;
  EXPECT_NE(process.screen.find(refusal + "SHELL-RAN-HERE\n" + list_again), std::string::npos);
  EXPECT_EQ(count_of(process.screen, "SHELL-RAN-HERE"), 1);
}

TEST(Transcript, EndOfInputEndsTheRunWithExitStatusOne) {
  const char* const inputs[] = {
      "",                                                     // at the standard pause
      "\n1\n",                                                // at the design load
      "\n1\n0\n250\n0\n2\n6\n0\n1\n",                         // in the review menu
      "\n1\n0\n250\n0\n2\n6\n0\n1\n18\n\n\n6\nTITLE\n",       // at the file name
      "\n1\n0\n250\n0\n2\n6\n0\n1\n18\n\n\n6\nTITLE\nREP\n",  // at the end-of-run menu
  };
  for (const char* input : inputs) {
    Session s(input);
    EXPECT_EQ(s.run.status, 1) << input;
    EXPECT_EQ(s.run.errors, "KTZ413M: end of standard input while waiting for an answer\n")
        << input;
    EXPECT_EQ(s.run.screen.find("Stop - Program terminated."), std::string::npos);
  }
  // What was written before the input ended is kept.
  Session s("\n1\n0\n250\n0\n2\n6\n0\n1\n18\n\n\n6\nTITLE\nREP\n");
  EXPECT_NE(s.files.read("REP").find("ADDITIONAL NOTE"), std::string::npos);
}

TEST(Transcript, MissingOrDamagedAircraftFileEndsTheRun) {
  Session missing("\n", "");
  EXPECT_EQ(missing.run.status, 1);
  EXPECT_EQ(missing.run.errors,
            "KTZ413M: FCRAFT.OKT: cannot open the aircraft data file: No such file or directory"
            " (a sample is in " SAMPLE_DATA_DIR "; scripts/run copies it)\n");

  Session damaged("\n", "flexible_damaged.okt");
  EXPECT_EQ(damaged.run.status, 1);
  EXPECT_EQ(damaged.run.errors,
            "KTZ413M: FCRAFT.OKT, line 7: aircraft 2 (DUAL 100K), gear class: expected an integer "
            "from 1 to 5, found \"2.0\"\n");
}

// The same session run as a process in a folder: the in-memory platform stands in for the
// real files byte for byte.
TEST(Transcript, InMemoryRunLeavesTheBytesOfTheProgramRunInAFolder) {
  const std::string input = answers({"", "1", "0", "250", "0", "2", "6", "0", "1", "18", "", "",
                                     "6", "TAXIWAY A", "TWA",  // report to disk
                                     "7", "APRON",             // and to the printer
                                     "1"});
  TestDir dir;
  dir.write("FCRAFT.OKT", fixture("flexible_test_aircraft.okt"));
  const ProgramRun process = run_program(KTZ413M_PATH, dir, input);
  Session memory(input);
  ASSERT_EQ(process.status, 0) << process.errors;
  EXPECT_EQ(memory.run.status, 0);
  EXPECT_EQ(memory.run.errors, "");
  EXPECT_EQ(memory.run.screen, process.screen);
  EXPECT_EQ(memory.files.read("TWA"), dir.read("TWA"));
  EXPECT_EQ(memory.files.read("LPT1"), dir.read("LPT1"));
  EXPECT_NE(dir.read("LPT1").find("APRON"), std::string::npos);
}

}  // namespace

}  // namespace ktz::flexible
