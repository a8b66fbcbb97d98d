#pragma once

#include "common/report_output.h"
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

/// Compaction requirements for the controlling aircraft on the output request (first,
/// last): the subgrade type is asked on the screen while it is not known, then the notes
/// and the row of depths go to each destination. The printer copy starts on a new page.
void compaction_requirements(FlexibleDesignState& s, ReportOutput& out, int first, int last);

}  // namespace ktz::flexible
