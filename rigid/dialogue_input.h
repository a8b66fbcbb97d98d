#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>

#include "common/console.h"

namespace ktz::rigid {

using namespace ktz::common;

/// Writes each text as one screen line after `indent` blanks (the carriage-control blank
/// included); an empty text is a blank line.
inline void write_indented(Console& c, int indent, std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) {
    if (line.empty()) {
      c.blank_lines(1);
    } else {
      c.write(Record().blanks(indent).text(line));
    }
  }
}

/// One editor's number entry: `show_screen` then the prompt, until a value is accepted.
/// An unreadable answer shows the screen again; a value for which `refusal` returns a
/// message (a value that would leave a later formula undefined) gets one blank line, that
/// message and the prompt again.
template <typename ShowScreen, typename Refusal>
float read_accepted_real(Console& c, ShowScreen show_screen, std::string_view prompt,
                         Refusal refusal) {
  for (;;) {
    show_screen();
    for (;;) {
      c.prompt(prompt);
      std::optional<float> value = c.read_real();
      if (!value) break;
      std::string_view message = refusal(*value);
      if (message.empty()) return *value;
      c.blank_lines(1);
      c.write(message);
    }
  }
}

}  // namespace ktz::rigid
