// Whole sessions of the rigid program, run in memory with a fixture aircraft
// file: what the engineer sees, the disk report and the printer output.
#include "tests/support/transcript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string_view>

#include "rigid/rigid_program.h"
#include "tests/support/memory_session.h"
#include "tests/support/test_dir.h"

namespace ktz::rigid {

using namespace ktz::test;
using ktz::common::MemoryPlatform;

namespace {

bool contains_line(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

/// The printer's rendering of disk records: each record without its carriage-control
/// character (every record of these reports starts with a blank).
std::string as_printed(const std::string& disk) {
  std::string printed;
  for (const std::string& line : lines_of(disk))
    printed += (line.empty() ? line : line.substr(1)) + "\n";
  return printed;
}

std::string without_page_ejects(std::string printed) {
  for (std::size_t p; (p = printed.find("\f\n")) != std::string::npos;) printed.erase(p, 2);
  return printed;
}

// Two aircraft (a dual at its standard load, 1200 departures; a dual tandem, 3000), the
// standard design, a new pavement with frost code 0 (1500 degree days, 125 pcf) on k 200,
// 4 in of stabilized base, 650 psi concrete, 0.10 sq in of grade 60 steel; then a crushed
// granular base of 6 in through review items 6 and 7, and the calculation.
const std::vector<const char*> kNewPavementSession = {
    "",                                              // continue
    "1",  "0",   "1200", "2",   "0",   "3000", "0",  // traffic
    "1",                                             // design option: standard
    "1",                                             // new pavement
    "1",  "0",   "1500", "125", "200",  // frost considered, code 0, degree days, density, k
    "4",  "650", "0.1",  "3",           // stabilized base, strength, steel area, type
    "6",  "6",   "1",                   // review: granular base 6 in, crushed
    "23",                               // continue calculations
    "",   "",    "",     "",            // pauses: departures, controlling, results, menu
};

TEST(RigidTranscript, NewPavementOnTheScreen) {
  MemoryPlatform files;
  files.write("RCRAFT.OKT", fixture("rigid_two_aircraft.okt"));
  auto typed = kNewPavementSession;
  typed.push_back("1");  // end program
  ProgramRun run = run_in_memory(run_rigid_program, files, answers(typed));
  ASSERT_EQ(run.status, 0) << run.errors;
  auto lines = lines_of(run.screen);

  // Review screen after the changes: the stabilized and granular bases, steel, frost values.
  EXPECT_TRUE(
      contains_line(lines, "               <  6 >   GRANULAR BASE THICKNESS  =       6.00"));
  EXPECT_TRUE(
      contains_line(lines, "               <  7 >   TYPE OF GRANULAR BASE    =  CRUSHED  "));
  EXPECT_TRUE(
      contains_line(lines, "               < 11A>   STEEL WORKING STRESS(PSI)=   40000.00"));
  EXPECT_TRUE(
      contains_line(lines, "                        FROST PENETRATION        =      73.93"));
  EXPECT_TRUE(
      contains_line(lines, "                        65% OF FROST PENETRATION =      48.05"));

  // Traffic reduced to the dual tandem: the dual's 1200 departures count as 105.
  EXPECT_TRUE(contains_line(
      lines, "        DUAL 100K            100000.               1200.             105."));
  EXPECT_TRUE(contains_line(
      lines, "        DTANDEM 400K         400000.               3000.            3000."));
  EXPECT_TRUE(contains_line(
      lines, "       FOR DTANDEM 400K   DESIGN LOAD =  400000.    DEPARTURES =     3105."));

  // k 200 raised to 316.3 by the bases (not printed on the screen), design thickness 19.17 in.
  EXPECT_TRUE(contains_line(
      lines, "     CRITICAL 19.0    0.12        43.        20.0        18.0        1.5    "));
  EXPECT_TRUE(contains_line(
      lines, "     NONCRIT  17.5    0.10        42.        20.0        18.0        1.5    "));
  EXPECT_TRUE(contains_line(
      lines, "     EDGE     13.5    0.10        43.        20.0        15.0        1.5    "));
  EXPECT_EQ(run.screen.find("K AT SURF OF BASE"), std::string::npos);
  EXPECT_EQ(run.screen.find('\f'), std::string::npos);

  EXPECT_EQ(lines.back(), "Stop - Program terminated.");
  EXPECT_EQ(files.read("LPT1"), "");
}

TEST(RigidTranscript, ReportToDiskAndPrinter) {
  MemoryPlatform files;
  files.write("RCRAFT.OKT", fixture("rigid_two_aircraft.okt"));
  auto typed = kNewPavementSession;
  for (const char* a : {"5", "RUNWAY 09-27 EXTENSION", "REPORT", "1"}) typed.push_back(a);
  ProgramRun run = run_in_memory(run_rigid_program, files, answers(typed));
  ASSERT_EQ(run.status, 0) << run.errors;

  EXPECT_NE(run.screen.find("LAST FILE NAME WAS ( RADOUT   ) ====> "), std::string::npos);
  const std::string disk = files.read("REPORT");
  auto lines = lines_of(disk);
  ASSERT_GT(lines.size(), 100u);
  const std::vector<std::string> page_start = {
      "",
      "",
      "                ===================================================",
      "                           RIGID PAVEMENT DESIGN PROGRAM",
      "                                 ( K T Z 4 1 2 M ) ",
      "                            OSTRAVIN",
      "                          VELMARIC",
      "                                  TARNBECK",
      "                ==================================================",
      "                    REFERENCE: OKT ADVISORY CIRCULAR 188/7741-2",
      "                ---------------------------------------------------",
      "",
      "                      RUNWAY 09-27 EXTENSION                  ",
      "",
      "                ---------------- DESIGN PARAMETERS ----------------",
      "                        DESIGN FOR SELECTED AIRCRAFT             ",
      "                ---------------------------------------------------",
      "                <  1 >  FROST CODE                     =        FG - 0",
      "                <  2 >  SUBGRADE K                     =     200.0 PCI",
      "                <  3 >  NEW CONCRETE STRENGTH          =      650. PSI",
      "                <  4 >  MODULUS OF ELASTICITY          =  4000000. PSI",
      "                <  5 >  POISSON'S RATIO                =        0.15",
      "                <  6 >  AREA REINFORCING STEEL(SQ IN)  =        0.10",
      "                <  6A>  STEEL WORKING STRESS           =    40000. PSI",
      "                <  6B>  SLAB LENGTH                    =       0. FEET",
      "                <  7 >  THICKNESS OF NONFROST BASE     =   0.00 INCHES",
      "                <  8 >  THICKNESS OF GRANULAR BASE     =   6.00 INCHES",
      "                <  8A>  TYPE OF GRANULAR BASE          =    CRUSHED   ",
      "                <  9 >  THICKNESS OF STABILIZED BASE   =   4.00 INCHES",
      "                < 10 >  TYPE OF DESIGN                    STANDARD",
      "                < 11 >   DEGREE DAYS              =         1500.",
      "                < 12 >   DRY DENSITY              =        125.00",
      "                         FROST PENETRATION        =         73.93",
      "                         65% OF FROST PENETRATION =         48.05",
      "                <16 >  K AT SURF OF BASE              =      257.0",
      "                <16 >  K AT SURF OF BASE              =      316.3",
  };
  ASSERT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + page_start.size()), page_start);
  EXPECT_TRUE(contains_line(
      lines, "      CRITICAL 19.0    0.12        43.        20.0        18.0        1.5    "));
  EXPECT_TRUE(contains_line(
      lines, "        FOR DTANDEM 400K   DESIGN LOAD =  400000.    DEPARTURES =     3105."));
  EXPECT_TRUE(
      contains_line(lines, "        NOTE: 1) VALUES IN ( ) ARE SUBMINIMAL COMPUTED THICKNESSES."));
  EXPECT_EQ(disk.find('\f'), std::string::npos);

