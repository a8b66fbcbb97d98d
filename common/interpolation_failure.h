#pragma once

#include "common/console.h"

namespace ktz::common {

/// The screen shown when a table lookup (the frost penetration, the light-aircraft chart)
/// fails, with its pause.
void show_interpolation_failure(Console& console);

}  // namespace ktz::common
