/*
 * Runs the rigid pavement report writers on a small fixed design and compares their output with
 * literal lines, so a shift of one column or a change in rounding fails a test. The tests share a
 * fixture holding the inputs, the design results and three destinations: a disk file, a printer
 * file and a string that stands for the screen. A file test opens the files, adjusts inputs,
 * writes one or more sections and then reads the lines back, which closes the outputs, so reading
 * comes last. Screen output is read straight from its string and needs no open files.
 */
#include "rigid/rigid_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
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

/// Report writers over a disk file and a printer in a temporary folder, with a scripted
/// screen.
class RigidReportTest : public ::testing::Test {
 protected:
  // The values are chosen to be recognisable in the printed page. The subgrade input of 100 and
  // the design modulus of 250 differ on purpose in effect: the expected page shows 100.0, so a
  // writer that took the wrong one would fail.
  RigidReportTest() : console(keyboard, screen, false), out(console, file_platform()) {
    in.pavement_type = PavementType::kNew;
    in.frost_code = 0;
    in.subgrade_k = 100;
    in.concrete_strength = 650;
    in.granular_base_thickness = 6;
    in.granular_base_type = GranularBaseType::kCrushed;
    in.steel_working_stress = 40000;
    in.steel_area = 0.10f;
    in.degree_days = 1500;
    in.dry_density = 120;
    in.frost_penetration = 40;
    d.frost_penetration = 40;
    d.modulus.k = 250;
  }

  // The rigid:: qualifier is required: this member has the same name as the free function and
  // would otherwise hide it.
  void write_parameter_page(DestinationRange range) {
    rigid::write_parameter_page(in, d, title.view(), out, range);
  }

  // Must run before a section is written to disk or printer. Tests that write only to the screen
  // leave it out.
  void open_report_files() {
    out.disk().open(dir.file("REPORT"), OpenPolicy::kReplace);
    out.printer().open(dir.file("LPT1"));
  }
  // Closes the outputs before reading so that the file holds the complete report. Nothing more
  // should be written through the fixture's outputs afterwards unless they are opened again.
  std::vector<std::string> disk_lines() {
    out.close_all();
    return lines_of(dir.read("REPORT"));
  }
  // Tests call this right after disk_lines(), so closing outputs that are already closed has to
  // stay harmless.
  std::vector<std::string> printer_lines() {
    out.close_all();
    return lines_of(dir.read("LPT1"));
  }
  /// The new-pavement results of the fixture's design thickness and steel.
  void write_new_pavement(DestinationRange range) {
    // The rows are computed afresh on each call, so a test can change the thickness or the steel
    // between two calls and get two different tables in one file.
    d.new_pavement =
        new_pavement_rows(design_thickness, in.steel_area, in.slab_length, in.steel_working_stress);
    write_new_pavement_results(in, d, out, range);
  }
  // Zero steel selects the unreinforced layout, in which the joint column shows a spacing range
  // such as 15 TO 20 instead of a single slab length.
  void plain_concrete() {
    in.steel_area = 0;
    in.steel_working_stress = 0;
  }

  // Declaration order matters from here on. The console is built on the two streams and the report
  // output on the console, so each must follow what it uses; the folder comes first and is
  // therefore destroyed last, after the outputs that hold files in it.
  TestDir dir;
  // Empty lines that answer the continue prompts of a screen report. A report with more than three
  // pauses would run into the end of the input.
  std::istringstream keyboard{"\n\n\n"};
  std::ostringstream screen;
  Console console;
  ReportOutput out;
  RigidInputs in;
  RigidDesign d;
  // Starts at zero, so a test that writes the new-pavement table sets it first.
  float design_thickness = 0;  ///< critical area, inches
  FixedText<40> title{"AIRPORT EXPANSION"};
};

