/*
 * Frames one failure message with blank lines, then waits for a line whose text is discarded.
 */
#include "common/interpolation_failure.h"

namespace ktz::common {

void show_interpolation_failure(Console& console) {
  console.blank_lines(15);
  console.write("                    INTERPOLATION ROUTINE FAILURE");
  console.blank_lines(9);
  console.prompt(" Press < ENTER > to continue. ");
  console.read_line();
}

}  // namespace ktz::common
