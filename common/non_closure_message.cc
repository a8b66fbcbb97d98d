/*
 * Goes through the first `count` notes of a NonClosures in the order they were kept; a count of 0
 * leaves the screen as it was.
 */
#include "common/non_closure_message.h"

#include <cstddef>

#include "common/record.h"

namespace ktz::common {

void show_non_closures(const NonClosures& non_closures, Console& console) {
  for (int i = 0; i < non_closures.count; ++i) {
    console.blank_lines(3);
    console.write(Record()
                      .text("  THICKNESS CALCULATION WILL NOT CLOSE, LAST COMPUTED THICKNESS WAS ")
                      .fixed(non_closures.last_thickness[static_cast<std::size_t>(i)], 7, 4));
  }
}

}  // namespace ktz::common
