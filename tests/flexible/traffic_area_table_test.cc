/*
 * Checks the table that splits a pavement section into critical, noncritical and edge areas,
 * comparing whole lines of text. The fixture holds one set of layers, turns them or a stabilized
 * set into rows and writes these to the chosen destinations. Expected lines are kept in record
 * form; for screen and printer they pass through shown(), while the disk file is compared
 * unchanged. The tests cover how the areas derive from the critical values, when the parentheses
 * line is filled and what a light aircraft design leaves out.
 */
#include "flexible/traffic_area_table.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/file_platform.h"
#include "tests/support/test_dir.h"
#include "tests/support/text_lines.h"

namespace ktz::flexible {

using namespace ktz::common;
using namespace ktz::test;

namespace {

// Five empty lines precede the heading on disk and printer; the screen gets 18 instead. With the
// four heading lines this puts the critical row at index 9 of the disk text and the parentheses
// line at index 10.
const std::vector<std::string> kHeadingWithSubbases = {
    "",
    "",
    "",
    "",
    "",
    blanks(15) + " TRAF     SURFACE      BASE     SUBBASE   THICKNESS",
    blanks(15) + " AREA    THICKNESS   THICKNESS    (3)   (2)   (1)",
    blanks(15) + "         (INCHES)    (INCHES)        (INCHES)",
    blanks(15) + std::string(51, '-'),
};

// The parentheses line is written even when it has nothing to show, as a record of 67 blanks.
const std::string kNoParentheses = blanks(67);

class TrafficAreaTableTest : public ::testing::Test {
 protected:
  TrafficAreaTableTest() : console(keyboard, screen, false), out(console, file_platform()) {}

  // Leaves the computed_ fields alone; a test that wants parentheses sets them afterwards.
  // Subbases beyond n may hold values, since only the count decides what is printed.
  void set_critical(int n, float surface, float base, float sb1 = 0, float sb2 = 0, float sb3 = 0) {
    subbase_count = n;
    layers.surface_thickness = surface;
    layers.base_thickness = base;
    layers.subbase_thickness(1) = sb1;
    layers.subbase_thickness(2) = sb2;
    layers.subbase_thickness(3) = sb3;
  }
  /// The table of the design (its split with the parentheses), or of `stabilized` in place
  /// of the granular base and subbases.
  void table(DestinationRange range, const StabilizedThicknesses* stabilized = nullptr) {
    const TrafficAreaRows rows =
        stabilized != nullptr
            ? stabilized_area_rows(layers.surface_thickness, *stabilized, subbase_count)
            : design_area_rows(layers, subbase_count);
    write_traffic_area_table(out, rows, subbase_count, light, range);
  }
  // Closes the outputs before reading so that the file is complete. The directory is new on each
  // call, which lets a test call this in a loop.
  std::vector<std::string> disk_table(const StabilizedThicknesses* stabilized = nullptr) {
    TestDir dir;
    out.disk().open(dir.file("REPORT"), OpenPolicy::kReplace);
    table(DestinationRange::only(kDiskUnit), stabilized);
    out.close_all();
    return lines_of(dir.read("REPORT"));
  }

