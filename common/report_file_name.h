#pragma once

#include <string_view>

#include "common/console.h"
#include "common/fixed_text.h"

namespace ktz::common {

/// The report file name as typed, without the blanks around it; empty when only blanks
/// were typed.
inline std::string_view report_file_name(const FixedText<8>& typed) {
  std::string_view v = typed.trimmed();
  std::size_t start = v.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string_view{} : v.substr(start);
}

/// Reads the answer to a report file name prompt into `typed`. An empty answer gets the
/// runtime's request for a name, "UNIT 3? " (the disk unit), until a name is typed. Blanks
/// typed before the name are dropped, so that " REPORT" names the same file as "REPORT".
inline void read_report_file_name(Console& c, FixedText<8>& typed) {
  c.read_text(typed);
  while (report_file_name(typed).empty()) {
    c.raw_line("File name missing or blank - please enter file name");
    c.raw("UNIT 3? ");
    c.read_text(typed);
  }
  typed = FixedText<8>(report_file_name(typed));
}

}  // namespace ktz::common
