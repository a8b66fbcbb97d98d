// The flexible design function and the input rules the prompts and ktz-study share.
#include "flexible/flexible_design.h"

#include <gtest/gtest.h>

#include "flexible/input_rules.h"

namespace ktz::flexible {

using namespace ktz::common;

namespace {

/// Aircraft 1 of the worked example (95 % of the load on two wheels, 200 square inches,
/// depth factors 1.0) at 50,000 lb and 250 departures: 1000 coverages, 16.5 inches over
/// CBR 6 and 7.5 over CBR 20. Its minimum base is 6 inches, its surface 3.
class FlexibleDesignTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each TEST_F, so a test may change `in` or `a` without
  // affecting the others. Table rows are addressed from 1, and only row 1 of the aircraft table is
  // filled.
  FlexibleDesignTest() {
    a.aircraft_name(1) = "TEST 50K";
    a.alpha_row(1) = 1;
    a.contact_area(1) = 200;
    a.main_gear_load_fraction(1) = 0.95f;
    a.main_gear_wheels(1) = 2;
    a.gear_wheel_multiplier(1) = 1;
    a.pass_to_coverage(1) = 5;
    a.gear_class(1) = 2;
    a.minimum_base_category(1) = 1;
    a.nominal_surface_thickness(1) = 3;
    for (int d = 1; d <= kDepthFactorCount; ++d) a.depth_factors(1)(d) = 1;
    in.mix.count = 1;
    // The mix refers to the aircraft by its row in `a`, so row 1 of the mix and row 1 of the table
    // are separate things that happen to share a number here.
    in.mix.aircraft(1) = 1;
    in.mix.design_load(1) = 50000;
    in.mix.annual_departures(1) = 250;
    // With frost not considered, the subgrade counts by its CBR of 6 and the design must carry no
    // frost depth. The frost test overrides this code.
    in.subgrade_frost_code = FrostCode::kNotConsidered;
    in.subgrade_cbr = 6;
    in.subbase_count = 1;
    in.subbase_frost_code(1) = FrostCode::kDepthComputed;
    in.subbase_cbr(1) = 20;
  }

