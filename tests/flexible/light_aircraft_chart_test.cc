// Thickness of a light-aircraft section read from the chart of CBR and load, and the
// failure of a lookup outside it.
#include "flexible/light_aircraft_chart.h"

#include <gtest/gtest.h>

namespace ktz::flexible {

namespace {

TEST(FlexibleLightAircraftChart, ReadsTheChartAndInterpolatesOnLogarithms) {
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
    const LightChartReading reading = light_aircraft_chart(c.cbr, c.load);
    EXPECT_TRUE(reading.found);
    EXPECT_NEAR(reading.thickness, c.thickness, c.tolerance)
        << "CBR " << c.cbr << ", " << c.load << " lb";
  }
}

TEST(FlexibleLightAircraftChart, SingleCellsAndAPointBetweenTwoLoads) {
  const struct {
    float cbr;
    float load;
    float thickness;
  } cells[] = {
      {6.0f, 24000.0f, 14.0f},
      {14.0f, 12000.0f, 5.8f},
      {9.0f, 4000.0f, 7.1f},
      {6.0f, 16000.0f, 12.0f},
      {14.0f, 30000.0f, 9.6f},
      {3.5f, 20000.0f, 17.0f},
      // Halfway between 24000 (14.0) and 20000 (13.0) pounds on the logarithms: sqrt(182).
      {6.0f, 22000.0f, 13.4907f},
  };
  for (const auto& c : cells) {
    const LightChartReading reading = light_aircraft_chart(c.cbr, c.load);
    EXPECT_TRUE(reading.found);
    EXPECT_NEAR(reading.thickness, c.thickness, 1e-4f) << "CBR " << c.cbr << ", " << c.load;
  }
}

TEST(FlexibleLightAircraftChart, ExtrapolationBelowTheLowestCbrIsNotYetCut) {
  // Just below the first CBR point the section grows, still under the 25-inch limit.
  const float at_chart = light_aircraft_chart(3.5f, 8000.0f).thickness;
  const float below = light_aircraft_chart(3.0f, 8000.0f).thickness;
  EXPECT_FLOAT_EQ(at_chart, 14.0f);
  EXPECT_GT(below, 14.0f);
  EXPECT_LT(below, 25.0f);
}

TEST(FlexibleLightAircraftChart, LoadBelowTheChartAndCbrWithoutLogarithmFail) {
  const struct {
    float cbr;
    float load;
  } cases[] = {{6.0f, 3999.0f}, {0.0f, 12500.0f}, {-2.0f, 12500.0f}};
  for (const auto& c : cases) {
    EXPECT_FALSE(light_aircraft_chart(c.cbr, c.load).found) << c.cbr << ", " << c.load;
  }
}

}  // namespace

}  // namespace ktz::flexible
