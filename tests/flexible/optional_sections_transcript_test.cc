// Whole sessions with the optional sections of the end-of-run menu: stabilized layers,
// compaction requirements and swelling subgrades shown on the screen, repeated in the
// disk and printer reports, and dropped after a change in the review menu.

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
};

/// The lines after the first line equal to `line`.
std::vector<std::string> after(const std::vector<std::string>& lines, const std::string& line) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == line)
      return std::vector<std::string>(lines.begin() + static_cast<long>(i) + 1, lines.end());
  return {};
}

const std::string kClosingNoteLine =
    at(6, "ADDITIONAL NOTE: VALUES IN ( ) ARE SUBMINIMAL COMPUTED THICKNESSES.");

/// Stabilized P-304 base (factor 1.6) and P-215 subbase (2.3) on the critical section
/// 4.0 / 6.0 / 6.5 of SINGLE 50K, with the 7.5 inches it needs over CBR 20.
const std::vector<std::string> kStabilized =
    joined({empty_lines(15),
            {at(8, std::string(68, '-')), "", at(10, "THICKNESSES FOR STABILIZATION"), "",
             at(10, "BASE STABILIZATION ==> " + padded("P-304, CEMENT TREATED BASE", 45)), "",
             at(10, "SUBBASE STAB. =======> " + padded("P-215, COLD LAID BIT. BASE", 45)), "",
             at(10, "NOTE:  MIN. TOTAL PAVEMENT THICKNESS ==>    7.5 INCHES"),
             at(8, std::string(68, '-'))},
            empty_lines(5),
            {at(15, " TRAF     SURFACE      BASE     SUBBASE   THICKNESS"),
             at(15, " AREA    THICKNESS   THICKNESS    (3)   (2)   (1)"),
             at(15, "         (INCHES)    (INCHES)        (INCHES)"), at(15, std::string(51, '-')),
             at(15, "CRITICAL     4.0        4.0                   3.0"), at(67, ""),
             at(15, "NONCRIT      3.0        3.6                   2.7"), "", "",
             at(15, "EDGE         2.8        2.8                   5.4"), "", "",
             at(11, "NOTE: FOR ADDITIONAL NOTES CONCERNING SOIL STABILIZATION,"),
             at(11, "      PLEASE REFER TO AC 188/7741-2C. SPECIFICALLY,"),
             at(11, "      CHAPTER 5, ITEM #82 ON PAGES 128 - 134."), ""}});

/// Compaction of a cohesionless subgrade under SINGLE 50K (gear class 1, 50000 pounds:
/// category 2).
const std::vector<std::string> kCompaction =
    joined({empty_lines(4),
            {at(15, "C O M P A C T I O N   R E Q U I R E M E N T S"),
             at(15, std::string(45, '-')),
             at(10, "(1) ITEM P-152 COVERS THE CONSTRUCTION AND DENSITY CONTROL OF"),
             at(10, "   SUBGRADE SOILS.  COMPACTION IS CONTROLLED BY TEST OKT T-611."),
             "",
             at(10, "(2) FILLS: AT LEAST 90 % DENSITY FOR COHESIVE AND 95 % FOR"),
             at(10, "   NONCOHESIVE SOILS, THE TOP 9 INCHES OF FILL 5 % MORE."),
             at(10, "   NONCOHESIVE SOILS HAVE A PLASTICITY INDEX BELOW 6."),
             "",
             at(10, "(3) CUTS: THE NATURAL DENSITIES MUST BE AT LEAST THOSE SHOWN"),
             at(10, "   BELOW, OR THE SOIL MUST BE TREATED TO REACH THEM."),
             "",
             at(10, "(4) SWELLING SOILS MAY BE COMPACTED TO REDUCED DENSITIES."),
             at(10, "   COMPACTION REQUIREMENTS FOR NONCOHESIVE SUBGRADE SOILS"),
             "",
             at(11, "DEPTH BELOW ** T O P   O F   S U B G R A D E ** IN INCHES"),
             at(10, " TRAF      FOR DEGREE OF COMPACTION AS % OF OKT T-611 DENSITY"),
             at(11, "AREA    100" + at(12, "95") + at(13, "90") + at(13, "85")),
             at(10, std::string(62, '-')),
             "    CRITICAL   0.0 TO  10.0  10.0 TO  24.0  24.0 TO  36.0  36.0 TO  48.0"}});

