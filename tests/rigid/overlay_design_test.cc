#include "rigid/overlay_design.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "rigid/rigid_report.h"
#include "rigid/traffic_conversion.h"
#include "tests/support/file_platform.h"
#include "tests/support/test_dir.h"
#include "tests/support/text_lines.h"

namespace ktz::rigid {

using namespace ktz::common;
using namespace ktz::test;

namespace {

const std::string kNoMarker = blanks(8);

/// An overlay of a 10 in existing slab in good condition under heavy traffic (flexible
/// overlay factor 1.0), written to a disk report in a temporary folder.
class OverlayDesignTest : public ::testing::Test {
 protected:
  OverlayDesignTest() : console(keyboard, screen, false), out(console, file_platform()) {
    RigidDesignState& s = *state;
    s.params.pavement_type = 2;
    s.params.concrete_strength = 650;
    s.params.existing_slab_strength = 650;
    s.params.base_slab_thickness = 10;
    s.params.rigid_condition_index = 1.0f;
    s.params.flexible_condition_index = 1.0f;
    s.params.design_k = 100;
    s.params.design_option = 1;
    s.traffic.mix_count = 1;
    s.traffic.controlling_entry = 1;
    s.traffic.controlling_aircraft = 1;
    s.traffic.mix_aircraft(1) = 1;
    s.traffic.mix_design_load(1) = 100000;
    s.aircraft.pass_to_coverage(1) = 1;
    s.traffic.equivalent_coverages = 1.0e6f;  // 50000 departures a year
    out.disk().open(dir.file("REPORT"), OpenPolicy::kReplace);
  }

  std::vector<std::string> report() {
    TrafficConversion traffic;
    traffic.equivalent_coverages = state->traffic.equivalent_coverages;
    traffic.controlling_aircraft = state->traffic.controlling_aircraft;
    design = design_overlays(*state, design_thickness, design_departures(traffic, state->aircraft));
    write_overlay_design(design, out, DestinationRange::only(kDiskUnit));
    out.close_all();
    return lines_of(dir.read("REPORT"));
  }