/// The parameter page of the fixture's new pavement as the disk file holds it.
std::vector<std::string> expected_parameter_page(int frost_code) {
  // The page has only two variants: code 0 gives the normal page, and any other value gives the
  // texts of frost group 2 with a reaction of 85.5. A test of another frost group would need this
  // helper extended.
  const std::string i16 = blanks(16);
  const std::string rule = i16 + std::string(51, '-');
  std::vector<std::string> page = {
      "",
      "",
      i16 + "===================================================",
      i16 + "           RIGID PAVEMENT DESIGN PROGRAM",
      i16 + "                 ( K T Z 4 1 2 M ) ",
      i16 + "            OSTRAVIN",
      i16 + "          VELMARIC",
      i16 + "                  TARNBECK",
      i16 + "==================================================",
      i16 + "    REFERENCE: OKT ADVISORY CIRCULAR 188/7741-2",
      rule,
      "",
      blanks(22) + "AIRPORT EXPANSION" + blanks(23),
      "",
      i16 + "---------------- DESIGN PARAMETERS ----------------",
      blanks(21) + "   DESIGN FOR SELECTED AIRCRAFT" + blanks(13),
      rule,
  };
  if (frost_code == 0) {
    page.push_back("                <  1 >  FROST CODE                     =        FG - 0");
    page.push_back("                <  2 >  SUBGRADE K                     =     100.0 PCI");
  } else {
    page.push_back("                <  1 >  FROST CODE                     =        FG - 2");
    page.push_back("                <  2 >  FROST INDEX OF REACTION        =      85.5 PCI");
  }
  // The slab length and the nonfrost and stabilized bases print as zero because the fixture leaves
  // those inputs at their defaults.
  const std::vector<std::string> rest = {
      "                <  3 >  NEW CONCRETE STRENGTH          =      650. PSI",
      "                <  4 >  MODULUS OF ELASTICITY          =  4000000. PSI",
      "                <  5 >  POISSON'S RATIO                =        0.15",
      "                <  6 >  AREA REINFORCING STEEL(SQ IN)  =        0.10",
      "                <  6A>  STEEL WORKING STRESS           =    40000. PSI",
      "                <  6B>  SLAB LENGTH                    =       0. FEET",
      "                <  7 >  THICKNESS OF NONFROST BASE     =   0.00 INCHES",
      frost_code == 0 ? "                <  8 >  THICKNESS OF GRANULAR BASE     =   6.00 INCHES"
                      : "                <  8 >  THICKNESS OF GRANULAR BASE     =   0.00 INCHES",
      frost_code == 0 ? "                <  8A>  TYPE OF GRANULAR BASE          =    CRUSHED   "
                      : "                <  8A>  TYPE OF GRANULAR BASE          =    --------- ",
      "                <  9 >  THICKNESS OF STABILIZED BASE   =   0.00 INCHES",
      "                < 10 >  TYPE OF DESIGN                    STANDARD",
      "                < 11 >   DEGREE DAYS              =         1500.",
      "                < 12 >   DRY DENSITY              =        120.00",
      "                         FROST PENETRATION        =         40.00",
  };
  page.insert(page.end(), rest.begin(), rest.end());
  // Only the normal page ends with this line: 0.65 x 40 inches of penetration gives 26.00.
  if (frost_code == 0)
    page.push_back("                         65% OF FROST PENETRATION =         26.00");
  return page;
}

TEST_F(RigidReportTest, ParameterPageForNormalAndFrostDesign) {
  open_report_files();
  write_parameter_page(DestinationRange::only(kDiskUnit));

  // Frost group 2 with no granular base (its type stays "crushed"): dashes for the type.
  in.frost_code = 2;
  // Differs from the fixture's 100 so that the second page cannot pass by repeating the first
  // page's number.
  in.subgrade_k = 85.5f;
  in.granular_base_thickness = 0;
  write_parameter_page(DestinationRange::only(kDiskUnit));

  // Both pages went to the same open file, so the expected text is one page directly after the
  // other; the two blank lines between them are the second page's own opening lines.
  std::vector<std::string> expected = expected_parameter_page(0);
  std::vector<std::string> frost = expected_parameter_page(2);
  expected.insert(expected.end(), frost.begin(), frost.end());
  EXPECT_EQ(disk_lines(), expected);
}

