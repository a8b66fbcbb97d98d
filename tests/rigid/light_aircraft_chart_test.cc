// The fixed-thickness chart of the light-aircraft design.
#include "rigid/light_aircraft_chart.h"

#include <gtest/gtest.h>

#include <string>

namespace ktz::rigid {

using namespace ktz::common;

namespace {

// Conditions run in fours per classification, in pairs per drainage, with frost last. Number 11 is
// the third class (8), poor drainage (2) and no frost (0), plus 1.
TEST(RigidLightAircraftChart, EverySoilConditionAtTheLightAndTheHeavyLoads) {
  // One row per soil condition, as the soil conditions screen numbers them: classification,
  // drainage, frost, and the subbase at 12500 lb and just above.
  struct Row {
    // The texts are padded on the left to 11, 4 and 3 characters, and the comparison includes
    // those blanks.
    const char* classification;
    const char* drainage;
    const char* frost;
    // Taken at exactly 12500 lb, which still counts as light. Only conditions 8, 10, 11 and 12
    // differ from the heavy column.
    bool subbase_light;
    bool subbase_heavy;
  };
  const Row rows[16] = {
      {"         GW", "GOOD", " NO", false, false}, {"         GW", "GOOD", "YES", false, false},
      {"         GW", "POOR", " NO", false, false}, {"         GW", "POOR", "YES", false, false},
      {"         GP", "GOOD", " NO", false, false}, {"         GP", "GOOD", "YES", false, false},
      {"         GP", "POOR", " NO", false, false}, {"         GP", "POOR", "YES", false, true},
      {" GM, GC, SW", "GOOD", " NO", false, false}, {" GM, GC, SW", "GOOD", "YES", false, true},
      {" GM, GC, SW", "POOR", " NO", false, true},  {" GM, GC, SW", "POOR", "YES", false, true},
      {"CH,MH,OH,OL", "GOOD", " NO", true, true},   {"CH,MH,OH,OL", "GOOD", "YES", true, true},
      {"CH,MH,OH,OL", "POOR", " NO", true, true},   {"CH,MH,OH,OL", "POOR", "YES", true, true},
  };
  for (int n = 1; n <= 16; ++n) {
    // Conditions count from 1, the array from 0.
    const Row& row = rows[n - 1];
    const LightSoilTexts texts = light_soil_texts_for(n);
    EXPECT_EQ(texts.soil_class_text.view(), row.classification) << n;
    EXPECT_EQ(texts.drainage_text.view(), row.drainage) << n;
    EXPECT_EQ(texts.frost_text.view(), row.frost) << n;
    EXPECT_EQ(light_subbase_required(n, 12500.0f), row.subbase_light) << n;
    EXPECT_EQ(light_subbase_required(n, 12500.5f), row.subbase_heavy) << n;
    // The same answer at 30000 as at 12500.5 shows that the load matters only through the one
    // threshold.
    EXPECT_EQ(light_subbase_required(n, 30000.0f), row.subbase_heavy) << n;
  }
}

TEST(RigidLightAircraftChart, FiveInchesUpTo12500PoundsSixAbove) {
  struct Case {
    float load;
    float thickness;
  };
  // The halves and whole pounds are exact in a float, so 12500.5 tests the first step above the
  // limit without rounding.
  for (const Case c :
       {Case{1.0f, 5.0f}, Case{12500.0f, 5.0f}, Case{12500.5f, 6.0f}, Case{30000.0f, 6.0f}}) {
    EXPECT_EQ(light_slab_thickness_for(c.load), c.thickness) << c.load;
  }
}

}  // namespace

}  // namespace ktz::rigid
