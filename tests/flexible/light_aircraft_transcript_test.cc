// Whole light-aircraft sessions of the flexible program: the light aircraft chosen alone,
// its parameter menu, the chart design with its failure, and its reports to the disk file
// and the printer.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "flexible/flexible_program.h"
#include "tests/support/memory_session.h"
#include "tests/support/text_lines.h"
#include "tests/support/transcript.h"

namespace ktz::flexible {

using namespace ktz::test;
using ktz::common::MemoryPlatform;

namespace {

/// A run of KTZ413M with an aircraft list of SINGLE 50K (1) and LIGHT AC (2).
struct Session {
  MemoryPlatform files;
  ProgramRun run;
  explicit Session(const std::string& input) {
    files.write("FCRAFT.OKT", fixture("flexible_optional_sections.okt"));
    run = run_in_memory(run_flexible_program, files, input);
  }
  std::vector<std::string> file_lines(const std::string& name) const {
    return lines_of(files.read(name));
  }
  std::vector<std::string> screen() const { return lines_of(run.screen); }
};

/// The parameter menu as the screen shows it, frost not considered.
std::vector<std::string> parameter_menu(const std::string& load) {
  return joined({empty_lines(6),
                 {at(15, "******** LIGHT AC DESIGN PARAMETERS ********"),
                  at(16, "< 1 >  LIGHT AIRCRAFT LOAD      =" + load),
                  at(16, "< 2 >  SUBGRADE FROST CODE      =    F - -1"),
                  at(16, "< 3 >  SUBGRADE CBR             =       5.0"),
                  at(16, "< 4 >  DEGREE DAYS              =        0."),
                  at(16, "< 5 >  DRY DENSITY              =      0.00"),
                  at(23, "FROST PENETRATION        =      0.00"),
                  at(16, "< 6 >  *******     STOP PROGRAM     *******"),
                  at(16, "< 7 >  ****** CONTINUE  CALCULATIONS ******")},
                 empty_lines(8),
                 {"SELECT NUMBER TO CHANGE < 1 - 5 >, < 6 > TO EXIT PROGRAM,",
                  "OR < 7 > TO CONTINUE WITH THE CALCULATIONS ====> "}});
}

/// The results block of 12500 pounds over CBR 5, as written to a disk file.
const std::vector<std::string> kResults =
    joined({empty_lines(13),
            {at(27, "SURFACE THICKNESS =   2.0"), at(27, "BASE CBR          =  80.0"),
             at(27, "BASE THICKNESS    =   3.0"), at(27, "SUBBASE CBR       =  20.0"),
             at(27, "SUBBASE THICKNESS =   7.2"), at(27, "SUBGRADE CBR      =   5.0")},
            empty_lines(5)});

/// The light-aircraft report header as written to a disk file.
std::vector<std::string> header(const std::string& title) {
  std::string title_field = title;
  title_field.resize(40, ' ');
  return joined(
      {empty_lines(2),
       {at(14, std::string(52, '=')), at(14, "         FLEXIBLE PAVEMENT DESIGN PROGRAM"),
        at(14, "                 ( K T Z 4 1 3 M )"), at(14, "           OSTRAVIN"),
        at(14, "         VELMARIC"), at(14, "                 TARNBECK"),
        at(14, std::string(52, '=')), at(14, "   REFERENCES: ADVISORY CIRCULAR 188/7741-2"),
        at(14, std::string(52, '-'))},
       empty_lines(2),
       {at(22, title_field), "", at(14, "----------------- DESIGN  PARAMETERS ---------------"),
        at(14, "----------------- FOR LIGHT AIRCRAFT ---------------"),
        at(21, "   DESIGN FOR LIGHT AC" + std::string(22, ' ')), at(14, std::string(52, '-')),
        at(18, "< 1 >  AIRCRAFT LOAD            =  12500.00"),
        at(18, "< 2 >  SUBGRADE FROST CODE      =  F - *"),
        at(18, "< 3 >  SUBGRADE CBR             =      5.00"),
        at(18, "< 4 >  DEGREE DAYS              =      0.00"),
        at(18, "< 5 >  DRY DENSITY(#/CU. FT.)   =      0.00"),
        at(25, "FROST PENETRATION        =      0.00"),
        at(25, "65% OF FROST PENETRATION =      0.00"), at(14, std::string(52, '-'))}});
}

const std::vector<std::string> kFailure = joined({empty_lines(15),
                                                  {at(19, "INTERPOLATION ROUTINE FAILURE")},
                                                  empty_lines(9),
                                                  {"Press < ENTER > to continue. "}});

TEST(LightAircraftTranscript, DesignReportsAndAFailedChartFromSelectionToStop) {
  Session s(answers({"",            // standard pause
                     "2",     "0",  // LIGHT AC alone at its gross load
                     "2",     "5",  // frost not considered, CBR 5
                     "7",           // continue: the design on the screen
                     "",      "8",     "TRAINER APRON",
                     "LIGHT",  // report to disk and printer
                     "",      "2",     "1",
                     "3500",  "7",                 // review: a load below the chart
                     "",      "",                  //   both lookups fail
                     "",      "6",                 // disk output after the failure: the menu
                     "1",     "12500", "7",        //   instead of the report
                     "",      "7",     "PRINTED",  // report to the printer
                     "",      "1"}));              // stop
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_EQ(s.run.errors, "");
  const std::vector<std::string> screen = s.screen();
  EXPECT_EQ(screen.back(), "Stop - Program terminated.");
  EXPECT_EQ(count_of(s.run.screen, "HAS PRESENTED"), 1);
  EXPECT_EQ(s.run.screen.find("NUMBER OF SUBBASES?"), std::string::npos);
  EXPECT_EQ(s.run.screen.find("< 18 >"), std::string::npos);

  // The first menu after the CBR, then the results and the pause of the end-of-run menu.
  const int first = find_lines(screen, joined({{"ENTER CBR FOR SUBGRADE ====> "},
                                               parameter_menu("    12500."),
                                               shown(kResults),
                                               {"", "Press < ENTER > to continue. "}}));
  ASSERT_GT(first, 0);
  // A load below the chart: its message for each of the two lookups, then the results of
  // the last good design.
  const int failed = find_lines(
      screen, joined({parameter_menu("     3500."), kFailure, kFailure, shown(kResults)}), first);
  ASSERT_GT(failed, first);
  EXPECT_EQ(count_of(s.run.screen, "INTERPOLATION ROUTINE FAILURE"), 2);
  // The disk choice after the failure says why no report follows and shows the menu again,
  // asking neither title nor name.
  EXPECT_GT(find_lines(screen,
                       joined({{"WHAT WOULD YOU LIKE TO DO?  < 1 - 9 > ====> ",
                                "NO REPORT WRITTEN: THE INPUT DATA LIE OUTSIDE THE TABLES - "
                                "REVIEW THEM."},
                               parameter_menu("     3500.")}),
                       failed),
            failed);
  EXPECT_EQ(count_of(s.run.screen, "PROJECT TITLE"), 2);

  // The disk file: one report, header and results; the second disk choice added nothing.
  EXPECT_EQ(s.file_lines("LIGHT"), joined({header("TRAINER APRON"), kResults}));
  EXPECT_FALSE(s.files.exists("LOST"));
  // The printer: each report on pages of its own.
  EXPECT_EQ(s.file_lines("LPT1"), joined({{"\f"},
                                          shown(header("TRAINER APRON")),
                                          shown(kResults),
                                          {"\f"},
                                          {"\f"},
                                          shown(header("PRINTED")),
                                          shown(kResults),
                                          {"\f"}}));
}

TEST(LightAircraftTranscript, StopInTheFirstParameterMenuEndsBeforeAnyDesign) {
  Session s(answers({"", "2", "0", "2", "5", "6"}));
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  const std::vector<std::string> screen = s.screen();
  EXPECT_EQ(count_of(s.run.screen, "PRESENTS"), 1);
  EXPECT_EQ(count_of(s.run.screen, "HAS PRESENTED"), 1);
  EXPECT_EQ(s.run.screen.find("SURFACE THICKNESS"), std::string::npos);
  EXPECT_EQ(s.run.screen.find("WHAT WOULD YOU LIKE TO DO?"), std::string::npos);
  const int menu = find_lines(screen, parameter_menu("    12500."));
  ASSERT_GT(menu, 0);
  EXPECT_GT(find_lines(screen, {at(34, "HAS PRESENTED")}), menu);
  EXPECT_EQ(screen.back(), "Stop - Program terminated.");
  EXPECT_EQ(s.files.read("LPT1"), "");
}

}  // namespace

}  // namespace ktz::flexible
