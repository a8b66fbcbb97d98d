#pragma once

#include "flexible/flexible_design_state.h"

namespace ktz::flexible {

using namespace ktz::common;

/// compaction_subgrade_type values.
inline constexpr int kCohesionlessSubgrade = 1;
inline constexpr int kCohesiveSubgrade = 2;

/// Depths below the top of the subgrade, inches, that bound the four zones of compaction
/// (100, 95, 90, 85 % for a cohesionless subgrade; 95, 90, 85, 80 % for a cohesive one).
struct CompactionDepths {
  float depth[4];
};

/// Compaction category 1 to 16 of an aircraft of gear class 1 to 5 (any other class counts
/// as 1) at `design_load` pounds.
int compaction_category(int gear_class, float design_load);

/// The depths of a category (1 to 16) for a cohesionless (1) or cohesive (2) subgrade.
const CompactionDepths& compaction_depths(int category, int subgrade_type);

/// The category of the controlling entry of the compute step just run (the light aircraft
/// in its own design): its gear class at its working load, or at its design load for gear
/// class 5, which the light-aircraft design fills alone.
int controlling_compaction_category(const FlexibleDesignState& s);

}  // namespace ktz::flexible