  float design_thickness = 14;  ///< critical-area slab, inches
  TestDir dir;
  std::istringstream keyboard{"\n\n\n\n"};
  std::ostringstream screen;
  Console console;
  ReportOutput out;
  std::unique_ptr<RigidDesignState> state = std::make_unique<RigidDesignState>();
  OverlayDesign design;
};

/// The lines of one area's block from its "RESULTS FOR" line to the end of its rows.
std::vector<std::string> area_block(const std::vector<std::string>& lines,
                                    const std::string& area) {
  std::string name = area;
  name.resize(8, ' ');
  const auto title =
      std::find(lines.begin(), lines.end(), blanks(23) + "RESULTS FOR " + name + " TRAFFIC AREA");
  if (title == lines.end() || lines.end() - title < 9) return {};
  auto end = title + 8;
  while (end != lines.end() && !end->empty()) ++end;
  return {title, end};
}

/// The rows and marker lines of one area's block, after its heading.
std::vector<std::string> area_rows(const std::vector<std::string>& lines, const std::string& area) {
  std::vector<std::string> block = area_block(lines, area);
  if (block.size() < 8) return {};
  return {block.begin() + 8, block.end()};
}

TEST_F(OverlayDesignTest, EqualStrengthsOnAGoodSlab) {
  const std::vector<std::string> lines = report();
  const std::string rule = blanks(2) + std::string(75, '-');
  EXPECT_EQ(area_block(lines, "CRITICAL"),
            (std::vector<std::string>{
                blanks(23) + "RESULTS FOR CRITICAL TRAFFIC AREA",
                blanks(18) + "REQUIRED THICKNESS OF NEW PAVEMENT ==> 14.00" + blanks(6),
                "",
                rule,
                "       OVERLAY        STEEL   MAX. JOINT   MIN. DOWEL   MAX. DOWEL   DOWEL",
                "    TYPE     THICK    AREA     SPACING       LENGTH       SPACING   DIAMETER",
                "             INCH.   SQ. IN.     FEET        INCHES       INCHES     INCHES",
                rule,
                // (14^1.4 - 10^1.4)^(1/1.4) and sqrt(196 - 100)
                "  PART BND    6.96     0.00      12.5 TO 15   18.00        12.00      0.75   ",
                kNoMarker,
                "  NO BOND     9.80     0.00        15 TO 20   19.00        12.00      1.00   ",
                kNoMarker,
                "  FLEXIBLE   10.00",
            }));
  const auto critical =
      std::find(lines.begin(), lines.end(), area_block(lines, "CRITICAL").front());
  EXPECT_EQ(std::vector<std::string>(critical - 10, critical), std::vector<std::string>(10, ""));

  EXPECT_EQ(area_block(lines, "NONCRIT").at(1),
            blanks(18) + "REQUIRED THICKNESS OF NEW PAVEMENT ==> 12.60" + blanks(6));
  EXPECT_EQ(area_rows(lines, "NONCRIT"),
            (std::vector<std::string>{
                "  PART BND    6.00     0.00      12.5 TO 15   18.00        12.00      0.75   ",
                "  ( 5.0)",
                "  NO BOND     7.67     0.00      12.5 TO 15   19.00        12.00      1.00   ",
                kNoMarker,
                "  FLEXIBLE    6.50",
            }));

  // At the edge the new slab (9.8 in) is thinner than the existing one: both concrete
  // overlays are computed as 0 and the flexible one comes out negative.
  EXPECT_EQ(area_block(lines, "EDGE").at(1),
            blanks(18) + "REQUIRED THICKNESS OF NEW PAVEMENT ==>  9.80" + blanks(6));
  EXPECT_EQ(area_rows(lines, "EDGE"),
            (std::vector<std::string>{
                "  PART BND    6.00     0.00      12.5 TO 15   18.00        12.00      0.75   ",
                "  ( 0.0)",
                "  NO BOND     6.00     0.00      12.5 TO 15   18.00        12.00      0.75   ",
                "  ( 0.0)",
                "  FLEXIBLE    4.00",
                "  ( 0.0)",
            }));

  // The closing notes follow the last area.
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "        NOTE: 1) VALUES IN ( ) ARE SUBMINIMAL COMPUTED THICKNESSES."),
            lines.end());
}

TEST_F(OverlayDesignTest, PoorSlabHasNoPartiallyBondedOverlay) {
  state->params.rigid_condition_index = 0.7f;
  const std::vector<std::string> lines = report();
  EXPECT_EQ(
      std::count_if(lines.begin(), lines.end(),
                    [](const std::string& l) { return l.find("PART BND") != std::string::npos; }),
      0);
  const std::vector<std::string> rows = area_rows(lines, "CRITICAL");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0],
            "  NO BOND    11.22     0.00        15 TO 20   19.00        12.00      1.00   ");
  for (const std::string area : {"NONCRIT", "EDGE"}) {
    ASSERT_FALSE(area_rows(lines, area).empty()) << area;
    EXPECT_EQ(area_rows(lines, area).front().substr(0, 10), "  NO BOND ") << area;
  }
}

