#pragma once

#include <string_view>

#include "flexible/flexible_inputs.h"

namespace ktz::flexible {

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

/// The category of the controlling entry: its gear class at its working load, or at its
/// design load for gear class 5, the light aircraft, whose design has no working load.
int controlling_compaction_category(int gear_class, float working_load, float design_load);

/// The compaction requirements of a design.
struct CompactionRequirements {
  CompactionSubgrade subgrade = CompactionSubgrade::kCohesionless;
  int category = 0;  ///< 1 to 16
  const CompactionDepths* depths = nullptr;
  std::string_view soil_text;  ///< "NONCOHESIVE " or "  COHESIVE  ", as the notes name it
};

/// The requirements for a subgrade of type `subgrade` (1 cohesionless, else cohesive) under
/// an aircraft of compaction category `category`.
CompactionRequirements compaction_requirements_of(int subgrade, int category);

}  // namespace ktz::flexible
