#pragma once

#include <initializer_list>
#include <string_view>

#include "common/console.h"
#include "common/record.h"

namespace ktz::common {

/// One screen line: `indent` blanks (the carriage-control blank included), then `text`.
inline void write_indented(Console& c, int indent, std::string_view text) {
  c.write(Record().blanks(indent).text(text));
}

/// Each text as one screen line after `indent` blanks; an empty text is a blank line.
inline void write_indented(Console& c, int indent, std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) {
    if (line.empty()) {
      c.blank_lines(1);
    } else {
      write_indented(c, indent, line);
    }
  }
}

}  // namespace ktz::common