TEST_F(RigidReportTest, ParameterPageOfOverlayListsTheExistingSlab) {
  in.pavement_type = PavementType::kOverlay;
  in.base_slab_thickness = 10;
  in.existing_slab_strength = 700;
  in.rigid_condition_index = 0.85f;
  in.flexible_condition_index = 0.6f;
  open_report_files();
  write_parameter_page(DestinationRange::only(kDiskUnit));
  const std::vector<std::string> lines = disk_lines();
  // The type of design is the last line before the overlay block, so it serves as the anchor and
  // the lines above it need not be listed again.
  const auto type_line =
      std::find(lines.begin(), lines.end(),
                "                < 10 >  TYPE OF DESIGN                    STANDARD");
  ASSERT_NE(type_line, lines.end());
  const std::vector<std::string> expected = {
      "                   **********PARAMETERS FOR EXISTING SLAB**********",
      "                < 13 >  THICKNESS OF BASE SLAB         =  10.00 INCHES",
      "                < 14 >  SLAB CONCRETE STRENGTH         =      700. PSI",
      "                < 15 >  CONDITION INDEX RIGID          =        0.85",
      "                < 16 >  CONDITION INDEX FLEXIBLE       =        0.60",
      "                < 11 >   DEGREE DAYS              =         1500.",
  };
  // Six lines are compared: the block's heading, items 13 to 16, and the degree days. Including
  // the degree days shows that the block is inserted between items 10 and 11, although its numbers
  // are higher.
  EXPECT_EQ(std::vector<std::string>(type_line + 1, type_line + 7), expected);
}

// No file is opened here, and the page must leave the screen untouched rather than merely
// shortened.
TEST_F(RigidReportTest, ScreenPassHasNoParameterPage) {
  write_parameter_page(DestinationRange::only(kScreenUnit));
  EXPECT_EQ(screen.str(), "");
}

/// The rows of every new-pavement table in the lines, each table found by its heading
/// between two rules.
std::vector<std::string> table_rows(const std::vector<std::string>& lines) {
  const std::string rule = blanks(5) + std::string(70, '-');
  std::vector<std::string> rows;
  for (std::size_t i = 0; i + 4 < lines.size(); ++i) {
    // A table heading is a rule, three lines of column titles and a second rule, so the two rules
    // lie four lines apart. The loop bound keeps the second index inside the lines.
    if (lines[i] != rule || lines[i + 4] != rule) continue;
    // Advances the outer index itself, past both rules and through the rows up to the blank line
    // that ends them, so no table is read twice. A subminimal marker under a row is not blank and
    // would be returned as a row too.
    for (i += 5; i < lines.size() && !lines[i].empty(); ++i) rows.push_back(lines[i]);
  }
  return rows;
}

TEST_F(RigidReportTest, NewPavementRowsWithAndWithoutSteel) {
  // From 10.0 inches the expected rows follow 0.9 and 0.7 of the critical thickness: 9.0 for the
  // noncritical area and 7.0 for the edge.
  design_thickness = 10.0f;
  open_report_files();
  write_new_pavement(DestinationRange::only(kDiskUnit));
  plain_concrete();
  write_new_pavement(DestinationRange::only(kDiskUnit));
  // With steel the slab length it permits replaces the joint spacing; the edge keeps the
  // critical slab length and gets the steel its thinner slab needs. Plain concrete shows
  // no steel and the joint spacing.
  EXPECT_EQ(table_rows(disk_lines()),
            (std::vector<std::string>{
                "      CRITICAL 10.0    0.10        49.        19.0        12.0        1.00   ",
                "      NONCRIT   9.0    0.10        51.        19.0        12.0        1.00   ",
                "      EDGE      7.0    0.08        49.        18.0        12.0        0.75   ",
                "      CRITICAL 10.0    0.00      15 TO 20     19.0        12.0        1.00   ",
                "      NONCRIT   9.0    0.00      15 TO 20     19.0        12.0        1.00   ",
                "      EDGE      7.0    0.00    12.5 TO 15     18.0        12.0        0.75   ",
            }));
}