  LayerThicknesses layers;
  int subbase_count = 0;
  bool light = false;
  // The streams must stay declared before the console, and the console before the output: members
  // are built in this order and each is handed to the next.
  std::istringstream keyboard;
  std::ostringstream screen;
  Console console;
  ReportOutput out;
};

TEST_F(TrafficAreaTableTest, NoSubbaseOnTheScreen) {
  set_critical(0, 4, 6);
  table(DestinationRange::only(kScreenUnit));
  std::vector<std::string> records(18, "");
  for (const char* line : {" TRAF     SURFACE      BASE", " AREA    THICKNESS   THICKNESS",
                           "         (INCHES)    (INCHES)"}) {
    records.push_back(blanks(15) + line);
  }
  // Without subbase columns the rule is 31 dashes long instead of 51.
  records.push_back(blanks(15) + std::string(31, '-'));
  records.push_back(blanks(15) + "CRITICAL" + blanks(2) + "   4.0" + blanks(5) + "   6.0");
  records.push_back(kNoParentheses);
  records.push_back(blanks(15) + "NONCRIT " + blanks(2) + "   3.0" + blanks(5) + "   5.4");
  records.push_back("");
  records.push_back("");
  // With no subbase to take it, the base gains what the surface gives up: 4.0 x 0.7 = 2.8, and 6.0
  // + 1.2 = 7.2.
  records.push_back(blanks(15) + "EDGE    " + blanks(2) + "   2.8" + blanks(5) + "   7.2");
  EXPECT_EQ(lines_of(screen.str()), shown(records));
}

TEST_F(TrafficAreaTableTest, OneSubbaseTakesWhatTheEdgeSurfaceAndBaseGiveUp) {
  set_critical(1, 5, 6, 10);
  std::vector<std::string> expected = kHeadingWithSubbases;
  const auto row = [](const char* name, const char* surface, const char* base, const char* sb1) {
    return blanks(15) + name + blanks(2) + surface + blanks(5) + base + blanks(16) + sb1;
  };
  expected.push_back(row("CRITICAL", "   5.0", "   6.0", "  10.0"));
  expected.push_back(kNoParentheses);
  expected.push_back(row("NONCRIT ", "   4.0", "   5.4", "   9.0"));
  expected.push_back("");
  expected.push_back("");
  // The surface drops by 1.5 to 3.5 and the base by 1.8 to 4.2, so the subbase becomes 10.0 + 1.5
  // + 1.8 = 13.3 and the total stays at 21 inches.
  expected.push_back(row("EDGE    ", "   3.5", "   4.2", "  13.3"));
  EXPECT_EQ(disk_table(), expected);
  EXPECT_EQ(screen.str(), "");
}

TEST_F(TrafficAreaTableTest, ThreeSubbasesWithParenthesesOnDiskAndPrinter) {
  // The base was raised from 3.5 to 6.0, taking subbase 3 from 8.0 down to 5.0.
  set_critical(3, 4, 6, 7, 6, 5);
  // A computed value is the one from before the base was raised. Both differ from the present
  // layers, so both appear in parentheses.
  layers.computed_base_thickness = 3.5f;
  layers.computed_subbase_thickness(3) = 8.0f;
  TestDir dir;
  out.disk().open(dir.file("REPORT"), OpenPolicy::kReplace);
  out.printer().open(dir.file("LPT1"));
  table({kDiskUnit, kPrinterUnit});
  out.close_all();

  std::vector<std::string> expected = kHeadingWithSubbases;
  // Subbases are printed from 3 down to 1, the reverse of the argument order of set_critical.
  const auto row = [](const char* name, const char* surface, const char* base, const char* sb3,
                      const char* sb2, const char* sb1) {
    return blanks(15) + name + blanks(2) + surface + blanks(5) + base + blanks(4) + sb3 +
           blanks(1) + sb2 + blanks(1) + sb1;
  };
  expected.push_back(row("CRITICAL", "   4.0", "   6.0", "   5.0", "   6.0", "   7.0"));
  expected.push_back(blanks(37) + "( 3.5)" + blanks(4) + "( 8.0)" + blanks(1) + blanks(6) +
                     blanks(1) + blanks(6));
  expected.push_back(row("NONCRIT ", "   3.0", "   5.4", "   4.5", "   5.4", "   6.3"));
  expected.push_back("");
  expected.push_back("");
  // Only the top subbase changes at the edge.
  expected.push_back(row("EDGE    ", "   2.8", "   4.2", "   8.0", "   6.0", "   7.0"));
  EXPECT_EQ(lines_of(dir.read("REPORT")), expected);
  EXPECT_EQ(lines_of(dir.read("LPT1")), shown(expected));
  EXPECT_EQ(screen.str(), "");
}

TEST_F(TrafficAreaTableTest, ParenthesesShowOnlyWhatTheMinimumBaseChanged) {
  struct Case {
    const char* what;
    int n;
    float computed_base;
    float computed_sb1;
    float computed_sb2;
    std::string line;
  };
  // Every case runs with base 6, subbase 1 of 5 and subbase 2 of 6. A computed base shows whenever
  // it is not 0, even if negative; 100.0 does not fit the four columns and turns into asterisks. A
  // computed subbase shows only if it exceeds the present one and lies within the count: 9 over 5
  // does, 6 over 6 does not, and 8 for subbase 2 needs n = 2.
  const Case cases[] = {
      {"nothing raised", 2, 0, 0, 0, kNoParentheses},
      {"a computed value of 100 or more", 1, 100, 0, 0, blanks(37) + "(****)" + blanks(24)},
      {"a negative computed base", 1, -2, 0, 0, blanks(37) + "(-2.0)" + blanks(24)},
      {"subbase 1 reduced", 1, 3, 9, 0, blanks(37) + "( 3.0)" + blanks(18) + "( 9.0)"},
      {"a subbase not larger than it is now", 2, 3, 0, 6, blanks(37) + "( 3.0)" + blanks(24)},
      {"a subbase above the design", 1, 3, 0, 8, blanks(37) + "( 3.0)" + blanks(24)},
      {"subbase 2 of two", 2, 3, 0, 8, blanks(37) + "( 3.0)" + blanks(11) + "( 8.0)" + blanks(7)},
  };
  for (const Case& c : cases) {
    set_critical(c.n, 4, 6, 5, 6);
    layers.computed_base_thickness = c.computed_base;
    layers.computed_subbase_thickness(1) = c.computed_sb1;
    layers.computed_subbase_thickness(2) = c.computed_sb2;
    const std::vector<std::string> lines = disk_table();
    // Nine heading lines and six for the rows; the check guards the index used next.
    ASSERT_EQ(lines.size(), 15u) << c.what;
    EXPECT_EQ(lines[10], c.line) << c.what;
  }
}

TEST_F(TrafficAreaTableTest, LightAircraftStopsAfterTheCriticalRow) {
  light = true;
  // The granular base of 3 must give way to the stabilized 2.5 in the expected row.
  set_critical(1, 2, 3, 4);
  StabilizedThicknesses stabilized;
  stabilized.base = 2.5f;
  stabilized.subbase(1) = 4.0f;
  std::vector<std::string> expected = kHeadingWithSubbases;
  expected.push_back(blanks(15) + "CRITICAL" + blanks(2) + "   2.0" + blanks(5) + "   2.5" +
                     blanks(16) + "   4.0");
  expected.push_back(kNoParentheses);
  EXPECT_EQ(disk_table(&stabilized), expected);
}

TEST_F(TrafficAreaTableTest, StabilizedTableShowsItsOwnLayersWithoutParentheses) {
  set_critical(1, 5, 8, 10);
  // In the table of the design these would both appear, since 12 exceeds 10; the stabilized table
  // must ignore them.
  layers.computed_base_thickness = 3;
  layers.computed_subbase_thickness(1) = 12;
  StabilizedThicknesses stabilized;
  stabilized.base = 5.0f;
  stabilized.subbase(1) = 4.5f;
  const std::vector<std::string> lines = disk_table(&stabilized);
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines[9], blanks(15) + "CRITICAL" + blanks(2) + "   5.0" + blanks(5) + "   5.0" +
                          blanks(16) + "   4.5");
  EXPECT_EQ(lines[10], kNoParentheses);
  // The edge is worked out from the stabilized layers: 5.0 x 0.7 = 3.5 for surface and base, and
  // 4.5 + 1.5 + 1.5 = 7.5 for the subbase.
  EXPECT_EQ(lines[14], blanks(15) + "EDGE    " + blanks(2) + "   3.5" + blanks(5) + "   3.5" +
                           blanks(16) + "   7.5");
}

}  // namespace

}  // namespace ktz::flexible
