#include "flexible/flexible_frost.h"

#include <cmath>

#include "common/frost_penetration.h"

namespace ktz::flexible {

using namespace ktz::common;

bool lookup_flexible_frost_penetration(FlexibleDesignState& s, Console& console) {
  FrostData& f = s.frost;
  f.frost_penetration = 0.0f;
  if (lookup_frost_penetration(f.degree_days, f.frost_penetration, f.dry_density,
                               f.frost_table_ready)) {
    // The table extrapolates below its first degree days and density; values far below
    // (a density typed as -5000) carry the depth past the largest real: that is no depth.
    if (std::isfinite(f.frost_penetration)) return true;
    f.frost_penetration = 0.0f;
  }
  s.run.run_state = RunState::kReview;
  show_interpolation_failure(console);
  return false;
}

}  // namespace ktz::flexible