TEST_F(RigidReportTest, NewPavementFrostLinesAndHeading) {
  design_thickness = 10.0f;
  open_report_files();
  write_new_pavement(DestinationRange::only(kDiskUnit));
  in.frost_code = 2;
  write_new_pavement(DestinationRange::only(kDiskUnit));
  const std::vector<std::string> lines = disk_lines();
  const std::string dashes = blanks(5) + std::string(70, '-');
  // The report opens with 13 blank lines, which are part of the compared layout.
  std::vector<std::string> normal(13, "");
  normal.push_back(blanks(28) + "FROST PENETRATION =  40.00");
  normal.insert(normal.end(), 4, "");
  normal.push_back(blanks(8) + "DESIGN NOT CONSIDERING FROST PENETRATION INTO SUBGRADE.");
  normal.push_back(blanks(8) + "(NORMAL SUBGRADE STRENGTH)");
  const std::vector<std::string> heading = {
      "",
      dashes,
      "        TRAF  REQD     AREA     MAX JOINT   MIN DOWEL  MAX DOWEL    DOWEL ",
      "        AREA  THICK    STEEL     SPACING     LENGTH     SPACING     DIAM.",
      "              INCHES   SQ.IN.     FEET       INCHES     INCHES      INCHES",
      dashes,
  };
  normal.insert(normal.end(), heading.begin(), heading.end());
  // Guards the iterator arithmetic below, which would run past the end of a shorter report.
  ASSERT_GT(lines.size(), normal.size());
  EXPECT_EQ(
      std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(normal.size())),
      normal);

  // The second report is found by its own sentence, since its position depends on the length of
  // the first.
  const auto reduced = std::find(lines.begin(), lines.end(),
                                 blanks(19) + "DESIGN BASED ON REDUCED SUBGRADE STRENGTH.");
  ASSERT_NE(reduced, lines.end());
  EXPECT_EQ(*(reduced + 1), blanks(19) + "     (FROST PENETRATION OF SUBGRADE.)");
  EXPECT_EQ(*(reduced + 3), dashes);
}

TEST_F(RigidReportTest, SubminimalEdgeOnEveryDestination) {
  // 0.7 x 7.0 = 4.9 in rounds to 5.0, reported at the 6.0 in minimum.
  design_thickness = 7.0f;
  plain_concrete();
  const std::string edge =
      "      EDGE      6.0    0.00    12.5 TO 15     18.0        12.0        0.75   ";
  const std::string marker = blanks(18) + "( 5.0)";

  // The screen pass comes before the files are opened, so its output is checked apart from the
  // file passes.
  write_new_pavement(DestinationRange::only(kScreenUnit));
  const std::vector<std::string> shown = lines_of(screen.str());
  // The first character of a record is carriage control. The disk keeps it, while screen and
  // printer drop it, hence substr(1) for those two.
  const auto on_screen = std::find(shown.begin(), shown.end(), edge.substr(1));
  ASSERT_NE(on_screen, shown.end());
  EXPECT_EQ(*(on_screen + 1), marker.substr(1));
  // The noncritical area is 0.9 x 7.0 = 6.3 inches, which rounds to 6.5. That is above the 6.0
  // minimum, so this row gets no marker.
  EXPECT_EQ(*(on_screen - 1),
            "     NONCRIT   6.5    0.00    12.5 TO 15     18.0        12.0        0.75   ");
  // The pause after the rows: 4 blank lines, then the prompt (shown without its control
  // character), before the notes.
  EXPECT_EQ(std::vector<std::string>(on_screen + 2, on_screen + 7),
            (std::vector<std::string>{"", "", "", "", "Press < ENTER > to continue. "}));

  open_report_files();
  write_new_pavement({kDiskUnit, kPrinterUnit});
  const std::vector<std::string> disk_report = disk_lines();
  const std::vector<std::string> printer_report = printer_lines();
  for (const bool disk : {true, false}) {
    const std::vector<std::string>& lines = disk ? disk_report : printer_report;
    const auto row = std::find(lines.begin(), lines.end(), disk ? edge : edge.substr(1));
    ASSERT_NE(row, lines.end());
    EXPECT_EQ(*(row + 1), disk ? marker : marker.substr(1));
    // Exactly one marker per report: a second would mean that another row was marked or that the
    // edge was written twice.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), *(row + 1)), 1);
  }
}

