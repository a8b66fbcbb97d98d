// Steel against slab length, and the dowel and joint table.
#include "rigid/reinforcement.h"

#include <gtest/gtest.h>

#include <string>

namespace ktz::rigid {

using namespace ktz::common;

namespace {

// One row of the sizing table. area and length are the pair handed in, and a zero or negative
// value there counts as not given; the expected pair is what comes back after the minimum steel
// and the 75 ft limit are applied.
struct SteelCase {
  const char* what;
  float thickness;
  float area;    // given
  float length;  // given
  float working_stress;
  float expected_area;
  float expected_length;
};

TEST(SizeSteelAndSlab, SizesLengthFromSteelAndSteelFromLength) {
  const SteelCase cases[] = {
      {"area gives length", 10.0f, 0.10f, 0.0f, 40000.0f, 0.10f, 48.89f},
      {"area raised to the minimum", 10.0f, 0.05f, 0.0f, 40000.0f, 0.06f, 34.78f},
      {"length gives area", 10.0f, 0.0f, 50.0f, 27000.0f, 0.1532f, 50.0f},
      {"steel for a short slab raised to the minimum", 10.0f, 0.0f, 10.0f, 40000.0f, 0.06f, 10.0f},
      // 75 ft of a 10 in slab take 3.7 x 75 x sqrt(75 x 10) = 7599.7 sq in psi of steel.
      {"length cut to 75 ft", 10.0f, 0.0f, 100.0f, 27000.0f, 0.2815f, 75.0f},
      {"more steel than 75 ft needs", 10.0f, 1.0f, 0.0f, 40000.0f, 0.1900f, 75.0f},
      {"plain concrete", 10.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
      {"negative inputs are plain concrete", 10.0f, -1.0f, -5.0f, 40000.0f, -1.0f, -5.0f},
  };
  for (const SteelCase& c : cases) {
    // The pair is steel first, length second. Both are floats, so swapped values would still
    // compile.
    const ReinforcementPair sized =
        size_steel_and_slab(c.thickness, {c.area, c.length}, c.working_stress);
    // The tolerances follow the rounding of the table: 1.0 sq in on 10 in would permit about 227
    // ft, is cut to 75 ft, and the steel then drops to 7599.7 / 40000 = 0.1900.
    EXPECT_NEAR(sized.steel_area, c.expected_area, 0.0005f) << c.what;
    EXPECT_NEAR(sized.slab_length, c.expected_length, 0.01f) << c.what;
  }
}

TEST(SizeSteelAndSlab, SlabsOfNoThicknessOrSteelOfNoStressStayFinite) {
  // No slab needs no steel; any steel would permit the longest slab.
  ReinforcementPair sized = size_steel_and_slab(0.0f, {0.10f, 0.0f}, 40000.0f);
  // The 75 ft slab has 3.7 x 75 x sqrt(75 x 0) = 0 to resist, so the given 0.10 is replaced by 0
  // and no minimum steel is imposed.
  EXPECT_EQ(sized.steel_area, 0.0f);
  EXPECT_EQ(sized.slab_length, 75.0f);
  // With a negative thickness the root would be of 50 x -2 = -100 and give NaN; the result must be
  // zero steel with the given length kept.
  sized = size_steel_and_slab(-2.0f, {0.0f, 50.0f}, 40000.0f);
  EXPECT_EQ(sized.steel_area, 0.0f);
  EXPECT_EQ(sized.slab_length, 50.0f);
  // Steel without a working stress does nothing: plain concrete.
  sized = size_steel_and_slab(10.0f, {0.0f, 50.0f}, 0.0f);
  EXPECT_EQ(sized.steel_area, 0.0f);
  // The given 50 ft is cleared as well, unlike the negative inputs of the table above, which come
  // back unchanged.
  EXPECT_EQ(sized.slab_length, 0.0f);
}

// One thickness looked up in the table. The diameter and joint texts are ten characters wide,
// padding included, because they are compared exactly as printed.
struct DowelCase {
  float thickness;
  bool overlay_row;
  const char* diameter;
  float length;
  float spacing;
  const char* joints;
};

// Thicknesses are taken just beside the steps. 7.5 and 9.0 already use the thicker row, while
// 12.5, 16.5 and 20.5 still take the dowels of the thinner one. Joints step separately: 12.5 in
// has 1.00 dowels like 12.0 but already 20 TO 25 joints, and an overlay row prints a single 20
// there.
TEST(DowelAndJointTable, BoundariesBelongToTheLowerRow) {
  const DowelCase cases[] = {
      {7.4f, false, "   0.75   ", 18.0f, 12.0f, "12.5 TO 15"},
      {7.5f, false, "   1.00   ", 19.0f, 12.0f, "12.5 TO 15"},
      {8.9f, false, "   1.00   ", 19.0f, 12.0f, "12.5 TO 15"},
      {9.0f, false, "   1.00   ", 19.0f, 12.0f, "  15 TO 20"},
      {12.0f, false, "   1.00   ", 19.0f, 12.0f, "  15 TO 20"},
      {12.5f, false, "   1.00   ", 19.0f, 12.0f, "  20 TO 25"},
      {12.5f, true, "   1.00   ", 19.0f, 12.0f, "     20   "},
      {12.6f, false, "   1.5    ", 20.0f, 15.0f, "  20 TO 25"},
      {16.5f, true, "   1.5    ", 20.0f, 15.0f, "     20   "},
      {16.6f, false, "   1.5    ", 20.0f, 18.0f, "  20 TO 25"},
      {20.5f, false, "   1.5    ", 20.0f, 18.0f, "  20 TO 25"},
      {20.6f, false, "   2.00   ", 24.0f, 18.0f, "  20 TO 25"},
      {6.0f, true, "   0.75   ", 18.0f, 12.0f, "12.5 TO 15"},
  };
  for (const DowelCase& c : cases) {
    const DowelsAndJoints d = dowel_and_joint_table(c.thickness, c.overlay_row);
    const std::string where = std::to_string(c.thickness) + (c.overlay_row ? " overlay" : " new");
    EXPECT_EQ(d.dowel_diameter_text.view(), c.diameter) << where;
    EXPECT_EQ(d.dowel_length, c.length) << where;
    EXPECT_EQ(d.dowel_spacing, c.spacing) << where;
    EXPECT_EQ(d.joint_spacing_text.view(), c.joints) << where;
  }
}

}  // namespace

}  // namespace ktz::rigid
