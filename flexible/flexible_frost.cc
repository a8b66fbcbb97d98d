/*
 * Refreshes the frost depth from the stored degree days and dry density, and returns the lookup
 * status to callers.
 */
#include "flexible/flexible_frost.h"

namespace ktz::flexible {

using namespace ktz::common;

FrostLookupStatus update_frost_penetration(FrostData& frost) {
  const FrostLookup lookup = lookup_frost_penetration(frost.degree_days, frost.dry_density);
  frost.frost_table_ready = 1;
  frost.frost_penetration = lookup.found() ? lookup.depth : 0.0f;
  return lookup.status;
}

}  // namespace ktz::flexible
