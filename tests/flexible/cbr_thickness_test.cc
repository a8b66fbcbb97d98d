#include "flexible/cbr_thickness.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <sstream>
#include <string>

#include "common/non_closure_message.h"

namespace ktz::flexible {

using namespace ktz::common;

namespace {

/// Aircraft 1 of the worked example: alpha row 1, 200 square inches of contact area, 95 %
/// of 50,000 lb on two main-gear wheels, multiplier 1 and every depth factor 1.0, so the
/// equivalent tire pressure is 118.75 psi at any depth.
class CbrThicknessTest : public ::testing::Test {
 protected:
  CbrThicknessTest() {
    AircraftTable& a = aircraft;
    a.alpha_row(1) = 1;
    a.contact_area(1) = 200;
    a.main_gear_load_fraction(1) = 0.95f;
    a.main_gear_wheels(1) = 2;
    a.gear_wheel_multiplier(1) = 1;
    set_depth_factors({1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
  }

  void set_depth_factors(std::initializer_list<float> factors) {
    int d = 1;
    for (float f : factors) aircraft.depth_factors(1)(d++) = f;
  }
  CbrSolution solution(float coverages, float cbr) {
    return cbr_thickness(aircraft, coverages, 1, cbr, 1, 50000);
  }
  float thickness(float coverages, float cbr) { return solution(coverages, cbr).thickness; }

  AircraftTable aircraft;
};

TEST_F(CbrThicknessTest, WorkedExampleRoundsToTheHalfInch) {
  struct Case {
    float coverages;
    float cbr;
    float expected;  // 16.70, 7.38, 5.09 and 20.41 before rounding
  };
  for (const Case& c :
       {Case{1000, 6, 16.5f}, Case{1000, 20, 7.5f}, Case{1000, 30, 5.0f}, Case{10000, 6, 20.5f}}) {
    const CbrSolution solved = solution(c.coverages, c.cbr);
    EXPECT_EQ(solved.thickness, c.expected) << c.coverages << " over CBR " << c.cbr;
    EXPECT_TRUE(solved.closed) << c.coverages << " over CBR " << c.cbr;
  }
  // A CBR above the tire pressure (r >= 1) needs only a thin layer.
  EXPECT_EQ(thickness(1000, 150), 0.5f);
}

TEST_F(CbrThicknessTest, FormulaBranchesMeetAtTheirLimits) {
  // CBR 26.125 makes r exactly 0.22, where the logarithmic formula takes over (5.77 inches);
  // the next smaller CBR still uses the square-root formula (5.65).
  EXPECT_EQ(thickness(1000, 26.125f), 6.0f);
  EXPECT_EQ(thickness(1000, 26.1249981f), 5.5f);
  // r = 0.2713: 0.51492 x (L x L) gives 4.7499995 inches, just below the quarter-inch step
  // (4.5); scaling L before squaring it would give 4.75 and round up to 5.0.
  EXPECT_EQ(thickness(1000, 32.2144356f), 4.5f);
}

TEST(LoadRepetitionFactor, CubicMeetsTheCheckingFactorsOfEveryRow) {
  const float check[8][4] = {
      {0.405f, 0.61f, 0.81f, 0.99f},   {0.4f, 0.59f, 0.755f, 0.89f},
      {0.395f, 0.575f, 0.71f, 0.825f}, {0.39f, 0.565f, 0.688f, 0.788f},
      {0.38f, 0.555f, 0.655f, 0.765f}, {0.37f, 0.545f, 0.65f, 0.725f},
      {0.36f, 0.535f, 0.64f, 0.705f},  {0.359f, 0.53f, 0.63f, 0.68f},
  };
  for (int row = 1; row <= 8; ++row) {
    float coverages = 10;
    for (int c = 0; c < 4; ++c, coverages *= 10) {
      EXPECT_NEAR(load_repetition_factor(coverages, row), check[row - 1][c], 0.0006f)
          << "row " << row << ", " << coverages << " coverages";
    }
  }
}

TEST(LoadRepetitionFactor, BelowTenAndBeyondTenThousandCoverages) {
  // Below 10 coverages the slope is 0.2 per decade for every row; beyond 10,000 the row's line.
  // 9 coverages: log10 9 - 1 = -0.0457575, times 0.2 = -0.0091515 below the row's first factor.
  EXPECT_NEAR(load_repetition_factor(9, 1), 0.3958485f, 1e-6f);  // 0.405 - 0.0091515
  EXPECT_NEAR(load_repetition_factor(9, 8), 0.3498485f, 1e-6f);  // 0.359 - 0.0091515
  // 20,000 coverages: log10 20000 - 4 = 0.30103 decades along the row's line.
  EXPECT_NEAR(load_repetition_factor(20000, 1), 1.0411751f, 1e-6f);  // 0.17 x 0.30103 + 0.99
  EXPECT_NEAR(load_repetition_factor(20000, 8), 0.6860206f, 1e-6f);  // 0.02 x 0.30103 + 0.68
  // No traffic makes no repetitions; a count beyond the reals stays finite.
  EXPECT_EQ(load_repetition_factor(0, 1), 0.0f);
  EXPECT_TRUE(std::isfinite(load_repetition_factor(INFINITY, 1)));
}

TEST(LoadRepetitionFactor, RowsOutsideTheTableTakeTheFirstRow) {
  // 1000 coverages (u = 2) on row 1: 0.405 + 2 x (0.205 + 1 x (-0.0025)) = 0.81.
  for (int row : {0, 9, -3}) EXPECT_NEAR(load_repetition_factor(1000, row), 0.81f, 1e-6f) << row;
}

TEST_F(CbrThicknessTest, DepthFactorFollowsTheCubicOfEachSpanAndRunsOnToOne) {
  // Span 0-30 holds x^3, span 30-60 holds 27 + x^2, span 60-90 a straight line.
  set_depth_factors({0, 1, 8, 27, 28, 31, 36, 35, 34, 33});
  EXPECT_FLOAT_EQ(depth_factor(aircraft, 15, 1), 3.375f);
  EXPECT_FLOAT_EQ(depth_factor(aircraft, 30, 1), 27.0f);
  EXPECT_FLOAT_EQ(depth_factor(aircraft, 45, 1), 29.25f);
  EXPECT_FLOAT_EQ(depth_factor(aircraft, 75, 1), 34.5f);
  EXPECT_FLOAT_EQ(depth_factor(aircraft, 90, 1), 33.0f);
  EXPECT_FLOAT_EQ(depth_factor(aircraft, 100, 1), 29.8f);  // 33 + 10 in x (1 - 33) / 100 in

  set_depth_factors({1, 1, 1, 1, 1, 1, 1, 1, 0.9f, 0.8f});
  EXPECT_FLOAT_EQ(depth_factor(aircraft, 140, 1), 0.9f);
  EXPECT_FLOAT_EQ(depth_factor(aircraft, 190, 1), 1.0f);
  set_depth_factors({1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
  EXPECT_EQ(depth_factor(aircraft, 500, 1), 1.0f);
}

TEST_F(CbrThicknessTest, NonClosureReportsAndReturnsTheLastThicknessUnrounded) {
  // A factor that drops sharply below 20 inches makes the estimates swing without end.
  set_depth_factors({3, 3, 3, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f});
  const CbrSolution solved = solution(1000, 3);
  EXPECT_FALSE(solved.closed);
  EXPECT_NEAR(solved.thickness, 12.2722f, 0.00005f);
  // The compute step shows the message for each iteration that did not close, in order.
  NonClosures non_closures;
  non_closures.note(true, 16.5f);
  non_closures.note(solved.closed, solved.thickness);
  EXPECT_EQ(non_closures.count, 1);
  std::istringstream keyboard;
  std::ostringstream screen;
  Console console(keyboard, screen, false);
  show_non_closures(non_closures, console);
  EXPECT_EQ(screen.str(),
            "\n\n\n THICKNESS CALCULATION WILL NOT CLOSE, LAST COMPUTED THICKNESS WAS 12.2722\n");
}

TEST_F(CbrThicknessTest, FirstPassClosesWithinAnEighthInchOfTheFifteenInchEstimate) {
  // Factors growing with the cube of depth (x^3 over every tabulated point): at the first
  // estimate of 15 in the factor is 1.5^3 = 3.375, so the tire pressure is 118.75 x 3.375 =
  // 400.78 psi. A pass that moves the estimate by more than 1/8 in deepens the next one and
  // the estimates run away (past 90 in the factor turns negative, no pressure asks for no
  // thickness, and the run settles at 0); within 1/8 in the first pass closes.
  set_depth_factors({0, 1, 8, 27, 64, 125, 216, 343, 512, 729});
  const struct {
    float cbr;
    float expected;  // the first pass: 15.124999 in (0.124999 off); 15.1275 in (0.1275 off)
  } cases[] = {{23.9993916f, 15.0f}, {23.9926834f, 0.0f}};
  for (const auto& c : cases) {
    const CbrSolution solved = solution(1000, c.cbr);
    EXPECT_EQ(solved.thickness, c.expected) << "CBR " << c.cbr;
    EXPECT_TRUE(solved.closed) << "CBR " << c.cbr;
  }
}

TEST_F(CbrThicknessTest, ValuesThatHaveNoThicknessStayFinite) {
  // The dialogues refuse them, but no NaN may come out of the formula.
  EXPECT_EQ(thickness(1000, 0), FLT_MAX);
  EXPECT_EQ(thickness(1000, -5), FLT_MAX);
  EXPECT_EQ(thickness(0, 6), 0.0f);
  EXPECT_EQ(cbr_thickness(aircraft, 1000, 1, 6, 1, 0).thickness, 0.0f);
  EXPECT_TRUE(std::isfinite(thickness(FLT_MAX, 6)));
  aircraft.main_gear_wheels(1) = 0;
  EXPECT_TRUE(std::isfinite(thickness(1000, 6)));
}

TEST_F(CbrThicknessTest, SectionTotalsUseTheControllingAircraftOverEachLayer) {
  IndexedTable<float, kMaxSubbases> subbase_cbr;
  subbase_cbr(1) = 20;
  subbase_cbr(2) = 30;
  subbase_cbr(3) = 40;  // not in the design
  const SectionTotals totals = section_totals(aircraft, 1, 50000, 1000, 6, 2, subbase_cbr);
  EXPECT_EQ(totals.over_subgrade, 16.5f);
  EXPECT_EQ(totals.over_subbase[1], 7.5f);
  EXPECT_EQ(totals.over_subbase[2], 5.0f);
  EXPECT_EQ(totals.over_subbase[3], 0.0f);
  EXPECT_EQ(totals.non_closures.count, 0);
}

TEST(LayerMinimums, MinimumBaseByCategoryAndLoadAndSurfaceByTraffic) {
  struct Case {
    int category;
    float load;
    float minimum_base;
  };
  const Case cases[] = {
      {1, 49999, 4},  {1, 50000, 6},  {2, 99999, 6},  {2, 100000, 8}, {3, 249999, 6},
      {3, 250000, 8}, {4, 399999, 6}, {4, 400000, 8}, {5, 599999, 6}, {5, 600000, 8},
      {6, 124999, 4}, {6, 125000, 6}, {9, 50000, 6},
  };
  AircraftTable a;
  for (const Case& c : cases) {
    a.minimum_base_category(3) = c.category;
    a.nominal_surface_thickness(3) = 4;
    const LayerMinimums m = layer_minimums(a, 3, c.load, 25000, 209);
    EXPECT_EQ(m.minimum_base, c.minimum_base) << c.category << " at " << c.load;
    EXPECT_EQ(m.surface, 4.0f);
  }
  a.nominal_surface_thickness(1) = 4;
  EXPECT_EQ(layer_minimums(a, 1, 0, 25001, 209).surface, 5.0f);
  EXPECT_EQ(layer_minimums(a, 1, 0, 25001, 208).surface, 6.0f);
}

/// One design through the layer split: the totals over the subgrade and subbases 1 to 3, the
/// surface and the minimum base in; the base and subbase thicknesses and the computed values
/// the parentheses show out.
struct SplitCase {
  const char* what;
  int n;
  float t0, t1, t2, t3, surface, minimum;
  float base, sb1, sb2, sb3;
  float computed_base, computed_sb1, computed_sb2, computed_sb3;
};

/// Splits the case's totals, checks every layer and parenthesis, and returns the layers.
LayerThicknesses check_split(const SplitCase& c) {
  SectionTotals totals;
  totals.over_subgrade = c.t0;
  totals.over_subbase[1] = c.t1;
  totals.over_subbase[2] = c.t2;
  totals.over_subbase[3] = c.t3;
  const LayerThicknesses l = split_layers(totals, c.n, {c.minimum, c.surface});
  EXPECT_EQ(l.surface_thickness, c.surface) << c.what;
  EXPECT_EQ(l.base_thickness, c.base) << c.what;
  EXPECT_EQ(l.subbase_thickness(1), c.sb1) << c.what;
  EXPECT_EQ(l.subbase_thickness(2), c.sb2) << c.what;
  EXPECT_EQ(l.subbase_thickness(3), c.sb3) << c.what;
  EXPECT_EQ(l.computed_base_thickness, c.computed_base) << c.what;
  EXPECT_EQ(l.computed_subbase_thickness(1), c.computed_sb1) << c.what;
  EXPECT_EQ(l.computed_subbase_thickness(2), c.computed_sb2) << c.what;
  EXPECT_EQ(l.computed_subbase_thickness(3), c.computed_sb3) << c.what;
  return l;
}

TEST(SplitLayers, SplitsTheTotalsAndRaisesASubminimalBaseFromTheTopDown) {
  const SplitCase cases[] = {
      {"no subbase", 0, 20, 0, 0, 0, 4, 6, 16, 0, 0, 0, 0, 0, 0, 0},
      {"no subbase, base raised: total grows", 0, 8, 0, 0, 0, 4, 6, 6, 0, 0, 0, 4, 0, 0, 0},
      {"one subbase, base raised 3 to 6", 1, 20, 7, 0, 0, 4, 6, 6, 10, 0, 0, 3, 13, 0, 0},
      {"subbase weaker than the subgrade", 1, 10, 12, 0, 0, 4, 6, 6, 0, 0, 0, 0, 0, 0, 0},
      {"three subbases", 3, 30, 24, 18, 12, 4, 6, 8, 6, 6, 6, 0, 0, 0, 0},
      {"three subbases, top subbase gives", 3, 30, 24, 18, 8, 4, 6, 6, 6, 6, 8, 4, 0, 0, 10},
      {"two subbases, second subbase gives all", 2, 20, 12, 11, 0, 4, 8, 8, 8, 0, 0, 7, 0, 1, 0},
  };
  for (const SplitCase& c : cases) check_split(c);
}

/// Designs in which every subbase is stronger than the layer below it (a smaller total),
/// as the split gave them before weak subbases were left out of the raise: 0 to 3
/// subbases, with the base above its minimum, and raised out of one, two or three
/// subbases, or beyond all of them.
TEST(SplitLayers, OrdinaryDesignsKeepTheirSplit) {
  const SplitCase cases[] = {
      {"0, not raised", 0, 20, 0, 0, 0, 4, 6, 16, 0, 0, 0, 0, 0, 0, 0},
      {"0, raised", 0, 8.5f, 0, 0, 0, 5, 6, 6, 0, 0, 0, 3.5f, 0, 0, 0},
      {"1, not raised", 1, 20, 10, 0, 0, 4, 6, 6, 10, 0, 0, 0, 0, 0, 0},
      {"1, raised out of it", 1, 20, 7, 0, 0, 4, 6, 6, 10, 0, 0, 3, 13, 0, 0},
      {"1, raised out of all of it", 1, 12, 11, 0, 0, 4, 8, 8, 0, 0, 0, 7, 1, 0, 0},
      {"1, raised beyond it", 1, 11, 10, 0, 0, 4, 8, 8, 0, 0, 0, 6, 1, 0, 0},
      {"2, not raised", 2, 25, 15, 10, 0, 4, 6, 6, 10, 5, 0, 0, 0, 0, 0},
      {"2, raised out of the top", 2, 25, 15, 9, 0, 4, 6, 6, 10, 5, 0, 5, 0, 6, 0},
      {"2, raised out of both", 2, 20, 12, 11, 0, 4, 9, 9, 7, 0, 0, 7, 8, 1, 0},
      {"3, not raised", 3, 30, 24, 18, 12, 4, 6, 8, 6, 6, 6, 0, 0, 0, 0},
      {"3, raised out of the top", 3, 30, 20, 14, 11, 4, 8, 8, 10, 6, 2, 7, 0, 0, 3},
      {"3, raised out of two", 3, 30, 20, 11.5f, 11, 4, 8, 8, 10, 8, 0, 7, 0, 8.5f, 0.5f},
      {"3, raised out of all three", 3, 30, 12.5f, 12, 11.5f, 4, 9, 9, 17, 0, 0, 7.5f, 17.5f, 0.5f,
       0.5f},
  };
  for (const SplitCase& c : cases) check_split(c);
}

/// A subbase weaker than the layer below it (a larger total) has no thickness after the
/// split: the raise of the base skips it and measures each subbase against the next layer
/// below it that is in the section.
TEST(SplitLayers, TheRaiseSkipsASubbaseWeakerThanTheLayerBelowIt) {
  // Surface 4 and minimum base 8 throughout; the base is raised to 8 in each case.
  const SplitCase cases[] = {
      {"weak top of two", 2, 16.5f, 11.5f, 30, 0, 4, 8, 8, 4.5f, 0, 0, 7.5f, 5, 0, 0},
      {"weak middle of three", 3, 16.5f, 11.5f, 30, 10, 4, 8, 8, 4.5f, 0, 0, 6, 5, 0, 1.5f},
      {"weak middle of three, top keeps some", 3, 20, 13, 30, 9, 4, 8, 8, 7, 0, 1, 5, 0, 0, 4},
      {"weak bottom of two", 2, 16.5f, 20, 11.5f, 0, 4, 8, 8, 0, 4.5f, 0, 7.5f, 0, 5, 0},
  };
  for (const SplitCase& c : cases) {
    const LayerThicknesses l = check_split(c);
    // What is left is exactly the total over the subgrade, or base and surface if thicker.
    const float section = l.surface_thickness + l.base_thickness + l.subbase_thickness(1) +
                          l.subbase_thickness(2) + l.subbase_thickness(3);
    EXPECT_EQ(section, c.t0) << c.what;
  }
}

}  // namespace

}  // namespace ktz::flexible
