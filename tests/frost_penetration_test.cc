/*
 * Checks the lookup of frost depth by degree days and density: values between grid points, the
 * grid points themselves, points off the table and the screen shown on failure. Depths are
 * compared as printed in a field of width 7 with two decimals, so float noise below the last
 * printed digit does not matter.
 */
#include "common/frost_penetration.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/fixed_format.h"
#include "common/interpolation_failure.h"

namespace ktz::test {

using namespace ktz::common;

namespace {

struct FrostCase {
  float degree_days;
  float density;
  const char* penetration;  // F7.2
};

// Both degree days and depth are interpolated as logarithms. For 300 at density 100, ln(300/200) /
// ln(400/200) = 0.585, and 20.5 * (27.5/20.5)^0.585 = 24.34; a straight line would give 24.00.
TEST(FrostPenetration, InterpolatesOnLogarithms) {
  const FrostCase cases[] = {
      {200, 100, "  20.50"},  {4500, 150, " 225.00"}, {1000, 115, "  51.00"}, {300, 100, "  24.34"},
      {1500, 125, "  73.93"}, {2500, 140, " 125.77"}, {4500, 100, " 125.00"}, {200, 150, "  25.50"},
  };
  for (const auto& c : cases) {
    const FrostLookup lookup = lookup_frost_penetration(c.degree_days, c.density);
    ASSERT_EQ(lookup.status, FrostLookupStatus::kFound);
    EXPECT_EQ(fixed_field(lookup.depth, 7, 2), c.penetration)
        << c.degree_days << " dd, " << c.density;
    // A second identical call must give exactly the same float, so no state left by a lookup may
    // change the next one.
    EXPECT_EQ(lookup_frost_penetration(c.degree_days, c.density).depth, lookup.depth);
  }
  const float p = lookup_frost_penetration(1500, 125).depth;
  // 0.65 of 73.93 prints as 48.05.
  EXPECT_EQ(fixed_field(0.65f * p, 7, 2), "  48.05");
}

TEST(FrostPenetration, EveryCellOfTheTableAtItsGridPoint) {
  // The frost table as the design charts give it: depth (inches) by freezing index (rows)
  // and dry density 100, 115, 135, 150 pcf (columns).
  const float degree_days[] = {200, 400, 600, 800, 1000, 2000, 3000, 4000, 4500};
  const float densities[] = {100, 115, 135, 150};
  const float depth[9][4] = {
      {20.5f, 21.5f, 23.8f, 25.5f},     {27.5f, 30.5f, 35.0f, 38.5f},
      {34.0f, 38.0f, 44.5f, 49.0f},     {40.0f, 44.5f, 54.0f, 59.0f},
      {45.0f, 51.0f, 62.0f, 69.0f},     {69.5f, 79.0f, 102.0f, 113.0f},
      {92.0f, 105.0f, 140.0f, 156.0f},  {115.0f, 130.0f, 177.0f, 205.0f},
      {125.0f, 145.0f, 197.0f, 225.0f},
  };
  for (int row = 0; row < 9; ++row) {
    for (int column = 0; column < 4; ++column) {
      const FrostLookup lookup = lookup_frost_penetration(degree_days[row], densities[column]);
      ASSERT_TRUE(lookup.found()) << degree_days[row] << " dd, " << densities[column];
      // At a grid point the result must print as the table entry, even if taking logarithms and
      // going back disturbs the last bits.
      EXPECT_EQ(fixed_field(lookup.depth, 7, 2), fixed_field(depth[row][column], 7, 2))
          << degree_days[row] << " dd, " << densities[column] << " pcf";
    }
  }
}

TEST(FrostPenetration, FailsOutsideTheTable) {
  // One step past the last row, one past the last column, then zero and a negative index, which
  // have no logarithm.
  const float bad[][2] = {{4501, 100}, {1000, 151}, {0, 120}, {-5, 120}};
  for (const auto& b : bad) {
    const FrostLookup lookup = lookup_frost_penetration(b[0], b[1]);
    EXPECT_EQ(lookup.status, FrostLookupStatus::kOutsideTable) << b[0] << " " << b[1];
    // Depth is 0 on failure, which alone looks like a number, so callers must test the status.
    EXPECT_EQ(lookup.depth, 0.0f);
  }
}

TEST(FrostPenetration, FailureScreenWaitsForEnter) {
  std::istringstream in("\n");
  std::ostringstream out;
  Console console(in, out, true);
  show_interpolation_failure(console);
  EXPECT_EQ(out.str(), std::string(15, '\n') +
                           "                   INTERPOLATION ROUTINE FAILURE\n" +
                           std::string(9, '\n') + "Press < ENTER > to continue. \n");
}

}  // namespace

}  // namespace ktz::test
