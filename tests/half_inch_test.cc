// Half-inch rounding of thicknesses: a value a quarter inch or more above a whole or half inch
// goes up to the next half inch; the doubled value is truncated toward zero.
#include "common/half_inch.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ktz::common {

namespace {

TEST(HalfInchRounding, QuarterInchSplitsTheStepsAndNegativesTruncateTowardZero) {
  struct Case {
    float thickness, rounded;
  };
  const Case cases[] = {
      {0.0f, 0.0f},    {0.24f, 0.0f}, {0.25f, 0.5f},  {7.0f, 7.0f},   {7.24f, 7.0f},
      {7.25f, 7.5f},   {7.5f, 7.5f},  {7.74f, 7.5f},  {7.75f, 8.0f},  {12.99f, 13.0f},
      {17.76f, 18.0f}, {-0.3f, 0.0f}, {-1.0f, -0.5f}, {-1.3f, -1.0f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(round_to_half_inch(c.thickness), c.rounded) << c.thickness;
  }
  // A small negative value keeps its sign, as a report would print it ("-0.0").
  EXPECT_TRUE(std::signbit(round_to_half_inch(-0.3f)));
}

}  // namespace

}  // namespace ktz::common
