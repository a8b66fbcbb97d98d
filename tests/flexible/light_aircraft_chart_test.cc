// Thickness of a light-aircraft section read from the chart of CBR and load, and the
// failure of a lookup outside it.
#include "flexible/light_aircraft_chart.h"

#include <gtest/gtest.h>

#include "tests/flexible/section_session.h"

namespace ktz::flexible {

using namespace ktz::common;
using namespace ktz::test;

namespace {

TEST(LightAircraftChart, ReadsTheChartAndInterpolatesOnLogarithms) {
  const struct {
    float cbr;
    float load;
    float thickness;
    float tolerance;
  } cases[] = {
      {3.5f, 30000.0f, 23.0f, 1e-4f},  // a chart point
      {20.0f, 4000.0f, 5.0f, 1e-4f},   // CBR 20 lies inside the last interval
      {9.0f, 16000.0f, 9.2f, 1e-4f},   // a chart point inside the table
      {5.0f, 12500.0f, 12.22f, 0.005f},  {10.0f, 20000.0f, 9.35f, 0.005f},
      {25.0f, 30000.0f, 7.82f, 0.005f},   // taken as CBR 20
      {3.0f, 30000.0f, 25.0f, 0.0f},      // extrapolates to about 25.75, cut to 25
      {14.0f, 40000.0f, 12.48f, 0.005f},  // above the heaviest load: along the first interval
  };
  for (const auto& c : cases) {
    SectionSession session;
    auto s = fresh_state();
    float thickness = -1.0f;
    EXPECT_TRUE(light_aircraft_chart(*s, session.console(), c.cbr, thickness, c.load));
    EXPECT_NEAR(thickness, c.thickness, c.tolerance) << "CBR " << c.cbr << ", " << c.load << " lb";
    EXPECT_EQ(s->frost.light_chart_ready, 1);
    EXPECT_EQ(s->run.run_state, RunState::kContinue);
    EXPECT_EQ(session.screen(), "");
  }
}

TEST(LightAircraftChart, ExtrapolationBelowTheLowestCbrIsNotYetCut) {
  // Just below the first CBR point the section grows, still under the 25-inch limit.
  SectionSession session;
  auto s = fresh_state();
  float at_chart = 0.0f, below = 0.0f;
  light_aircraft_chart(*s, session.console(), 3.5f, at_chart, 8000.0f);
  light_aircraft_chart(*s, session.console(), 3.0f, below, 8000.0f);
  EXPECT_FLOAT_EQ(at_chart, 14.0f);
  EXPECT_GT(below, 14.0f);
  EXPECT_LT(below, 25.0f);
}

TEST(LightAircraftChart, LoadBelowTheChartAndCbrWithoutLogarithmFail) {
  const struct {
    float cbr;
    float load;
  } cases[] = {{6.0f, 3999.0f}, {0.0f, 12500.0f}, {-2.0f, 12500.0f}};
  for (const auto& c : cases) {
    SectionSession session(answers({"anything"}));
    auto s = fresh_state();
    float thickness = 17.5f;
    session.run([&] {
      EXPECT_FALSE(light_aircraft_chart(*s, session.console(), c.cbr, thickness, c.load));
    });
    EXPECT_EQ(thickness, 17.5f) << "the result is left as it was";
    EXPECT_EQ(s->run.run_state, RunState::kReview);
    EXPECT_EQ(session.screen(), std::string(15, '\n') + blanks(19) +
                                    "INTERPOLATION ROUTINE FAILURE\n" + std::string(9, '\n') +
                                    "Press < ENTER > to continue. \n");
  }
}

}  // namespace

}  // namespace ktz::flexible
