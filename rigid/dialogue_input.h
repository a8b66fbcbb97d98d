#pragma once

#include <initializer_list>
#include <string_view>

#include "common/console.h"

namespace ktz::rigid {

/// Writes each text as one screen line after `indent` blanks (the carriage-control blank
/// included); an empty text is a blank line.
inline void write_indented(common::Console& c, int indent,
                           std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) {
    if (line.empty()) {
      c.blank_lines(1);
    } else {
      c.write(common::Record().blanks(indent).text(line));
    }
  }
}

}  // namespace ktz::rigid
