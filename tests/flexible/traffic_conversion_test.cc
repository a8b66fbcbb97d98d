/*
 * Checks how a mix of aircraft is converted into traffic of the one that controls the design, and
 * how that result is printed. A test adds entries to the shared design state, converts them, then
 * compares the numbers or sends the result to a report routine and reads the text back from an
 * in-memory screen or temporary files. The result does not follow later edits of the mix, so a
 * test that changes an input converts again. The expected coverages come from departures x 20
 * years / passes per coverage.
 */
#include "flexible/traffic_conversion.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/report_output.h"
#include "flexible/flexible_design_state.h"
#include "flexible/traffic_report.h"
#include "tests/support/file_platform.h"
#include "tests/support/test_dir.h"
#include "tests/support/text_lines.h"

namespace ktz::flexible {

using namespace ktz::common;
using namespace ktz::test;

namespace {

/// Two aircraft that differ only in name and gear: 95 % of the load on two wheels, five
/// passes per coverage, depth factors 1.0.
class TrafficConversionTest : public ::testing::Test {
 protected:
  TrafficConversionTest() : console(keyboard, screen, false), out(console, file_platform()) {
    for (int k = 1; k <= 2; ++k) {
      AircraftTable& a = s.aircraft;
      a.alpha_row(k) = 1;
      a.contact_area(k) = 200;
      a.main_gear_load_fraction(k) = 0.95f;
      a.main_gear_wheels(k) = 2;
      a.gear_wheel_multiplier(k) = 1;
      a.pass_to_coverage(k) = 5;
      a.gear_class(k) = 1;
      for (int d = 1; d <= 10; ++d) a.depth_factors(k)(d) = 1;
    }
    s.aircraft.aircraft_name(1) = "B-FIRST";
    s.aircraft.aircraft_name(2) = "C-SECOND";
    s.params.subgrade_cbr = 6;
  }

  // Entries are numbered from 1: the count is raised first and the new count is the index. Setting
  // mix_count back to 0 therefore makes the next call overwrite entry 1.
  void add_entry(int aircraft, float load, float departures) {
    const int i = ++s.mix.mix_count;
    s.mix.mix_aircraft(i) = aircraft;
    s.mix.design_load(i) = load;
    s.mix.annual_departures(i) = departures;
  }
  // Replaces the whole of t from the current state, and fails the test if the conversion reports
  // any non-closure, so no test compares numbers from a calculation that did not close.
  void convert() {
    t = equivalent_traffic(mix_inputs_of(s.mix), s.aircraft, s.params.subgrade_cbr);
    EXPECT_EQ(t.non_closures.count, 0);
  }

