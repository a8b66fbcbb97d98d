/*
 * Looks up the frost depth for two soil and climate values and reports 0 with the failure status
 * when the lookup finds none.
 */
#include "flexible/flexible_frost.h"

namespace ktz::flexible {

FrostDepth frost_depth(float degree_days, float dry_density) {
  const common::FrostLookup lookup = common::lookup_frost_penetration(degree_days, dry_density);
  return {lookup.found() ? lookup.depth : 0.0f, lookup.status};
}

}  // namespace ktz::flexible
