#include "flexible_frost.h"

#include "frost_penetration.h"

bool lookup_flexible_frost_penetration(FlexibleDesignState& s, Console& console) {
  FrostData& f = s.frost;
  f.frost_penetration = 0.0f;
  if (lookup_frost_penetration(f.degree_days, f.frost_penetration, f.dry_density, f.frost_table_ready)) {
    return true;
  }
  s.run.run_state = 6;
  show_interpolation_failure(console);
  return false;
}
