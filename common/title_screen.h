#pragma once

#include <span>
#include <string_view>

#include "common/console.h"

namespace ktz::common {

/// One line of a program's title screen: `blank_lines_before` empty lines, then `text`
/// after `indent` blanks. A line with `text_at_stop` shows that text on the closing screen.
struct TitleLine {
  int blank_lines_before;
  int indent;
  std::string_view text;
  std::string_view text_at_stop = {};
};

/// The title screen shown at the start ("PRESENTS") and again at the stop ("HAS
/// PRESENTED"): its lines and the empty lines after the last.
struct TitleScreen {
  std::span<const TitleLine> lines;
  int blank_lines_after;
};

inline void show_title_screen(Console& c, const TitleScreen& title, bool at_start) {
  for (const TitleLine& line : title.lines) {
    c.blank_lines(line.blank_lines_before);
    const bool own_stop_text = !at_start && !line.text_at_stop.empty();
    c.write(Record().blanks(line.indent).text(own_stop_text ? line.text_at_stop : line.text));
  }
  c.blank_lines(title.blank_lines_after);
}

}  // namespace ktz::common
