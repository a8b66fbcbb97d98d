// The rigid design function: what it takes from the inputs and what its result holds.
#include "rigid/design.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "common/frost_penetration.h"
#include "rigid/aircraft_file.h"
#include "rigid/rigid_rules.h"

namespace ktz::rigid {

namespace {

AircraftList sample_aircraft() {
  std::ifstream file(KTZ_RIGID_FIXTURE);
  return read_aircraft_list(file, "RCRAFT.OKT");
}

/// A new pavement for the sample's DUAL 200K (aircraft 4) and DTANDEM 400K (5) on k 150
/// with 6 in of crushed base, 650 psi concrete.
RigidInputs two_aircraft() {
  RigidInputs in;
  in.mix = {{4, 200000.0f, 3000.0f}, {5, 400000.0f, 1200.0f}};
  in.subgrade_k = 150.0f;
  in.granular_base_thickness = 6.0f;
  in.granular_base_type = GranularBaseType::kCrushed;
  in.concrete_strength = 650.0f;
  return in;
}

struct RigidDesignTest : ::testing::Test {
  AircraftList aircraft = sample_aircraft();
};

TEST_F(RigidDesignTest, FoundationStiffnessAndTrafficComeFromTheInputs) {
  const RigidInputs in = two_aircraft();
  const RigidDesign d = design(in, aircraft);
  ASSERT_EQ(d.modulus.layer_count, 1);
  EXPECT_EQ(d.modulus.k, k_on_top_of_base(150.0f, 6.0f, 1));
  EXPECT_EQ(d.stiffness_ratio, stiffness_ratio(4000000.0f, 0.15f, d.modulus.k));
  EXPECT_EQ(d.traffic.controlling_aircraft, in.mix[d.traffic.controlling_entry - 1].aircraft);
  EXPECT_EQ(d.design_departures, design_departures(d.traffic, aircraft));
  EXPECT_EQ(d.design_thickness, d.design_solution.thickness);
  EXPECT_TRUE(d.design_solution.closed);
  // A new pavement: the critical row is the design thickness rounded, the others thinner.
  EXPECT_EQ(d.new_pavement[0].area_name, "CRITICAL");
  EXPECT_GT(d.new_pavement[0].rounded_thickness, d.new_pavement[1].rounded_thickness);
  EXPECT_GT(d.new_pavement[1].rounded_thickness, d.new_pavement[2].rounded_thickness);
}

TEST_F(RigidDesignTest, AnOverlayIsDesignedFromTheSameSlab) {
  RigidInputs in = two_aircraft();
  const RigidDesign new_pavement = design(in, aircraft);
  in.pavement_type = PavementType::kOverlay;
  in.base_slab_thickness = 8.0f;
  in.existing_slab_strength = 600.0f;
  in.rigid_condition_index = 0.8f;
  in.flexible_condition_index = 0.9f;
  const RigidDesign overlay = design(in, aircraft);
  EXPECT_EQ(overlay.design_thickness, new_pavement.design_thickness);
  EXPECT_EQ(overlay.overlays.areas[0].required_thickness, overlay.design_thickness);
  EXPECT_TRUE(overlay.overlays.areas[0].show_partially_bonded);
  // The existing concrete is weaker: its own slab is solved, and closes.
  EXPECT_EQ(overlay.overlays.non_closures.count, 0);
}

TEST_F(RigidDesignTest, FrostDepthIsLookedUpOnlyWhenFrostIsConsidered) {
  RigidInputs in = two_aircraft();
  in.degree_days = 1500.0f;
  in.dry_density = 125.0f;
  in.frost_penetration = 12.0f;  // what the dialogue last found
  EXPECT_EQ(design(in, aircraft).frost_penetration, 12.0f);
  EXPECT_FALSE(design(in, aircraft).frost_lookup_failed);

  in.frost_considered = true;
  const RigidDesign found = design(in, aircraft);
  EXPECT_EQ(found.frost_penetration, common::lookup_frost_penetration(1500.0f, 125.0f).depth);
  EXPECT_FALSE(found.frost_lookup_failed);

  // Outside the table the depth found before stands, and the failure is told.
  in.degree_days = 5000.0f;
  const RigidDesign outside = design(in, aircraft);
  EXPECT_EQ(outside.frost_penetration, 12.0f);
  EXPECT_TRUE(outside.frost_lookup_failed);
}

TEST_F(RigidDesignTest, SlabsThatDoNotCloseAreCountedWhereTheyArise) {
  // Coefficients whose relationship cannot close: every solution stops at 30 updates.
  aircraft.stress_coefficients[0](4) = {100.0f, -100.0f, 0.0f};
  aircraft.stress_coefficients[0](5) = {100.0f, -100.0f, 0.0f};
  const RigidDesign d = design(two_aircraft(), aircraft);
  EXPECT_EQ(d.traffic.non_closures.count, 2);  // one per entry of the mix
  EXPECT_FALSE(d.design_solution.closed);
}

TEST(RigidRules, RangesOfTheInputs) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    RigidInput input;
    float value;
    bool accepted;
  } cases[] = {
      {RigidInput::kSubgradeK, 0.0f, false},
      {RigidInput::kSubgradeK, 0.001f, true},
      {RigidInput::kConcreteStrength, nan, false},
      {RigidInput::kGranularBaseThickness, 0.0f, true},
      {RigidInput::kStabilizedBaseThickness, -0.01f, false},
      {RigidInput::kBaseSlabThickness, nan, true},
      {RigidInput::kPoissonRatio, 0.0f, true},
      {RigidInput::kPoissonRatio, 0.99f, true},
      {RigidInput::kPoissonRatio, 1.0f, false},
      {RigidInput::kConditionIndex, 1.0f, true},
      {RigidInput::kConditionIndex, 1.01f, false},
      {RigidInput::kConditionIndex, nan, false},
      {RigidInput::kDegreeDays, 200.0f, true},
      {RigidInput::kDegreeDays, 199.9f, false},
      {RigidInput::kDegreeDays, 4500.0f, true},
      {RigidInput::kDegreeDays, 4500.5f, false},
      {RigidInput::kDryDensity, 100.0f, true},
      {RigidInput::kDryDensity, 150.0f, true},
      {RigidInput::kDryDensity, 155.0f, false},
      {RigidInput::kFrostCode, 4.0f, true},
      {RigidInput::kFrostCode, 5.0f, false},
      {RigidInput::kSteelType, 6.0f, true},
      {RigidInput::kSteelType, 0.0f, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rule_of(c.input).accepts(c.value), c.accepted)
        << static_cast<int>(c.input) << " " << c.value;
  }
}

}  // namespace

}  // namespace ktz::rigid
