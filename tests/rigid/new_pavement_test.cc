// The traffic-area rows of a new pavement.
#include "rigid/new_pavement.h"

#include <gtest/gtest.h>

#include <string>

#include "common/fixed_format.h"

namespace ktz::rigid {

using namespace ktz::common;

namespace {

TEST(NewPavementRows, AreasRoundToTheHalfInchAndRiseToTheMinimum) {
  struct Case {
    float critical;
    float rounded[3];   // critical, noncritical (0.9) and edge (0.7), to the half inch
    float reported[3];  // at least 6 in
  };
  const Case cases[] = {
      {10.0f, {10.0f, 9.0f, 7.0f}, {10.0f, 9.0f, 7.0f}},
      // 7.875 in rounds down, 6.125 in too; 8.75 in is a quarter above 8.5 and rounds up.
      {8.75f, {9.0f, 8.0f, 6.0f}, {9.0f, 8.0f, 6.0f}},
      // 6.3 in rounds to 6.5; 4.9 in rounds to 5.0, reported at the minimum.
      {7.0f, {7.0f, 6.5f, 5.0f}, {7.0f, 6.5f, 6.0f}},
      {0.0f, {0.0f, 0.0f, 0.0f}, {6.0f, 6.0f, 6.0f}},
  };
  for (const Case& c : cases) {
    const NewPavementRows rows = new_pavement_rows(c.critical, 0.0f, 0.0f, 0.0f);
    for (int a = 0; a < 3; ++a) {
      const NewPavementRow& row = rows[static_cast<std::size_t>(a)];
      EXPECT_EQ(row.rounded_thickness, c.rounded[a]) << c.critical << " area " << a;
      EXPECT_EQ(row.reported_thickness, c.reported[a]) << c.critical << " area " << a;
      EXPECT_EQ(row.steel_area, 0.0f);
    }
  }
  const NewPavementRows rows = new_pavement_rows(10.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_EQ(rows[0].area_name, "CRITICAL");
  EXPECT_EQ(rows[1].area_name, "NONCRIT");
  EXPECT_EQ(rows[2].area_name, "EDGE");
}

TEST(NewPavementRows, TheEdgeKeepsTheCriticalSlabLengthAndSizesItsSteel) {
  // 0.10 sq in on 10 in at 40000 psi permits (4000 / (3.7 sqrt 10))^(2/3) = 48.89 ft; the
  // 7 in edge slab of that length needs 3.7 x 48.9 x sqrt(48.9 x 7) / 40000 = 0.084 sq in.
  const NewPavementRows rows = new_pavement_rows(10.0f, 0.10f, 0.0f, 40000.0f);
  EXPECT_EQ(fixed_field(rows[0].slab_length, 6, 2), " 48.89");
  EXPECT_EQ(fixed_field(rows[2].slab_length, 6, 2), " 48.89");
  EXPECT_EQ(fixed_field(rows[2].steel_area, 6, 3), " 0.084");
  // A typed slab length: each area but the edge gets the steel it needs at that length.
  const NewPavementRows by_length = new_pavement_rows(10.0f, 0.0f, 40.0f, 40000.0f);
  for (const NewPavementRow& row : by_length) {
    EXPECT_EQ(fixed_field(row.slab_length, 6, 2), " 40.00") << row.area_name;
  }
  // 3.7 x 40 x sqrt(400) / 40000 = 0.074 sq in on the critical 10 in slab.
  EXPECT_EQ(fixed_field(by_length[0].steel_area, 6, 3), " 0.074");
}

}  // namespace

}  // namespace ktz::rigid
