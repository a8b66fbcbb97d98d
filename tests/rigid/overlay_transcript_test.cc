// Whole overlay and light-aircraft sessions of the rigid program, run in memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "rigid/rigid_program.h"
#include "tests/support/memory_session.h"
#include "tests/support/transcript.h"

namespace ktz::rigid {

using namespace ktz::test;
using ktz::common::MemoryPlatform;

namespace {

/// The lines from the first one equal to `first`, `count` of them (empty when not found).
std::vector<std::string> block_from(const std::vector<std::string>& lines, const std::string& first,
                                    std::size_t count) {
  // The whole line has to match, leading blanks included, so a disk title with 23 blanks is not
  // found by a search for the screen's 22. The earliest match wins if a line occurs twice.
  auto at = std::find(lines.begin(), lines.end(), first);
  // A block cut short by the end of the report counts as not found: asking for 13 lines with 12
  // left gives an empty vector. The comparison then fails instead of reading past the end, and
  // since end minus `at` is never negative, the cast to unsigned loses nothing.
  if (at == lines.end() || static_cast<std::size_t>(lines.end() - at) < count) return {};
  return {at, at + static_cast<long>(count)};
}

/// The dual tandem alone (3000 departures, standard design) on k 200 without bases, over a
/// 16 in existing slab of 650 psi with the given rigid condition index and 0.8 flexible, new
/// concrete of 650 psi, plain; the results to the screen, then to the disk file OVL.
std::string overlay_session(const char* rigid_condition_index) {
  // The program reads these answers by position, one line each, with an empty string standing for
  // a bare Enter. Adding, dropping or reordering one shifts every later answer to the wrong
  // prompt. The condition index must stay between the existing slab's 650 and the flexible 0.8.
  std::string text;
  for (const char* a : {"",
                        "2",
                        "0",
                        "3000",
                        "0",
                        "1",
                        "2",
                        "2",
                        "200",
                        "0",
                        "0",
                        "16",
                        "650",
                        rigid_condition_index,
                        "0.8",
                        "650",
                        "0",
                        "23",
                        "",
                        "",
                        "",
                        "",
                        "",
                        "3",
                        "OVERLAY OF RUNWAY 18-36",
                        "OVL",
                        "1"})
    text += std::string(a) + "\n";
  return text;
}

// Disk form of the table heading, with two leading blanks on the rules. Its five lines follow
// three title lines, so the rows of a block start at index 8.
const std::vector<std::string> kTableHeading = {
    "  ---------------------------------------------------------------------------",
    "       OVERLAY        STEEL   MAX. JOINT   MIN. DOWEL   MAX. DOWEL   DOWEL",
    "    TYPE     THICK    AREA     SPACING       LENGTH       SPACING   DIAMETER",
    "             INCH.   SQ. IN.     FEET        INCHES       INCHES     INCHES",
    "  ---------------------------------------------------------------------------",
};

// Builds the expected block that a slice from block_from is compared with. The count asked for
// there must be 8 plus the number of rows given here: 13 for five rows, 14 for six.
std::vector<std::string> area_block(const std::string& title, const std::string& required,
                                    std::vector<std::string> rows) {
  std::vector<std::string> block = {title, required, ""};
  block.insert(block.end(), kTableHeading.begin(), kTableHeading.end());
  block.insert(block.end(), rows.begin(), rows.end());
  return block;
}

TEST(RigidOverlayTranscript, ThreeOverlaysPerAreaWithTheirMinimums) {
  MemoryPlatform files;
  // Input and output share this in-memory store: the aircraft file has to be in place before the
  // run, and the report is read back from the same object afterwards.
  files.write("RCRAFT.OKT", fixture("rigid_two_aircraft.okt"));
  ProgramRun run = run_in_memory(run_rigid_program, files, overlay_session("1.0"));
  // A failed run stops the test here with its error text, before the missing report can produce a
  // string of misleading mismatches.
  ASSERT_EQ(run.status, 0) << run.errors;
  const auto report = lines_of(files.read("OVL"));
  // A concrete overlay row is followed by a marker line even when there is nothing to mark, and
  // then it holds eight blanks. The flexible row gets a marker line only when its value is below
  // the minimum, which is why the edge block is one line longer.
  const std::string blank_marker = "        ";

  // Critical: T = 19.75 in over an equivalent existing slab of 16 in.
  EXPECT_EQ(
      block_from(report, "                       RESULTS FOR CRITICAL TRAFFIC AREA", 13),
      area_block("                       RESULTS FOR CRITICAL TRAFFIC AREA",
                 "                  REQUIRED THICKNESS OF NEW PAVEMENT ==> 19.75      ",
                 {"  PART BND    7.45     0.00      12.5 TO 15   18.00        12.00      0.75   ",
                  blank_marker,
                  "  NO BOND    11.58     0.00        15 TO 20   19.00        12.00      1.00   ",
                  blank_marker, "  FLEXIBLE   13.67"}));
  // Noncritical: the partially bonded overlay falls below 6 in.
  EXPECT_EQ(
      block_from(report, "                       RESULTS FOR NONCRIT  TRAFFIC AREA", 13),
      area_block("                       RESULTS FOR NONCRIT  TRAFFIC AREA",
                 "                  REQUIRED THICKNESS OF NEW PAVEMENT ==> 17.77      ",
                 {"  PART BND    6.00     0.00      12.5 TO 15   18.00        12.00      0.75   ",
                  "  ( 4.3)",
                  "  NO BOND     7.74     0.00      12.5 TO 15   19.00        12.00      1.00   ",
                  blank_marker, "  FLEXIBLE    9.10"}));
  // Edge: the existing slab alone is enough; every overlay is reported at its minimum.
  EXPECT_EQ(
      block_from(report, "                       RESULTS FOR EDGE     TRAFFIC AREA", 14),
      area_block("                       RESULTS FOR EDGE     TRAFFIC AREA",
                 "                  REQUIRED THICKNESS OF NEW PAVEMENT ==> 13.82      ",
                 {"  PART BND    6.00     0.00      12.5 TO 15   18.00        12.00      0.75   ",
                  "  ( 0.0)",
                  "  NO BOND     6.00     0.00      12.5 TO 15   18.00        12.00      0.75   ",
                  "  ( 0.0)", "  FLEXIBLE    4.00", "  ( 0.0)"}));

  // The parameter page lists the existing slab.
  EXPECT_EQ(
      block_from(report, "                   **********PARAMETERS FOR EXISTING SLAB**********", 5),
      (std::vector<std::string>{
          "                   **********PARAMETERS FOR EXISTING SLAB**********",
          "                < 13 >  THICKNESS OF BASE SLAB         =  16.00 INCHES",
          "                < 14 >  SLAB CONCRETE STRENGTH         =      650. PSI",
          "                < 15 >  CONDITION INDEX RIGID          =        1.00",
          "                < 16 >  CONDITION INDEX FLEXIBLE       =        0.80"}));
  // The screen showed the same areas, each followed by its pause.
  EXPECT_NE(
      run.screen.find("                      RESULTS FOR EDGE     TRAFFIC AREA\n"
                      "                 REQUIRED THICKNESS OF NEW PAVEMENT ==> 13.82      \n"),
      std::string::npos);
  // Screen lines have one leading blank fewer than the disk lines. The six newlines end the marker
  // line and leave five empty lines before the prompt.
  EXPECT_NE(run.screen.find(" ( 0.0)\n\n\n\n\n\nPress < ENTER > to continue. "), std::string::npos);
}

// 0.70 lies under the 0.75 at which the partially bonded overlay is still offered, so its row and
// its marker line both disappear.
TEST(RigidOverlayTranscript, PoorConditionLeavesOutThePartiallyBondedOverlay) {
  MemoryPlatform files;
  files.write("RCRAFT.OKT", fixture("rigid_two_aircraft.okt"));
  ProgramRun run = run_in_memory(run_rigid_program, files, overlay_session("0.70"));
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::string report = files.read("OVL");
  // The search covers the whole report, so a partially bonded row in any of the three areas fails
  // the test.
  EXPECT_EQ(report.find("PART BND"), std::string::npos);
  const auto lines = lines_of(report);
  // Eleven lines are the eight of the heading plus an unbonded row, its marker line and the
  // flexible row.
  const auto critical =
      block_from(lines, "                       RESULTS FOR CRITICAL TRAFFIC AREA", 11);
  // block_from returns an empty vector when the title is missing, so the size must be established
  // before indexes 8 and 10 are used.
  ASSERT_EQ(critical.size(), 11u);
  // 390.06 - 179.2 = 210.86, whose root is 14.52. The comparison ends after the thickness column
  // and leaves steel, joints and dowels unchecked.
  EXPECT_EQ(critical[8].substr(0, 20), "  NO BOND    14.52  ");  // sqrt(19.75^2 - 0.7 x 16^2)
  EXPECT_EQ(critical[10].substr(0, 10), "  FLEXIBLE");
}

// Follows one report to two destinations: the disk file is compared with a literal listing, and
// the printer text is then derived from that same listing, so a layout change needs editing in one
// place only.
TEST(RigidLightAircraftTranscript, FromSelectionToStopWithAReportToDiskAndPrinter) {
  MemoryPlatform files;
  files.write("RCRAFT.OKT", fixture("rigid_two_aircraft.okt"));
  // LIGHT AC at its standard 12500 lb on soil condition 13 (CH, good drainage, no frost),
  // which needs the 4 in subbase; report to disk and printer, then stop.
  std::string input;
  for (const char* a : {"", "3", "0", "13", "", "", "5", "APRON 2", "LIGHT", "6"})
    input += std::string(a) + "\n";
  ProgramRun run = run_in_memory(run_rigid_program, files, input);
  ASSERT_EQ(run.status, 0) << run.errors;
  // Compared line by line and in full, so the blanks padding the title after APRON 2 count, as do
  // the empty lines at both ends.
  const std::vector<std::string> report = {
      "",
      "",
      "                ===================================================",
      "                           RIGID PAVEMENT DESIGN PROGRAM",
      "                                 ( K T Z 4 1 2 M )",
      "                           OSTRAVIN",
      "                         VELMARIC",
      "                                 TARNBECK",
      "                ===================================================",
      "                   REFERENCES: ADVISORY CIRCULAR 188/7741-2",
      "",
      "                   APRON 2                                 ",
      "",
      "              ----------------- DESIGN  PARAMETERS ----------------",
      "              ----------------- FOR LIGHT AIRCRAFT ----------------",
      "                  LIGHT AIRCRAFT LOAD      =      12500.",
      "                  SUBGRADE CONDITIONS",
      "                    a. CLASSIFICATION      = CH,MH,OH,OL",
      "                    b. DRAINAGE            =        GOOD",
      "                    c. FROST               =          NO",
      "",
      "                  CONCRETE THICKNESS       =         5.0",
      "                  SUBBASE THICKNESS        = 4.0 MINIMUM",
      "",
      "              ----------------------------------------------------",
  };
  EXPECT_EQ(lines_of(files.read("LIGHT")), report);
  // The printer copy is framed by form feeds, each on a line of its own.
  std::string printed = "\f\n";
  // Each printed line lacks the first column of its disk counterpart. Empty lines are passed
  // through as they are, because substr(1) on an empty string throws.
  for (const std::string& line : report) printed += (line.empty() ? line : line.substr(1)) + "\n";
  printed += "\f\n";
  EXPECT_EQ(files.read("LPT1"), printed);
  // The screen message must agree with the 4.0 MINIMUM in the report. The double blank before
  // REQUIRED is part of the expected text.
  EXPECT_NE(run.screen.find(
                "A MINIMUM SUB-BASE THICKNESS OF 4 IN. IS  REQUIRED UNDER THESE CONDITIONS.\n"),
            std::string::npos);
  // This banner line is expected on the screen only; the report listing has no such line.
  EXPECT_NE(run.screen.find("                                 HAS PRESENTED\n"), std::string::npos);
  EXPECT_EQ(lines_of(run.screen).back(), "Stop - Program terminated.");
  // The path never reaches the review menu.
  EXPECT_EQ(run.screen.find("************** DESIGN PARAMETERS"), std::string::npos);
}

}  // namespace

}  // namespace ktz::rigid
