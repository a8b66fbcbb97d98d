#pragma once

#include "common/console.h"

namespace ktz::common {

/// Depth of frost penetration (inches) from the freezing index (degree days) and the dry
/// density of the subgrade (pcf), interpolated in the table on the logarithms of degree
/// days and depth and linearly in density. Values below the first axis point extrapolate
/// along the first interval.
///
/// `table_ready` is the state's flag that the logarithms of the table have been prepared
/// (set to 1 on the first call). Returns false when the lookup fails (more than 4500
/// degree days, a density above 150 pcf, or degree days that have no logarithm); the
/// depth is then left unchanged.
bool lookup_frost_penetration(float degree_days, float& frost_penetration, float dry_density,
                              int& table_ready);

/// The screen shown when the lookup fails, with its pause.
void show_interpolation_failure(Console& console);

}  // namespace ktz::common