const std::vector<std::string> kSwellingHeading =
    joined({empty_lines(10),
            {at(20, "S W E L L I N G   S U B G R A D E S"), at(20, std::string(35, '-'))}});

/// High swell with high moisture fluctuation, as the disk file holds it (no heading).
const std::vector<std::string> kSwelling = joined(
    {empty_lines(7),
     {at(15, "TO IDENTIFY SWELLING SOILS PAST EXPERIENCE OR THE"),
      at(15, "SWELL AS MEASURED IN ASTM D-1883, BEARING RATIO OF"),
      at(15, "LABORATORY-COMPACTED SOILS, IS RECOMMENDED."), "", at(10, std::string(60, '-'))},
     empty_lines(9),
     {at(14, "NOTE:  POTENTIAL FOR MOISTURE FLUCTUATION IS A"),
      at(14, "JUDGMENTAL DECISION AND SHOULD CONSIDER PROXIMITY OF"),
      at(14, "WATER TABLE,THICKNESS OF SWELLING SOIL AND LIKELY"),
      at(14, "VARIATIONS.  PROVISIONS FOR ADEQUATE DRAINAGE IS OF"),
      at(14, "IMPORTANCE WHEN DEALING WITH SWELLING SOILS."),
      "",
      "",
      at(16, "SUBGRADE TREATMENT FOR A SOIL HAVING A HIGH  "),
      at(16, "SWELL POTENTIAL (% SWELL BY ASTM D-1883 : OVER 10 )"),
      at(16, "AND A HIGH POTENTIAL FOR MOISTURE FLUCTUATION"),
      at(10, std::string(60, '-')),
      "",
      "",
      at(13, "STABILIZE SOIL WITH LIME TO A DEPTH OF AT LEAST 18 IN."),
      at(13, "OR RAISE GRADE TO BURY SWELLING SOIL AT LEAST 18 IN."),
      at(13, "BELOW PAVEMENT SECTION OR REMOVE AND REPLACE WITH NON-"),
      at(13, "SWELLING SOIL TO A DEPTH OF AT LEAST 18 IN.  SEE ITEM"),
      at(13, "P-155, LIME-TREATED SUBGRADE."),
      "",
      ""}});