TEST_F(RigidReportTest, DiskAndPrinterGetTheSameLinesPrinterAlsoThePageEjects) {
  design_thickness = 7.0f;
  open_report_files();
  write_parameter_page({kDiskUnit, kPrinterUnit});
  write_new_pavement({kDiskUnit, kPrinterUnit});
  const std::vector<std::string> disk = disk_lines();
  const std::vector<std::string> printer = printer_lines();
  // Naming the disk and the printer must not send anything to the screen as well.
  EXPECT_TRUE(screen.str().empty());

  // The printer shows each record without its carriage control; a page eject is "\f".
  std::vector<std::string> disk_as_printed;
  for (const std::string& record : disk) {
    // On disk the control character may only be a blank, so removing it below loses no text and no
    // page eject can hide in the disk file.
    ASSERT_TRUE(record.empty() || record[0] == ' ') << record;
    disk_as_printed.push_back(record.empty() ? record : record.substr(1));
  }
  std::vector<std::size_t> ejects;
  std::vector<std::string> printed;
  // Ejects are taken out of the printer lines and their positions kept, so the remaining text can
  // be compared line by line with the disk report.
  for (std::size_t i = 0; i < printer.size(); ++i) {
    if (printer[i] == "\f") {
      ejects.push_back(i);
    } else {
      printed.push_back(printer[i]);
    }
  }
  EXPECT_EQ(printed, disk_as_printed);
  // One eject opens the parameter page, one the closing notes.
  ASSERT_EQ(ejects.size(), 2u);
  EXPECT_EQ(ejects[0], 0u);
  // Four blank lines follow the eject before the first note, which puts the note at offset 5. The
  // check keeps that index inside the report.
  ASSERT_LT(ejects[1] + 5, printer.size());
  EXPECT_EQ(printer[ejects[1] + 5],
            "       NOTE: 1) VALUES IN ( ) ARE SUBMINIMAL COMPUTED THICKNESSES.");
}

TEST_F(RigidReportTest, ClosingNotes) {
  open_report_files();
  write_closing_notes(out, DestinationRange::only(kDiskUnit));
  const std::vector<std::string> lines = disk_lines();
  const std::vector<std::string> first = {
      "",
      "",
      "",
      "",
      "        NOTE: 1) VALUES IN ( ) ARE SUBMINIMAL COMPUTED THICKNESSES.",
      "",
      "              2) AT THE PAVEMENT EDGE THE TOTAL THICKNESS OF BASE",
      "                 AND SURFACE MUST BE EQUAL TO THE TOTAL THICKNESS",
      "                 AT THE CENTER OF THE PAVEMENT.",
      "",
      "              3) JOINTING OF CONCRETE PAVEMENTS IS AN IMPORTANT DESIGN",
  };
  ASSERT_GT(lines.size(), first.size());
  EXPECT_EQ(
      std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(first.size())),
      first);

  // Notes 3 to 6: each opens with its number at 14 blanks, continues at 17 blanks, and a
  // blank line separates two notes; nothing is wider than the 80-column console.
  int next_note = 4;
  bool after_blank = false;
  for (std::size_t i = first.size(); i < lines.size(); ++i) {
    const std::string& line = lines[i];
    EXPECT_LE(line.size(), 80u) << line;
    if (line.empty()) {
      // Two blank lines in a row would fail here.
      EXPECT_FALSE(after_blank);
      after_blank = true;
      continue;
    }
    if (after_blank) {
      // The prefix is 14 blanks plus a digit, a parenthesis and a blank, 17 characters in all, so
      // a note's first line and its continuation lines start their text in the same column.
      EXPECT_EQ(line.substr(0, 17), blanks(14) + std::to_string(next_note) + ") ");
      ++next_note;
    } else {
      EXPECT_EQ(line.substr(0, 17), blanks(17));
      // Together with the 17 blanks above, this pins the text to exactly that column; deeper
      // indentation fails.
      EXPECT_NE(line[17], ' ');
    }
    after_blank = false;
  }
  // The counter stands one past the last note: 7 means that notes 4, 5 and 6 each opened in order
  // and no further one followed.
  EXPECT_EQ(next_note, 7);
  EXPECT_FALSE(after_blank);
}

}  // namespace

}  // namespace ktz::rigid