TEST_F(OverlayDesignTest, StrongerExistingSlabIsSolvedWithItsOwnStrength) {
  // An edge-stress relation with a constant term only: h = sqrt(B c1), where
  // B = P / (R / 0.975); at 5000 coverages no coverage scaling. With R = 975 psi the
  // existing concrete needs a 10 in new slab, so an 8 in slab counts as 14 x 8 / 10 in.
  RigidDesignState& s = *state;
  s.params.existing_slab_strength = 975;
  s.params.base_slab_thickness = 8;
  s.params.stiffness_ratio = 100;
  s.aircraft.main_gear_load_fraction(1) = 1;
  s.aircraft.gear_load_divisor(1) = 1;
  s.aircraft.stress_coefficients[0](1) = {1.0f, 0.0f, 0.0f};
  s.aircraft.stress_coefficients[1](1) = {1.0f, 0.0f, 0.0f};
  s.traffic.equivalent_coverages = 5000;
  s.aircraft.pass_to_coverage(1) = 40;  // 10000 departures a year: factor 1.0
  const std::vector<std::string> lines = report();
  EXPECT_EQ(area_rows(lines, "CRITICAL"),
            (std::vector<std::string>{
                "  PART BND    6.00     0.00      12.5 TO 15   18.00        12.00      0.75   ",
                "  ( 5.5)",
                "  NO BOND     8.40     0.00      12.5 TO 15   19.00        12.00      1.00   ",
                kNoMarker,
                // 2.5 x (1.0 x 10 - 1.0 x 8): from the existing-strength slab, no marker
                "  FLEXIBLE    5.00",
            }));
  EXPECT_EQ(design.non_closures.count, 0);  // the solution closed
}

TEST_F(OverlayDesignTest, ZeroThicknessOverlaysWithSteelAreSizedAsTheMinimumSlab) {
  // An existing slab as thick as the new one: every concrete overlay is computed as 0 in.
  // Each is sized as the 6 in slab it is built as, never by dividing by sqrt(0).
  RigidDesignState& s = *state;
  s.params.base_slab_thickness = 14;
  s.run.steel_area_input = 0.10f;
  s.params.steel_working_stress = 40000;
  const std::vector<std::string> lines = report();
  for (const std::string area : {"CRITICAL", "NONCRIT", "EDGE"}) {
    const std::vector<std::string> rows = area_rows(lines, area);
    ASSERT_EQ(rows.size(), 6u) << area;
    EXPECT_EQ(rows[0],
              "  PART BND    6.00     0.10      57.97        18.00        12.00      0.75   ")
        << area;
    EXPECT_EQ(rows[1], "  ( 0.0)");
    EXPECT_EQ(rows[2],
              "  NO BOND     6.00     0.10      57.97        18.00        12.00      0.75   ")
        << area;
    EXPECT_EQ(rows[3], "  ( 0.0)");
  }
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find_first_of("*"), std::string::npos) << line;  // a value that does not fit
    EXPECT_EQ(line.find("nan"), std::string::npos) << line;
    EXPECT_EQ(line.find("inf"), std::string::npos) << line;
  }
}

TEST_F(OverlayDesignTest, AreaMinimumsAndMarkers) {
  OverlayAreaResult area;
  area.area_name = "NONCRIT";
  area.required_thickness = 5.5f;
  area.show_partially_bonded = false;
  area.unbonded_thickness = 6.5f;
  area.unbonded_steel_area = 0.12f;
  area.unbonded_slab_length = 40.0f;
  area.flexible_thickness = 3.2f;
  write_overlay_area(area, out, DestinationRange::only(kScreenUnit));
  area.required_thickness = 6.0f;
  area.flexible_thickness = 5.0f;
  write_overlay_area(area, out, DestinationRange::only(kScreenUnit));
  const std::vector<std::string> shown = lines_of(screen.str());

  const std::string hd_line = blanks(17) + "REQUIRED THICKNESS OF NEW PAVEMENT ==> ";
  const std::string steel_row =
      " NO BOND     6.50     0.12      40.00        18.00        12.00      0.75   ";
  const std::string pause =
      "Press < ENTER > to continue. ";  // the prompt record without its control character
  const auto first = std::find(shown.begin(), shown.end(), hd_line + " 6.00( 5.5)");
  ASSERT_NE(first, shown.end());
  const auto first_rows = std::find(first, shown.end(), steel_row);
  ASSERT_NE(first_rows, shown.end());
  EXPECT_EQ(std::vector<std::string>(first_rows, first_rows + 10),
            (std::vector<std::string>{steel_row, blanks(7), " FLEXIBLE    4.00", " ( 3.2)", "", "",
                                      "", "", "", pause}));

  const auto second = std::find(first_rows, shown.end(), hd_line + " 6.00" + blanks(6));
  ASSERT_NE(second, shown.end());
  const auto second_rows = std::find(second, shown.end(), steel_row);
  ASSERT_NE(second_rows, shown.end());
  ASSERT_EQ(shown.end() - second_rows, 9);
  EXPECT_EQ(std::vector<std::string>(second_rows, shown.end()),
            (std::vector<std::string>{steel_row, blanks(7), " FLEXIBLE    5.00", "", "", "", "", "",
                                      pause}));
}