  // The printer receives the same report after the disk file, with its page ejects: before
  // the parameter page, before the departures table, after the controlling aircraft and
  // before the closing notes.
  const std::string printed = files.read("LPT1");
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\f'), 4);
  EXPECT_EQ(printed.substr(0, 2), "\f\n");
  EXPECT_EQ(without_page_ejects(printed), as_printed(disk));
}

TEST(RigidTranscript, ReportToThePrinterAloneEjectsTwiceAfterTheControllingAircraft) {
  MemoryPlatform files;
  files.write("RCRAFT.OKT", fixture("rigid_two_aircraft.okt"));
  auto typed = kNewPavementSession;
  for (const char* a : {"4", "RUNWAY 09-27 EXTENSION", "1"}) typed.push_back(a);
  ProgramRun run = run_in_memory(run_rigid_program, files, answers(typed));
  ASSERT_EQ(run.status, 0) << run.errors;

  // Ejects before the parameter page and before the departures table; after the
  // controlling aircraft the block's own eject (the printer comes first) and the pass's
  // destination eject follow each other; one more before the closing notes.
  std::vector<std::string> pages;
  const std::string printed = files.read("LPT1");
  for (std::size_t from = 0;;) {
    const std::size_t eject = printed.find("\f\n", from);
    pages.push_back(printed.substr(from, eject == std::string::npos ? eject : eject - from));
    if (eject == std::string::npos) break;
    from = eject + 2;
  }
  ASSERT_EQ(pages.size(), 6u);
  EXPECT_EQ(pages[0], "");
  EXPECT_NE(pages[1].find("DESIGN PARAMETERS"), std::string::npos);
  EXPECT_NE(pages[1].find("K AT SURF OF BASE              =      316.3\n"), std::string::npos);
  EXPECT_EQ(pages[2].find("\n\n\n\n\n\n\n\n       ------"), 0u);
  EXPECT_NE(pages[2].find("CONTROLLING AIRCRAFT"), std::string::npos);
  EXPECT_EQ(pages[3], "");
  EXPECT_NE(pages[4].find("     CRITICAL 19.0 "), std::string::npos);
  EXPECT_EQ(pages[5].find("\n\n\n\n       NOTE: 1)"), 0u);
  EXPECT_EQ(run.screen.find("K AT SURF OF BASE"), std::string::npos);
}

TEST(RigidTranscript, EndOfRunMenuPausesOnlyWhileTheResultsAreOnTheScreen) {
  MemoryPlatform files;
  files.write("RCRAFT.OKT", fixture("rigid_two_aircraft.okt"));
  auto typed = kNewPavementSession;
  for (const char* a : {"x", "", "7", "", "6", "", "",  // unreadable, 7, frost notes
                        "4", "0123456789012345678901234567890123456789ABCDEF",  // printer
                        "3", "DISK", "REPORT",            // disk after the printer
                        "2", "23", "", "", "", "", "1"})  // review, screen, stop
    typed.push_back(a);
  ProgramRun run = run_in_memory(run_rigid_program, files, answers(typed));
  ASSERT_EQ(run.status, 0) << run.errors;
  auto lines = lines_of(run.screen);

  const std::string menu_prompt = "WHAT WOULD YOU LIKE TO DO? < 1 - 6 > ====> ";
  std::vector<std::string> menu(5, "");
  menu.push_back("                          WHAT WOULD YOU LIKE TO DO?");
  menu.push_back("");
  for (const char* item :
       {"< 1 >  END PROGRAM", "< 2 >  REVIEW INPUT DATA", "< 3 >  OUTPUT RESULTS TO DISK",
        "< 4 >  OUTPUT RESULTS TO PRINTER", "< 5 >  OUTPUT RESULTS TO DISK AND PRINTER",
        "< 6 >  FROST CODE INSTRUCTIONS"})
    menu.push_back("                       " + std::string(item));
  menu.insert(menu.end(), 12, "");
  menu.push_back(menu_prompt);
  EXPECT_TRUE(std::search(lines.begin(), lines.end(), menu.begin(), menu.end()) != lines.end());

  // From the first menu on: the continue prompt comes before the menu while the range is the
  // screen (after the results, an unreadable answer and an answer out of range), not after the
  // frost notes and not after a printer or disk report.
  const std::string pause = "Press < ENTER > to continue. ";
  std::vector<std::string> flow;
  const auto first_menu = std::find(lines.begin(), lines.end(), menu_prompt);
  ASSERT_NE(first_menu, lines.end());
  const auto results_pause =
      std::find(std::make_reverse_iterator(first_menu), lines.rend(), pause).base() - 1;
  for (auto l = results_pause; l != lines.end(); ++l) {
    if (*l == pause || *l == menu_prompt || *l == "Press <ENTER> to continue. " ||
        l->rfind("LAST FILE NAME WAS", 0) == 0 ||
        *l == "SELECT NUMBER TO CHANGE. < 1 - 23 > ====> ")
      flow.push_back(*l);
  }
  const std::vector<std::string> expected = {
      pause,
      menu_prompt,  // after the results: x
      pause,
      menu_prompt,  // 7
      pause,
      menu_prompt,  // 6
      "Press <ENTER> to continue. ",
      "Press <ENTER> to continue. ",  // the frost notes
      menu_prompt,                    // 4: printer
      menu_prompt,                    // 3: disk
      "LAST FILE NAME WAS ( RADOUT   ) ====> ",
      menu_prompt,                                   // 2: review
      "SELECT NUMBER TO CHANGE. < 1 - 23 > ====> ",  // 23: the screen again
      pause,
      pause,
      pause,
      pause,
      menu_prompt,  // 1: stop
  };
  EXPECT_EQ(flow, expected);

  // The title is cut to 40 characters; the review in between sent the results back to the
  // screen only, so the file holds the one disk report.
  const std::string printed = files.read("LPT1");
  EXPECT_NE(printed.find("0123456789012345678901234567890123456789\n"), std::string::npos);
  EXPECT_EQ(printed.find("ABCDEF"), std::string::npos);
  const std::string disk = files.read("REPORT");
  EXPECT_NE(disk.find("DISK"), std::string::npos);
  std::size_t reports = 0;
  for (std::size_t p = 0; (p = disk.find("RIGID PAVEMENT DESIGN PROGRAM", p)) != std::string::npos;
       ++p)
    ++reports;
  EXPECT_EQ(reports, 1u);
  EXPECT_EQ(
      std::count(lines.begin(), lines.end(),
                 "     CRITICAL 19.0    0.12        43.        20.0        18.0        1.5    "),
      2);
}

// An entry not above 0 for the steel is no steel: plain concrete, shown as 0.00 wherever the
// steel appears, exactly as an entry of 0.
TEST(RigidTranscript, NegativeSteelIsPlainConcreteLikeZero) {
  auto run_with_steel = [](const char* steel, MemoryPlatform& files) {
    files.write("RCRAFT.OKT", fixture("rigid_two_aircraft.okt"));
    std::vector<const char*> typed;
    for (const char* a : kNewPavementSession) {
      if (std::string_view(a) == "3" && !typed.empty() && std::string_view(typed.back()) == "0.1") {
        typed.back() = steel;  // no steel: the type is not asked
        continue;
      }
      typed.push_back(a);
    }
    for (const char* a : {"3", "PLAIN", "REPORT", "1"}) typed.push_back(a);
    return run_in_memory(run_rigid_program, files, answers(typed));
  };
  MemoryPlatform zero_files;
  MemoryPlatform negative_files;
  const ProgramRun zero = run_with_steel("0", zero_files);
  const ProgramRun negative = run_with_steel("-1", negative_files);
  ASSERT_EQ(negative.status, 0) << negative.errors;
  const auto screen = lines_of(negative.screen);
  const auto disk = lines_of(negative_files.read("REPORT"));
  EXPECT_TRUE(
      contains_line(screen, "               < 11 >   AREA(INS.) NEW STEEL     =       0.00"));
  EXPECT_TRUE(
      contains_line(disk, "                <  6 >  AREA REINFORCING STEEL(SQ IN)  =        0.00"));
  for (const std::vector<std::string>* lines : {&screen, &disk}) {
    for (const char* area : {"CRITICAL", "NONCRIT"}) {
      const auto row = std::find_if(lines->begin(), lines->end(), [&](const std::string& l) {
        return l.find(area) != std::string::npos && l.find(" 0.00 ") != std::string::npos;
      });
      EXPECT_NE(row, lines->end()) << area;
    }
  }
  EXPECT_EQ(negative.screen, zero.screen);
  EXPECT_EQ(negative_files.read("REPORT"), zero_files.read("REPORT"));
}

// The second name is typed with blanks before it: still the same file.
TEST(RigidTranscript, SecondReportToTheSameFileIsAddedAfterTheFirst) {
  MemoryPlatform files;
  files.write("RCRAFT.OKT", fixture("rigid_two_aircraft.okt"));
  auto typed = kNewPavementSession;
  for (const char* a :
       {"3", "FIRST", "REPORT", "3", "SECOND", "  REPORT", "3", "THIRD", "OTHER", "1"})
    typed.push_back(a);
  ProgramRun run = run_in_memory(run_rigid_program, files, answers(typed));
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::string first = files.read("REPORT");
  EXPECT_NE(first.find("FIRST"), std::string::npos);
  EXPECT_NE(first.find("SECOND"), std::string::npos);
  EXPECT_LT(first.find("FIRST"), first.find("SECOND"));
  EXPECT_NE(run.screen.find("LAST FILE NAME WAS ( REPORT   ) ====> "), std::string::npos);
  const std::string other = files.read("OTHER");
  EXPECT_NE(other.find("THIRD"), std::string::npos);
  EXPECT_EQ(other.find("SECOND"), std::string::npos);
  EXPECT_EQ(files.read("LPT1"), "");
}

// A report name that already names a regular file with other content starts that file
// from empty: none of the old bytes stay, whether they are fewer or more than the report's,
// in memory and in a real folder alike.
TEST(RigidTranscript, ReportOverAnExistingFileRewritesItFromEmpty) {
  auto typed = kNewPavementSession;
  for (const char* a : {"3", "DISK", "REPORT", "1"}) typed.push_back(a);
  MemoryPlatform fresh;
  fresh.write("RCRAFT.OKT", fixture("rigid_two_aircraft.okt"));
  ASSERT_EQ(run_in_memory(run_rigid_program, fresh, answers(typed)).status, 0);
  const std::string report = fresh.read("REPORT");
  ASSERT_GT(report.size(), 1000u);

  const struct {
    const char* what;
    std::string old_content;
  } cases[] = {
      {"one short line", "OLD DESIGN\n"},
      {"more bytes than the report", std::string(report.size() + 500, 'X')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryPlatform files;
    files.write("RCRAFT.OKT", fixture("rigid_two_aircraft.okt"));
    files.write("REPORT", c.old_content);
    ASSERT_EQ(run_in_memory(run_rigid_program, files, answers(typed)).status, 0);
    EXPECT_EQ(files.read("REPORT"), report);

    TestDir dir;
    dir.write("RCRAFT.OKT", fixture("rigid_two_aircraft.okt"));
    dir.write("REPORT", c.old_content);
    const ProgramRun process = run_program(KTZ412M_PATH, dir, answers(typed));
    ASSERT_EQ(process.status, 0) << process.errors;
    EXPECT_EQ(dir.read("REPORT"), report);
  }
}

}  // namespace

namespace {

TEST(RigidTranscript, RestartWithAnotherFrostGroupRecomputesTheFrostIndex) {
  MemoryPlatform files;
  files.write("RCRAFT.OKT", fixture("rigid_two_aircraft.okt"));
  // FG-1 on 6 in of non-frost base (index 71.82), then review item 2 and FG-2: the restart
  // asks only the code, and the index must follow it (8 x 6 + 3 = 51.00).
  ProgramRun run =
      run_in_memory(run_rigid_program, files,
                    answers({"",  "1",   "0", "1200", "0", "1", "1", "1", "1500", "125", "6", "",
                             "0", "650", "0", "2",    "1", "1", "2", "0", "650",  "0",   "22"}));
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::string fg1 = "               <  4 >   FROST INDEX OF REACTION  =      71.82\n";
  const std::string fg2 = "               <  4 >   FROST INDEX OF REACTION  =      51.00\n";
  ASSERT_NE(run.screen.find(fg1), std::string::npos);
  EXPECT_NE(run.screen.find(fg2, run.screen.find(fg1)), std::string::npos);
  EXPECT_NE(run.screen.find("FG - 2\n"), std::string::npos);
}

// The same session run as a process in a folder: the in-memory platform stands in for the
// real files byte for byte.
TEST(RigidTranscript, InMemoryRunLeavesTheBytesOfTheProgramRunInAFolder) {
  auto typed = kNewPavementSession;
  for (const char* a : {"4", "PRINTED", "3", "DISK", "REPORT", "1"}) typed.push_back(a);
  TestDir dir;
  dir.write("RCRAFT.OKT", fixture("rigid_two_aircraft.okt"));
  const ProgramRun process = run_program(KTZ412M_PATH, dir, answers(typed));
  MemoryPlatform files;
  files.write("RCRAFT.OKT", fixture("rigid_two_aircraft.okt"));
  const ProgramRun memory = run_in_memory(run_rigid_program, files, answers(typed));
  ASSERT_EQ(process.status, 0) << process.errors;
  EXPECT_EQ(memory.status, 0);
  EXPECT_EQ(memory.errors, "");
  EXPECT_EQ(memory.screen, process.screen);
  EXPECT_EQ(files.read("REPORT"), dir.read("REPORT"));
  EXPECT_EQ(files.read("LPT1"), dir.read("LPT1"));
  EXPECT_NE(dir.read("LPT1").find("PRINTED"), std::string::npos);
}

}  // namespace

}  // namespace ktz::rigid
