/*
 * Checks frost_depth at two points inside its table and three outside, and requires the status
 * along with the depth, because a failed lookup returns 0.
 */
#include "flexible/flexible_frost.h"

#include <gtest/gtest.h>

namespace ktz::flexible {

using namespace ktz::common;

namespace {

TEST(FlexibleFrost, DepthOfTheFrostInputsOrZeroOutsideTheTable) {
  struct Case {
    float degree_days;
    float dry_density;
    FrostLookupStatus status;
    float depth;
  };
  // One step past 4500 degree days or a density of 150 already fails; values are not clamped to
  // the edge.
  const Case cases[] = {
      {4500, 150, FrostLookupStatus::kFound, 225.0f},
      {200, 100, FrostLookupStatus::kFound, 20.5f},
      {4501, 150, FrostLookupStatus::kOutsideTable, 0.0f},
      {1000, 151, FrostLookupStatus::kOutsideTable, 0.0f},
      {0, 120, FrostLookupStatus::kOutsideTable, 0.0f},
  };
  for (const Case& c : cases) {
    const FrostDepth f = frost_depth(c.degree_days, c.dry_density);
    EXPECT_EQ(f.status, c.status) << c.degree_days << ", " << c.dry_density;
    EXPECT_FLOAT_EQ(f.depth, c.depth) << c.degree_days << ", " << c.dry_density;
  }
}

}  // namespace

}  // namespace ktz::flexible