TEST(OverlayOfArea, PartiallyBondedOverlayFromAConditionIndexOfPointSevenFive) {
  // A 14 in new slab over a 10 in existing slab of the same concrete, flexible overlay
  // factor 1.0 and a flexible condition index of 0.5.
  OverlayAreaInput in;
  in.new_slab = 14.0f;
  in.new_slab_in_existing = 14.0f;
  in.required_thickness = 14.0f;
  in.base_slab_thickness = 10.0f;
  in.flexible_condition_index = 0.5f;
  in.flexible_overlay_factor = 1.0f;
  struct Case {
    float cr;
    bool shown;
    float partially_bonded;  // (14^1.4 - cr 10^1.4)^(1/1.4)
    float unbonded;          // sqrt(196 - cr 100)
  };
  const Case cases[] = {
      {1.0f, true, 6.9568f, 9.7980f},
      {0.75f, true, 8.9167f, 11.0000f},
      {0.7499f, false, 8.9174f, 11.0005f},
      {0.0f, false, 14.0f, 14.0f},
  };
  for (const Case& c : cases) {
    in.rigid_condition_index = c.cr;
    const OverlayAreaResult r = overlay_of_area(in);
    EXPECT_EQ(r.show_partially_bonded, c.shown) << c.cr;
    EXPECT_NEAR(r.partially_bonded_thickness, c.partially_bonded, 0.0005f) << c.cr;
    EXPECT_NEAR(r.unbonded_thickness, c.unbonded, 0.0005f) << c.cr;
    EXPECT_FLOAT_EQ(r.flexible_thickness, 22.5f) << c.cr;  // 2.5 (14 - 0.5 x 10)
    EXPECT_FLOAT_EQ(r.required_thickness, 14.0f);
  }
}

TEST(FlexibleOverlayFactor, FoundationModulusSelectsTheRelation) {
  // 10000 departures: F = 0.9 + 0.1676 (4 - Y).
  EXPECT_NEAR(flexible_overlay_factor(10000, 275), 0.946295f, 1e-5);
  EXPECT_NEAR(flexible_overlay_factor(10000, 276), 0.943118f, 1e-5);
  EXPECT_EQ(flexible_overlay_factor(1.0e8f, 100), 1.0f);
  EXPECT_EQ(flexible_overlay_factor(0.0f, 100), 0.4f);
}

TEST(FlexibleOverlayFactor, BelowPointSixDropsToPointFour) {
  // k = 0: Y = 2.2726, so F = 0.55 at 10^(2.2726 - 0.35 / 0.1676) departures.
  EXPECT_EQ(flexible_overlay_factor(std::pow(10.0f, 2.2726f - 0.35f / 0.1676f), 0), 0.4f);

  // Walk the departures float by float across F = 0.6: every factor is 0.4 or at least
  // 0.6, and the one that is exactly 0.6 stays.
  const float at_point_six = std::pow(10.0f, 2.2726f - 0.3f / 0.1676f);
  bool exact_seen = false;
  int point_four = 0;
  for (float d = at_point_six * 0.999f; d < at_point_six * 1.001f; d = std::nextafter(d, 100.0f)) {
    const float f = flexible_overlay_factor(d, 0);
    if (f == 0.4f) {
      ++point_four;
      continue;
    }
    ASSERT_GE(f, 0.6f) << d;
    if (f == 0.6f) exact_seen = true;
  }
  EXPECT_GT(point_four, 0);
  EXPECT_TRUE(exact_seen);
}

}  // namespace

}  // namespace ktz::rigid
