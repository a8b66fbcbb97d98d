#pragma once

#include "common/console.h"
#include "common/non_closures.h"

namespace ktz::common {

/// For each iteration that did not close, three blank lines and the message with its last
/// thickness, on the screen (also during a report), with no pause.
void show_non_closures(const NonClosures& non_closures, Console& console);

}  // namespace ktz::common
