#pragma once

#include "common/frost_penetration.h"

namespace ktz::flexible {

/// Depth of frost penetration, inches, from the frost inputs.
struct FrostDepth {
  float depth = 0;  ///< 0 when the values lie outside the table
  common::FrostLookupStatus status = common::FrostLookupStatus::kFound;
  bool found() const { return status == common::FrostLookupStatus::kFound; }
};

/// The depth of frost penetration for a freezing index of `degree_days` and a subgrade dry
/// density of `dry_density` pcf. The caller acts on a failure (the review menu comes back
/// before any report).
FrostDepth frost_depth(float degree_days, float dry_density);

}  // namespace ktz::flexible