  AircraftTable a;
  FlexibleInputs in;
};

// Follows one design from traffic to layers. Loads and thicknesses that are whole or half numbers
// are exact in binary and compared with EXPECT_EQ, while coverages and departures come out of
// calculations and get EXPECT_FLOAT_EQ.
TEST_F(FlexibleDesignTest, OneRecordHoldsTrafficTotalsSplitAndRows) {
  const FlexibleDesign d = design(in, a);
  EXPECT_EQ(d.traffic.controlling_aircraft, 1);
  EXPECT_EQ(d.controlling_load, 50000.0f);
  EXPECT_FLOAT_EQ(d.traffic.equivalent_coverages, 1000);
  EXPECT_FLOAT_EQ(d.traffic.design_departures, 250);
  EXPECT_EQ(d.totals.over_subgrade, 16.5f);
  // The totals are indexed with brackets, yet subbase 1 still sits at index 1, not at 0.
  EXPECT_EQ(d.totals.over_subbase[1], 7.5f);
  // The base of 7.5 - 3 = 4.5 inches is raised to its minimum of 6 out of the subbase.
  EXPECT_EQ(d.layers.surface_thickness, 3.0f);
  EXPECT_EQ(d.layers.base_thickness, 6.0f);
  // The subbase first gets 16.5 - 7.5 = 9 inches. Raising the base from 4.5 to 6 takes 1.5 of
  // them, which leaves 7.5, so 3 + 6 + 7.5 still adds up to the 16.5 inches needed over the
  // subgrade.
  EXPECT_EQ(d.layers.subbase_thickness(1), 7.5f);
  // The computed thicknesses keep the values from before the minimum was applied, so a report can
  // show both.
  EXPECT_EQ(d.layers.computed_base_thickness, 4.5f);
  EXPECT_EQ(d.layers.computed_subbase_thickness(1), 9.0f);
  EXPECT_TRUE(d.rows.base_shown);
  EXPECT_EQ(d.rows.critical.base, 6.0f);
  EXPECT_EQ(d.rows.noncritical.surface, 2.0f);
  EXPECT_EQ(d.non_closures.count, 0);
  // Nothing optional unless asked, and no frost depth before the frost inputs.
  EXPECT_FALSE(d.frost);
  EXPECT_FALSE(d.stabilized);
  EXPECT_FALSE(d.compaction);
  EXPECT_FALSE(d.swelling);
  EXPECT_EQ(design_for_text(in.mix, a), a.aircraft_name(1).view());
  // Only the count changes and row 2 of the mix stays unset, so the mixed text must follow from
  // the count alone.
  in.mix.count = 2;
  EXPECT_EQ(design_for_text(in.mix, a), kMixedAircraftText);
}

// Rows past `subbase_count` may hold old answers, and the design has to stop at the count instead
// of at the first empty row. The second half fills the table to its limit to show that the last
// row is usable too.
TEST_F(FlexibleDesignTest, SubbasesBeyondTheCountTakeNoPartAndAFullTableIsNoFault) {
  in.subbase_cbr(2) = 1;  // left from an earlier answer: not in the design
  const FlexibleDesign one = design(in, a);
  EXPECT_EQ(one.totals.over_subbase[2], 0.0f);
  in.subbase_count = kMaxSubbases;
  // Rows 2 and 3 are given rising CBRs before the call because the larger count now brings them
  // into the design.
  in.subbase_cbr(2) = 25;
  in.subbase_cbr(3) = 30;
  EXPECT_NO_THROW(design(in, a));
}

// There are two kinds of missing depth. An empty optional means the frost inputs were not entered,
// while a present one with found() false means they were entered but lie outside the table, and
// its depth is then 0.
TEST_F(FlexibleDesignTest, FrostDepthOnceTheInputsAreEntered) {
  in.subgrade_frost_code = FrostCode::kDepthComputed;
  in.frost_entered = true;
  in.degree_days = 4500;
  in.dry_density = 150;
  const FlexibleDesign found = design(in, a);
  // ASSERT ends the test here if the optional is empty, since the lines below dereference it.
  ASSERT_TRUE(found.frost);
  EXPECT_TRUE(found.frost->found());
  EXPECT_FLOAT_EQ(found.frost->depth, 225.0f);
  // The frost table accepts a density of 150 at these 4500 degree days, so 155 turns the same
  // design into a failed lookup without an exception.
  in.dry_density = 155;
  const FlexibleDesign outside = design(in, a);
  ASSERT_TRUE(outside.frost);
  EXPECT_FALSE(outside.frost->found());
  EXPECT_EQ(outside.frost->depth, 0.0f);
}

TEST_F(FlexibleDesignTest, OptionalSectionsCarryTheirNumbersAndTexts) {
  // The values are positional: base material 4 with factor 1.6, subbase material 2 with factor
  // 2.0, then the last type. Swapping a pair would still compile but divide the wrong layer.
  in.stabilization = StabilizationInputs{4, 1.6f, 2, 2.0f, 0};
  in.compaction = CompactionSubgrade::kCohesive;
  in.swelling = SwellingInputs{SwellPotential::kMedium, MoisturePotential::kLow};
  const FlexibleDesign d = design(in, a);
  ASSERT_TRUE(d.stabilized);
  // A last type of 0 shows the first material on the screen but leaves the reports alone.
  EXPECT_FALSE(d.stabilized->reported);
  const StabilizedSection& st = d.stabilized->section;
  EXPECT_EQ(st.base_material->material, "P-304, CEMENT TREATED BASE");
  EXPECT_EQ(st.subbase_material->material, "P-215, COLD LAID BIT. BASE");
  EXPECT_EQ(st.minimum_total_thickness, 7.5f);  // over CBR 20
  EXPECT_EQ(st.layers.base, 4.0f);              // 6 / 1.6 = 3.75
  EXPECT_EQ(st.layers.subbase(1), 4.0f);        // 7.5 / 2 = 3.75
  EXPECT_EQ(st.rows.critical.base, 4.0f);
  ASSERT_TRUE(d.compaction);
  EXPECT_EQ(d.compaction->category, 4);  // dual gear at 50,000 lb
  EXPECT_EQ(d.compaction->soil_text, "  COHESIVE  ");
  // The depths are a plain array counted from 0, unlike the subbase totals.
  EXPECT_EQ(d.compaction->depths->depth[0], 6.0f);
  ASSERT_TRUE(d.swelling);
  // Medium swell with low moisture is a pair that the SwellingAdvice table below does not list.
  EXPECT_EQ(d.swelling->treatment, 2);
  EXPECT_EQ(d.swelling->lime_depth, 6);
  EXPECT_EQ(d.swelling->swell_text, "MEDIUM");
  EXPECT_EQ(d.swelling->percent_swell_text, "6 - 10");
  EXPECT_EQ(d.swelling->moisture_text, "LOW");
  // The section inputs stay the same. A last type other than 0 is enough to mark the stabilized
  // section as reported.
  in.stabilization->last_type = 2;
  EXPECT_TRUE(design(in, a).stabilized->reported);
}

// In these rows the treatment equals swell + moisture - 1, and the lime depth is 6 inches for each
// treatment above the first. Swell 3 with moisture 2 gives treatment 4 and 18 inches, and two
// different pairs reach treatment 3.
TEST(SwellingAdvice, LimeDepthsByTreatment) {
  const struct {
    int swell, moisture, treatment, lime;
  } cases[] = {{1, 1, 1, 0}, {1, 2, 2, 6}, {2, 2, 3, 12}, {3, 1, 3, 12}, {3, 2, 4, 18}};
  for (const auto& c : cases) {
    const SwellingAdvice advice = swelling_advice(c.swell, c.moisture);
    EXPECT_EQ(advice.treatment, c.treatment) << c.swell << " " << c.moisture;
    EXPECT_EQ(advice.lime_depth, c.lime) << c.swell << " " << c.moisture;
  }
}

// A failed reading must not overwrite a total, so the caller passes in the previous ones and gets
// them back unchanged, with the failures counted.
TEST(LightAircraftDesign, AReadingOutsideTheChartKeepsThePreviousTotal) {
  SectionTotals previous;
  previous.over_subgrade = 11;
  previous.over_subbase[1] = 4;
  const LightAircraftDesign inside = light_aircraft_design(5, 12500, previous);
  EXPECT_EQ(inside.chart_failures, 0);
  EXPECT_NEAR(inside.totals.over_subgrade, 12.22f, 0.005f);
  EXPECT_EQ(inside.layers.surface_thickness, kLightSurface);
  // Both lookups, over the subgrade and over the subbase, use the same load, so 3500 pounds fails
  // twice.
  const LightAircraftDesign below = light_aircraft_design(5, 3500, previous);
  EXPECT_EQ(below.chart_failures, 2);
  EXPECT_EQ(below.totals.over_subgrade, 11.0f);
  EXPECT_EQ(below.totals.over_subbase[1], 4.0f);
  // The layers are still worked out from the kept totals: 4 inches over the subbase less the
  // surface leaves too little base, so the minimum applies.
  EXPECT_EQ(below.layers.base_thickness, kLightMinimumBase);
}

// Each row evaluates its rule while the table is built, and the loop afterwards only compares. The
// rows sit on both sides of each limit, and -1 is refused as a subgrade code but accepted for a
// subbase.
TEST(FlexibleInputRules, OneRuleForThePromptAndTheStudyFile) {
  const struct {
    const char* what;
    bool accepted;
    bool expected;
  } cases[] = {
      {"frost code 0", kFrostCodes.holds(0), true},
      {"frost code 4", kFrostCodes.holds(4), true},
      {"frost code 5 (the table of groups, not a code)", kFrostCodes.holds(5), false},
      {"frost code -1 for the subgrade", kFrostCodes.holds(-1), false},
      {"subbase frost code -1", subbase_frost_code_accepted(-1), true},
      {"subbase frost code 5", subbase_frost_code_accepted(5), false},
      {"3 subbases", kSubbaseCounts.holds(3), true},
      {"4 subbases", kSubbaseCounts.holds(4), false},
      {"CBR 0.1", cbr_accepted(0.1f), true},
      {"CBR 0", cbr_accepted(0), false},
      {"base item 208", base_item_accepted(208), true},
      {"base item 207", base_item_accepted(207), false},
      {"compaction type 2", kCompactionSubgradeTypes.holds(2), true},
      {"compaction type 3", kCompactionSubgradeTypes.holds(3), false},
      {"swell potential 3", kSwellPotentials.holds(3), true},
      {"swell potential 4", kSwellPotentials.holds(4), false},
      {"moisture potential 3", kMoisturePotentials.holds(3), false},
      {"equivalency factor 0", equivalency_factor_accepted(0), false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.accepted, c.expected) << c.what;
  EXPECT_EQ(base_item_of_choice(1), kCrushedAggregateBaseItem);
  EXPECT_EQ(base_item_of_choice(2), kAggregateBaseItem);
  // The position in the array is the frost code. Codes 3 and 4 share the index 3.5, while 0 and 5
  // are not frost groups and give 0.
  const float indexes[] = {0, 9, 6.5f, 3.5f, 3.5f, 0};
  for (int code = 0; code <= 5; ++code) EXPECT_EQ(frost_support_index(code), indexes[code]) << code;
}

}  // namespace

}  // namespace ktz::flexible