  FlexibleDesignState s;
  TrafficConversion t;
  // Two empty lines, though a pause needs one: the spare shows whether a pause read too much. The
  // streams are declared before the console because members are built in declaration order and the
  // console is given both.
  std::istringstream keyboard{"\n\n"};
  std::ostringstream screen;
  Console console;
  ReportOutput out;
};

TEST_F(TrafficConversionTest, SingleAircraftControlsWithItsOwnDepartures) {
  add_entry(2, 50000, 1000);
  convert();
  EXPECT_EQ(t.controlling_aircraft, 2);
  EXPECT_EQ(t.controlling_entry, 1);
  // 1000 departures x 20 years / 5 passes per coverage = 4000 coverages.
  EXPECT_FLOAT_EQ(t.coverages(1), 4000);
  EXPECT_FLOAT_EQ(t.equivalent_coverages, 4000);
  EXPECT_FLOAT_EQ(t.design_departures, 1000);

  show_controlling_aircraft(s.aircraft, t, out, DestinationRange::only(kScreenUnit));
  const std::vector<std::string> expected = {
      "",
      "",
      "",
      "",
      "",
      "",
      blanks(29) + "CONTROLLING AIRCRAFT",
      blanks(14) + std::string(50, '-'),
      blanks(19) + "FOR C-SECOND     DESIGN LOAD =   50000.",
      blanks(19) + "DESIGN ANNUAL DEPARTURES     =    1000.",
      blanks(14) + std::string(50, '-'),
      "",
      "Press < ENTER > to continue. ",
  };
  EXPECT_EQ(lines_of(screen.str()), expected);
  EXPECT_EQ(keyboard.tellg(), 1);  // the pause read its line
}

TEST_F(TrafficConversionTest, TheThickestAloneControlsAndTiesKeepTheFirstEntry) {
  add_entry(1, 50000, 1000);
  add_entry(2, 50000, 1000);
  convert();
  EXPECT_EQ(t.controlling_entry, 1);
  EXPECT_EQ(t.controlling_aircraft, 1);
  // The two entries are equal, so each brings 4000 coverages. Turned back into departures, 8000 x
  // 5 / 20 = 2000.
  EXPECT_FLOAT_EQ(t.equivalent_coverages, 8000);
  EXPECT_FLOAT_EQ(t.design_departures, 2000);

  // More traffic on the second entry makes it the thicker one.
  s.mix.annual_departures(2) = 3000;
  // Entry 2 now has 3000 x 20 / 5 = 12000 coverages of its own against 4000 for entry 1.
  convert();
  EXPECT_EQ(t.controlling_entry, 2);
  EXPECT_EQ(t.controlling_aircraft, 2);
}

TEST_F(TrafficConversionTest, GearFactorThenWheelLoadRatio) {
  // A dual-wheel entry in a mix controlled by a single-wheel aircraft: 1.3 times its
  // departures at equal wheel loads, the square root of that at a quarter of the load.
  s.aircraft.gear_class(2) = 2;
  add_entry(1, 50000, 2000);
  add_entry(2, 50000, 500);
  convert();
  // The factors below hold only for conversion into entry 1, so the test stops here if the other
  // entry controls.
  ASSERT_EQ(t.controlling_entry, 1);
  EXPECT_NEAR(t.converted_coverages(2), 1.3f * 500 * 20 / 5, 0.01f);
  EXPECT_NEAR(t.equivalent_coverages, 8000 + 2600, 0.01f);

  // Both aircraft carry 95 % of the load on two wheels, so the wheel loads stand in the same ratio
  // as the design loads, 12500 / 50000 = 0.25, whose square root is the exponent 0.5. The gear
  // factor has to come first: taking the root of 500 and then multiplying by 1.3 would give about
  // 116 coverages.
  s.mix.design_load(2) = 12500;
  convert();
  // 650 departures at a quarter of the wheel load: 10^(log10 650 / 2) = 25.49510 departures,
  // 25.49510 x 20 years / 5 passes per coverage = 101.98039 coverages.
  EXPECT_NEAR(t.converted_coverages(2), 101.98039f, 0.001f);
}

TEST_F(TrafficConversionTest, GearClassesOutsideTheTableConvertAsTheirNearestGear) {
  struct Case {
    int entry_class;
    int controlling_class;
    float factor;
  };
  // 4 (the heaviest, tandem-axle gears) as dual tandem; 5 (light aircraft) and any other
  // class as single wheel.
  for (const Case& c : {Case{4, 1, 2.0f}, Case{4, 2, 1.7f}, Case{5, 3, 0.5f}, Case{2, 4, 0.6f},
                        Case{1, 5, 1.0f}, Case{2, 5, 1.3f}, Case{7, 2, 0.8f}}) {
    // Empties the mix so that the two entries of this case land at 1 and 2 again instead of piling
    // up behind those of the last case.
    s.mix.mix_count = 0;
    s.aircraft.gear_class(1) = c.controlling_class;
    s.aircraft.gear_class(2) = c.entry_class;
    add_entry(1, 50000, 2000);
    add_entry(2, 50000, 500);
    convert();
    ASSERT_EQ(t.controlling_entry, 1);
    // 2000 is the second entry's own coverage count, 500 x 20 / 5. Wheel loads are equal, so the
    // gear factor alone changes it: class 4 into class 1 gives 2.0 x 2000 = 4000.
    EXPECT_NEAR(t.converted_coverages(2), c.factor * 2000, 0.02f)
        << c.entry_class << " into " << c.controlling_class;
  }
}

TEST_F(TrafficConversionTest, EquivalentDeparturesTableOnDiskThenPrinter) {
  TestDir dir;
  out.disk().open(dir.file("REPORT"), OpenPolicy::kReplace);
  out.printer().open(dir.file("LPT1"));
  add_entry(1, 50000, 2000);
  // With its decimal point, 12000000. takes nine characters and the column has eight, so the table
  // must show asterisks.
  add_entry(2, 50000, 12000000);
  convert();
  show_equivalent_departures(mix_inputs_of(s.mix), s.aircraft, t, out, {kDiskUnit, kPrinterUnit});
  // The files are closed before they are read back, so that buffered output has reached them.
  out.close_all();
  // The listed departures must add up to the design departures. The tolerance is relative because
  // a float near 12 million cannot hold fractions: here it is about 12 departures.
  EXPECT_NEAR(t.equivalent_departures(1) + t.equivalent_departures(2), t.design_departures,
              t.design_departures * 1e-6f);

  const std::string rule = blanks(8) + std::string(58, '-');
  const std::vector<std::string> expected = {
      "",
      "",
      "",
      "",
      "",
      rule,
      blanks(8) + "   FOR          DESIGN         DESIGN       EQUIV.  ANNUAL",
      blanks(8) + "                 LOAD        DEPARTURES       DEPARTURES",
      rule,
      blanks(8) + "B-FIRST     " + blanks(3) + "  50000." + blanks(7) + "   2000." + blanks(9) +
          "   2000.",
      blanks(8) + "C-SECOND    " + blanks(3) + "  50000." + blanks(7) + "********" + blanks(9) +
          "********",
      rule,
  };
  EXPECT_EQ(lines_of(dir.read("REPORT")), expected);
  // The printer takes the same records with their carriage control acted on.
  std::vector<std::string> printed;
  // Drops the first column, which holds the carriage control. Empty lines are passed through
  // because substr(1) throws on an empty string.
  for (const std::string& line : expected) printed.push_back(line.empty() ? line : line.substr(1));
  EXPECT_EQ(lines_of(dir.read("LPT1")), printed);
  EXPECT_EQ(screen.str(), "");
}

TEST_F(TrafficConversionTest, ControllingBlockToAReportHasNoPause) {
  TestDir dir;
  out.disk().open(dir.file("REPORT"), OpenPolicy::kReplace);
  add_entry(2, 50000, 1000);
  convert();
  // Overwritten after the conversion to force a value too wide for its eight-character field;
  // converting again would discard it.
  t.design_departures = 10000000;
  show_controlling_aircraft(s.aircraft, t, out, DestinationRange::only(kDiskUnit));
  out.close_all();
  const std::vector<std::string> lines = lines_of(dir.read("REPORT"));
  // Two lines fewer than on the screen, where an empty line and the prompt follow the block. The
  // size is asserted first because lines[9] is read next.
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[9], blanks(20) + "DESIGN ANNUAL DEPARTURES     = ********");
  EXPECT_EQ(screen.str(), "");
}

TEST_F(TrafficConversionTest, NoPassesPerCoverageGiveNoDesignDepartures) {
  // A zero here would be the divisor when departures become coverages. The design departures must
  // come out as exactly zero, and the coverages neither infinite nor NaN.
  s.aircraft.pass_to_coverage(1) = 0;
  add_entry(1, 50000, 1000);
  convert();
  EXPECT_EQ(t.design_departures, 0.0f);
  EXPECT_TRUE(std::isfinite(t.equivalent_coverages));

  // Joins the zero-ratio entry, which stays in the mix, so a conversion between the two aircraft
  // must also give finite numbers.
  add_entry(2, 40000, 1000);
  convert();
  for (int i = 1; i <= 2; ++i) EXPECT_TRUE(std::isfinite(t.converted_coverages(i)));
  EXPECT_TRUE(std::isfinite(t.design_departures));
}

}  // namespace

}  // namespace ktz::flexible