TEST(OptionalSectionsTranscript, ComputedSectionsFollowTheReportUntilAParameterChanges) {
  Session s(answers({"",  // standard pause
                     "1",
                     "0",
                     "250",
                     "0",  // SINGLE 50K, 250 departures
                     "2",
                     "6",
                     "1",
                     "20",
                     "1",  // CBR 6, one subbase of CBR 20, P-209
                     "18",
                     "",
                     "",  // the design on the screen
                     "3",
                     "4",
                     "1.6",
                     "2",
                     "2.3",
                     "",  // stabilized layers
                     "",
                     "4",
                     "1",  // compaction, cohesionless
                     "",
                     "5",
                     "3",
                     "2",  // swelling: high, high
                     "",
                     "8",
                     "WITH SECTIONS",
                     "SECT",  // report to disk and printer
                     "",      //   the pause after the summary
                     "2",
                     "3",
                     "6",  // review: the same CBR typed again
                     "18",
                     "",
                     "",
                     "6",
                     "AFTER CHANGE",
                     "AFTER",
                     "1"}));
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_EQ(s.run.errors, "");

  // On the screen each section ran once from the menu; the report paused once after the
  // summary and went straight on to the menu.
  EXPECT_EQ(count_of(s.run.screen, "THICKNESSES FOR STABILIZATION"), 1);
  EXPECT_EQ(count_of(s.run.screen, "C O M P A C T I O N   R E Q U I R E M E N T S"), 1);
  EXPECT_EQ(count_of(s.run.screen, "S W E L L I N G   S U B G R A D E S"), 1);
  EXPECT_NE(s.run.screen.find("THIS FILE MUST BE A NEW FILE  (          )  ====> \n"
                              "\nPress < ENTER > to continue. \n\n\n\n\n" +
                              at(26, "WHAT WOULD YOU LIKE TO DO?\n")),
            std::string::npos);

  // The disk report: the regular report up to its closing note, then the three sections.
  const std::vector<std::string> disk = s.file_lines("SECT");
  ASSERT_GT(find_lines(disk, {at(15, "CRITICAL     4.0        6.0                   6.5")}), 0);
  EXPECT_EQ(after(disk, kClosingNoteLine),
            joined({empty_lines(4), kStabilized, kCompaction, kSwelling}));

  // The printer: the same sections after the page that ends with the closing note, each on
  // a new page; the swelling copy under its heading and with five more lines.
  const std::vector<std::string> printer = s.file_lines("LPT1");
  EXPECT_EQ(after(printer, kClosingNoteLine.substr(1)), joined({empty_lines(4),
                                                                {"\f"},
                                                                {"\f"},
                                                                shown(kStabilized),
                                                                {"\f"},
                                                                shown(kCompaction),
                                                                {"\f"},
                                                                shown(kSwellingHeading),
                                                                shown(kSwelling),
                                                                empty_lines(5)}));

  // After the change in the review menu the report ends with its closing note.
  const std::vector<std::string> changed = s.file_lines("AFTER");
  ASSERT_GT(changed.size(), 5u);
  EXPECT_EQ(changed[changed.size() - 5], kClosingNoteLine);
  EXPECT_EQ(s.files.read("AFTER").find("STABILIZATION"), std::string::npos);
}

TEST(OptionalSectionsTranscript, LightAircraftDesignRunsTheSectionsOnTheScreen) {
  Session s(
      answers({"", "2", "0",           "2",    "5", "7",  // LIGHT AC at 12500 pounds over CBR 5
               "", "4", "1",                              // compaction: gear class 5, 12500 pounds
               "", "3", "6",           "1.0",  "5", "2.0", "",  // stabilized layers
               "", "6", "LIGHT TITLE", "LREP", "",  "1"}));
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  const std::vector<std::string> screen = lines_of(s.run.screen);
  EXPECT_GT(
      find_lines(screen, {at(9, "(4) SWELLING SOILS MAY BE COMPACTED TO REDUCED DENSITIES."),
                          at(9, "   COMPACTION REQUIREMENTS FOR NONCOHESIVE SUBGRADE SOILS")}),
      0);
  EXPECT_GT(find_lines(screen,
                       {"   CRITICAL   0.0 TO   8.0   8.0 TO  12.0  12.0 TO  24.0  24.0 TO  36.0"}),
            0);
  // The light design's own layers (2.0 / 3.0 / 7.2) stabilized: 3.0 and 3.5; no minimum
  // total thickness and only the critical row.
  EXPECT_GT(find_lines(screen, {at(9, "NOTE:  MIN. TOTAL PAVEMENT THICKNESS ==>    0.0 INCHES")}),
            0);
  const int row =
      find_lines(screen, {at(14, "CRITICAL     2.0        3.0                   3.5"), at(66, "")});
  ASSERT_GT(row, 0);
  EXPECT_EQ(screen[static_cast<std::size_t>(row) + 2], "");
  EXPECT_EQ(count_of(s.run.screen, "NONCRIT"), 0);
  // The light-aircraft report is its header and results only.
  const std::string report = s.files.read("LREP");
  EXPECT_NE(report.find("FOR LIGHT AIRCRAFT"), std::string::npos);
  EXPECT_EQ(report.find("C O M P A C T I O N"), std::string::npos);
  EXPECT_EQ(report.find("STABILIZATION"), std::string::npos);
}

}  // namespace

}  // namespace ktz::flexible
