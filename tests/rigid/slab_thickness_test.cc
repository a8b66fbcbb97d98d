// Required slab thickness from an aircraft's edge-stress relationship.
#include "rigid/slab_thickness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ktz::rigid {

using namespace ktz::common;

namespace {

/// Stiffness ratio of the default concrete on a foundation of modulus k.
float stiffness_ratio(float k) {
  return 4000000.0f / ((1.0f - 0.15f * 0.15f) * k * 12.0f);
}

struct SlabFixture : ::testing::Test {
  SlabFixture() {
    s.params.design_option = 1;
    s.params.design_k = 200.0f;
    s.params.stiffness_ratio = stiffness_ratio(200.0f);
    // Aircraft 1: a dual-tandem gear with invented coefficients of a realistic size;
    // the angled set gives a larger stress.
    set_aircraft(1, 0.95f, 1000.0f, {-300.0f, 300.0f, 15.0f});
    s.aircraft.stress_coefficients[1](1) = {-300.0f, 330.0f, 15.0f};
  }
  void set_aircraft(int k, float fraction, float divisor, std::array<float, 3> coefficients) {
    s.aircraft.main_gear_load_fraction(k) = fraction;
    s.aircraft.gear_load_divisor(k) = divisor;
    s.aircraft.stress_coefficients[0](k) = coefficients;
    s.aircraft.stress_coefficients[1](k) = coefficients;
  }
  /// The thickness; the last update of every solution that did not close is noted.
  float solve(float coverages, float strength = 650.0f, int aircraft = 1, float load = 100000.0f) {
    const SlabSolution solution = solve_slab_thickness(s, coverages, strength, aircraft, load);
    if (!solution.closed) not_closed.push_back(solution.last_update);
    return solution.thickness;
  }
  RigidDesignState s;
  std::vector<float> not_closed;
};

TEST_F(SlabFixture, ClosesOnTheEdgeStressRelationshipAndScalesForCoverages) {
  const float h = solve(5000.0f);
  EXPECT_NEAR(h, 12.1024f, 0.0005f);
  // The thickness satisfies its own relationship to the closure tolerance.
  const float log_radius = std::log(std::pow(s.params.stiffness_ratio * h * h * h, 0.25f));
  const float load_term = 100000.0f * 0.95f / (1000.0f * (650.0f / 0.975f));
  EXPECT_NEAR(h * h, load_term * (-300.0f + 300.0f * log_radius + 15.0f * log_radius * log_radius),
              0.03f);

  EXPECT_FLOAT_EQ(solve(50000.0f), h * 1.15603f);
  EXPECT_FLOAT_EQ(solve(500.0f), h * 0.92942f);
  // Above 5000 coverages the steeper slope applies: 10 000 and 2 500 lie log10 2 = 0.30103
  // above and below, so the factors are 1 + 0.15603 x 0.30103 and 1 - 0.07058 x 0.30103.
  EXPECT_NEAR(solve(10000.0f) / h, 1.0469697f, 1e-5f);
  EXPECT_NEAR(solve(2500.0f) / h, 0.9787533f, 1e-5f);
  // Continuous at 5000.
  EXPECT_NEAR(solve(5001.0f), h, 0.0005f);
  // Every solution starts again from 10 in.
  EXPECT_EQ(solve(5000.0f), h);
  EXPECT_TRUE(not_closed.empty());
}

TEST_F(SlabFixture, DesignOptionSelectsTheCoefficientSet) {
  const float parallel = solve(5000.0f);
  s.params.design_option = 2;
  EXPECT_GT(solve(5000.0f), parallel + 0.5f);
  // With set 2 a copy of set 1 (any gear but dual tandem) both options agree.
  s.aircraft.stress_coefficients[1](1) = s.aircraft.stress_coefficients[0](1);
  EXPECT_EQ(solve(5000.0f), parallel);
}

TEST_F(SlabFixture, ClampsKeepTheIterationDefined) {
  // Coefficients summing below zero: h^2 held at 0.001, and it closes there.
  set_aircraft(2, 1.0f, 1000.0f, {-50.0f, -1.0f, 0.0f});
  EXPECT_FLOAT_EQ(solve(5000.0f, 650.0f, 2), 0.03162278f);  // sqrt 0.001
  // A foundation so stiff that l stays below 1: ln l = 0 and h^2 = B c1.
  s.params.stiffness_ratio = 1e-6f;
  set_aircraft(3, 1.0f, 100.0f, {121.0f, 40.0f, 9.0f});
  EXPECT_FLOAT_EQ(solve(5000.0f, 975.0f, 3, 100000.0f), 11.0f);  // sqrt(1 x 121)
  EXPECT_TRUE(not_closed.empty());
}

TEST_F(SlabFixture, AllowableStressDividesBySafetyTimesLoadTransferFactor) {
  // With l held at 1 the solution is h = sqrt(B c1), B = P f / (d S): 100 000 lb on the
  // whole gear, divisor 100 and S = 650 / (1.3 x 0.75) = 666.67 psi give B = 1.5, so
  // h = sqrt(1.5 x 121) = sqrt(181.5) = 13.47219 in. Without the load-transfer factor it
  // would be 15.56 in, without the safety factor 11.82 in.
  s.params.stiffness_ratio = 1e-6f;
  set_aircraft(2, 1.0f, 100.0f, {121.0f, 40.0f, 9.0f});
  EXPECT_NEAR(solve(5000.0f, 650.0f, 2, 100000.0f), 13.47219f, 2e-5f);
}

TEST_F(SlabFixture, NonClosureIsReportedAndTheLastThicknessScaled) {
  // B = 1.21: h = 11 gives a negative stress term (h^2 held at 0.001, h = 0.0316), which
  // gives l below 1 and h^2 = 121 again: the updates alternate and never close.
  set_aircraft(2, 1.0f, 100.0f, {100.0f, -100.0f, 0.0f});
  const float h = solve(50000.0f, 975.0f, 2, 121000.0f);
  EXPECT_EQ(not_closed, std::vector<float>{11.0f});
  // 50,000 coverages are one decade above 5000: factor 1 + 0.15603 x 1 = 1.15603.
  EXPECT_FLOAT_EQ(h, 12.71633f);  // 11 x 1.15603
}

TEST_F(SlabFixture, ClosesAtTheFirstUpdateThatMovesLessThanAThousandthOfAnInch) {
  // B = 1 (1000 lb on 975 psi concrete) and l = e at 10 in (G = e^4 / 1000), so the first
  // update gives h^2 = c1 + c2. With c2 = 240 each update moves about 0.9 times the one
  // before. Each case: the first update's move away from 10 in, and the coefficient c2.
  s.params.stiffness_ratio = 0.05459815f;
  struct Case {
    float first_move;
    float c2;
    bool closed;
    float last_update;
  };
  const Case cases[] = {
      {0.0009f, 240.0f, true, 10.0009f},  // closes at the first update
      {0.0011f, 240.0f, true, 10.0021f},  // one more update of 0.00099 in closes it
      // Slower: the 30th update is the first to move less than 0.001 in, and it closes.
      {0.01f, 250.1f, true, 10.12323f},
      // Slower still: a 31st update would be needed; the 30th thickness stands.
      {0.01f, 251.0f, false, 10.12713f},
  };
  for (const Case& c : cases) {
    const float c1 = (10.0f + c.first_move) * (10.0f + c.first_move) - c.c2;
    set_aircraft(2, 1.0f, 1.0f, {c1, c.c2, 0.0f});
    const SlabSolution solution = solve_slab_thickness(s, 5000.0f, 975.0f, 2, 1000.0f);
    EXPECT_EQ(solution.closed, c.closed) << c.first_move << ", " << c.c2;
    EXPECT_NEAR(solution.last_update, c.last_update, 0.00005f) << c.first_move << ", " << c.c2;
    // At 5000 coverages the thickness is the last update.
    EXPECT_NEAR(solution.thickness, solution.last_update, 0.00001f);
  }
}

TEST_F(SlabFixture, InputsOutsideTheRelationshipGiveFiniteThicknesses) {
  // No coverages (or negative ones from negative departures) need no slab.
  EXPECT_EQ(solve(0.0f), 0.0f);
  EXPECT_EQ(solve(-300.0f), 0.0f);
  // No load needs no slab.
  EXPECT_EQ(solve(5000.0f, 650.0f, 1, 0.0f), 0.0f);
  EXPECT_TRUE(not_closed.empty());

  // No strength, or no or a negative gear-load divisor: the relationship cannot be formed;
  // reported as not closing from the starting thickness.
  EXPECT_FLOAT_EQ(solve(50000.0f, 0.0f), 11.5603f);  // 10 x 1.15603
  EXPECT_EQ(not_closed, std::vector<float>{10.0f});
  set_aircraft(2, 0.95f, 0.0f, {-300.0f, 300.0f, 15.0f});
  set_aircraft(3, 0.95f, -1000.0f, {-300.0f, 300.0f, 15.0f});
  not_closed.clear();
  EXPECT_FLOAT_EQ(solve(5000.0f, 650.0f, 2), 10.0f);
  EXPECT_FLOAT_EQ(solve(5000.0f, 650.0f, 3), 10.0f);
  EXPECT_EQ(not_closed, (std::vector<float>{10.0f, 10.0f}));

  // A foundation of no modulus (an infinite stiffness ratio) is taken at 0.001 pci.
  not_closed.clear();
  s.params.design_k = 0.001f;
  s.params.stiffness_ratio = stiffness_ratio(0.001f);
  const float least = solve(5000.0f);
  s.params.design_k = 0.0f;
  s.params.stiffness_ratio = stiffness_ratio(0.0f);
  ASSERT_TRUE(std::isinf(s.params.stiffness_ratio));
  const float none = solve(5000.0f);
  EXPECT_TRUE(std::isfinite(none));
  EXPECT_EQ(none, least);

  // Coefficients beyond the range of a real stop the iteration at the last thickness.
  set_aircraft(4, 1.0f, 1.0f, {3e38f, 3e38f, 3e38f});
  const float huge = solve(5000.0f, 650.0f, 4);
  EXPECT_TRUE(std::isfinite(huge));
  EXPECT_EQ(not_closed, std::vector<float>{10.0f});
}

}  // namespace

}  // namespace ktz::rigid
