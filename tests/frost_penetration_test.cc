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
    EXPECT_EQ(lookup_frost_penetration(c.degree_days, c.density).depth, lookup.depth);
  }
  const float p = lookup_frost_penetration(1500, 125).depth;
  EXPECT_EQ(fixed_field(0.65f * p, 7, 2), "  48.05");
}

TEST(FrostPenetration, FailsOutsideTheTable) {
  const float bad[][2] = {{4501, 100}, {1000, 151}, {0, 120}, {-5, 120}};
  for (const auto& b : bad) {
    const FrostLookup lookup = lookup_frost_penetration(b[0], b[1]);
    EXPECT_EQ(lookup.status, FrostLookupStatus::kOutsideTable) << b[0] << " " << b[1];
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
