#include "common/coverage_conversion.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include "common/gear_conversion.h"
#include "common/mix_conversion.h"

namespace ktz::test {

using namespace ktz::common;

namespace {

TEST(CoverageConversion, CoveragesOverTheTwentyYearPeriod) {
  const struct {
    float departures;
    float ratio;
    float coverages;
  } cases[] = {
      {1200.0f, 3.0f, 8000.0f},
      {1.0f, 1.0f, 20.0f},
      {0.0f, 3.0f, 0.0f},
      // No ratio at all, or a meaningless negative one: every pass counts without bound.
      {1200.0f, 0.0f, FLT_MAX},
      {1200.0f, -2.0f, FLT_MAX},
      {0.0f, 0.0f, FLT_MAX},
      // Too many to count in a real: held at the largest one.
      {FLT_MAX, 0.5f, FLT_MAX},
  };
  for (const auto& t : cases) {
    EXPECT_EQ(coverages_of(t.departures, t.ratio), t.coverages)
        << t.departures << " departures, ratio " << t.ratio;
  }
}

TEST(CoverageConversion, AnnualDeparturesGiveBackTheDepartures) {
  EXPECT_EQ(annual_departures_of(8000.0f, 3.0f), 1200.0f);
  EXPECT_EQ(annual_departures_of(coverages_of(1200.0f, 3.0f), 3.0f), 1200.0f);
  EXPECT_EQ(annual_departures_of(FLT_MAX, 4.0f), FLT_MAX);
  EXPECT_EQ(annual_departures_of(FLT_MAX, 0.0f), 0.0f);
}

TEST(CoverageConversion, WheelLoadSharesTheMainGearLoad) {
  EXPECT_EQ(main_gear_wheel_load(100000.0f, 0.95f, 4), 23750.0f);
  EXPECT_EQ(main_gear_wheel_load(100000.0f, 0.95f, 0), 95000.0f);
}

TEST(CoverageConversion, EquivalentDeparturesByTheWheelLoadRatio) {
  const struct {
    float departures;
    float wheel;
    float controlling_wheel;
    float equivalent;
  } cases[] = {
      {10000.0f, 25000.0f, 25000.0f, 10000.0f},
      // A quarter of the controlling wheel load: log10 R1 = 0.5 log10 R2.
      {10000.0f, 5000.0f, 20000.0f, 100.0f},
      // Four times the controlling wheel load: log10 R1 = 2 log10 R2.
      {100.0f, 40000.0f, 10000.0f, 10000.0f},
      {0.0f, 5000.0f, 20000.0f, 0.0f},
      {-5.0f, 5000.0f, 20000.0f, 0.0f},
      // A controlling wheel without load: nothing to compare with.
      {300.0f, 5000.0f, 0.0f, 300.0f},
      // A wheel of negative load counts as no load: one departure.
      {300.0f, -5000.0f, 20000.0f, 1.0f},
      // No departures of a wheel without load: none (0 to the power 0 is not formed).
      {0.0f, 0.0f, 20000.0f, 0.0f},
  };
  for (const auto& t : cases) {
    EXPECT_FLOAT_EQ(equivalent_departures(t.departures, t.wheel, t.controlling_wheel), t.equivalent)
        << t.departures << " at " << t.wheel << " / " << t.controlling_wheel;
  }
  EXPECT_EQ(equivalent_departures(FLT_MAX, 40000.0f, 10000.0f), FLT_MAX);
}

// The controlling entry is the thickest; a tie keeps the earlier entry, and a single entry is
// its own controlling aircraft without a thickness being worked out.
TEST(MixConversion, ControllingEntryAndConvertedCoverages) {
  const MixEntry dual{1000.0f, 100000.0f, 2.0f, 0.95f, 4, kDualGear};
  const MixEntry single{2000.0f, 50000.0f, 4.0f, 0.9f, 2, kSingleGear};
  const std::vector<MixEntry> mix = {single, dual, dual};
  int asked = 0;
  const MixConversion tie = convert_mix(mix, [&](int i) {
    ++asked;
    return i == 1 ? 10.0f : 12.0f;
  });
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(tie.controlling_entry, 2);
  ASSERT_EQ(tie.converted_coverages.size(), 3u);
  // The controlling entry converts to itself; the single-wheel entry counts 0.8 of its
  // departures in the dual gear, then by its lighter wheel.
  EXPECT_NEAR(tie.converted_coverages[1], 1000.0f, 0.5f);
  const float single_in_dual = equivalent_departures(0.8f * annual_departures_of(2000.0f, 4.0f),
                                                     main_gear_wheel_load(50000.0f, 0.9f, 2),
                                                     main_gear_wheel_load(100000.0f, 0.95f, 4));
  EXPECT_FLOAT_EQ(tie.converted_coverages[0], coverages_of(single_in_dual, 2.0f));
  EXPECT_FLOAT_EQ(
      tie.equivalent_coverages,
      tie.converted_coverages[0] + tie.converted_coverages[1] + tie.converted_coverages[2]);

  EXPECT_EQ(convert_mix(mix, [](int) { return 0.0f; }).controlling_entry, 1);

  const MixConversion alone = convert_mix(std::vector<MixEntry>{single}, [&](int) {
    ADD_FAILURE() << "a single entry needs no thickness";
    return 0.0f;
  });
  EXPECT_EQ(alone.controlling_entry, 1);
  EXPECT_EQ(alone.equivalent_coverages, 2000.0f);
  EXPECT_EQ(convert_mix(std::vector<MixEntry>{}, [](int) { return 1.0f; }).equivalent_coverages,
            0.0f);
}

}  // namespace

}  // namespace ktz::test
