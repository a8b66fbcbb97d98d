/*
 * Turns gear class and load into a compaction category and looks up the depth bounds for that
 * category and soil. The categories run in consecutive blocks by gear class, 1 to 3, 4 to 7, 8 to
 * 11, 12 to 14 and 15 to 16. The category less one is the row of the depth table, so the load
 * limits and the table rows have to change together.
 */
#include "flexible/compaction_table.h"

namespace ktz::flexible {

namespace {

/// Depth bounds by category, cohesionless subgrade first, then cohesive.
constexpr CompactionDepths kDepths[16][2] = {
    {{{8, 18, 32, 44}}, {{6, 9, 12, 17}}},   {{{10, 24, 36, 48}}, {{6, 9, 16, 20}}},
    {{{12, 30, 40, 52}}, {{6, 12, 19, 25}}}, {{{12, 28, 38, 50}}, {{6, 10, 17, 22}}},
    {{{17, 30, 42, 55}}, {{6, 12, 19, 25}}}, {{{19, 32, 46, 60}}, {{7, 14, 21, 28}}},
    {{{21, 37, 53, 69}}, {{8, 16, 24, 32}}}, {{{14, 26, 38, 49}}, {{6, 10, 17, 22}}},
    {{{17, 30, 43, 56}}, {{6, 12, 18, 26}}}, {{{20, 34, 48, 63}}, {{7, 14, 22, 29}}},
    {{{23, 41, 59, 76}}, {{9, 18, 27, 36}}}, {{{21, 36, 55, 70}}, {{8, 15, 20, 28}}},
    {{{23, 41, 59, 76}}, {{9, 18, 27, 36}}}, {{{23, 41, 59, 76}}, {{9, 18, 27, 36}}},
    {{{6, 9, 18, 24}}, {{4, 8, 12, 15}}},    {{{8, 12, 24, 36}}, {{6, 9, 12, 15}}},
};

/// Gear class 5, the light aircraft: below this load the shallower depths apply.
constexpr float kLightLoadLimit = 12500.0f;

}  // namespace

// Upper limits are inclusive except in class 5: 100000 pounds gives 5 in class 2 and 8 in class 3,
// but 12500 pounds in class 5 gives 16, not 15.
int compaction_category(int gear_class, float design_load) {
  const float w = design_load;
  switch (gear_class) {
    case 2:
      if (w <= 50000.0f) return 4;
      if (w <= 100000.0f) return 5;
      if (w <= 150000.0f) return 6;
      return 7;
    case 3:
      if (w <= 100000.0f) return 8;
      if (w <= 200000.0f) return 9;
      if (w <= 300000.0f) return 10;
      return 11;
    case 4:
      if (w <= 400000.0f) return 12;
      if (w <= 600000.0f) return 13;
      return 14;
    case 5:
      return w < kLightLoadLimit ? 15 : 16;
    default:
      if (w <= 30000.0f) return 1;
      if (w <= 50000.0f) return 2;
      return 3;
  }
}

const CompactionDepths& compaction_depths(int category, int subgrade_type) {
  // A category outside 1 to 16 falls back to row 0, the depths of category 1, so the index stays
  // inside the table.
  const int row = category >= 1 && category <= 16 ? category - 1 : 0;
  return kDepths[row][subgrade_type == kCohesiveSubgrade ? 1 : 0];
}

int controlling_compaction_category(int gear_class, float working_load, float design_load) {
  return compaction_category(gear_class, gear_class == 5 ? design_load : working_load);
}

CompactionRequirements compaction_requirements_of(int subgrade, int category) {
  CompactionRequirements r;
  const bool cohesionless = subgrade == kCohesionlessSubgrade;
  r.subgrade = cohesionless ? CompactionSubgrade::kCohesionless : CompactionSubgrade::kCohesive;
  r.category = category;
  // Points into the static table, so the pointer stays valid in copies of the result.
  r.depths = &compaction_depths(category, subgrade);
  r.soil_text = cohesionless ? "NONCOHESIVE " : "  COHESIVE  ";
  return r;
}

}  // namespace ktz::flexible
