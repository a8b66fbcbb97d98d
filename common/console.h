#pragma once

// The engineering cores write nothing: their files are compiled with KTZ_PURE_CORE.
#ifdef KTZ_PURE_CORE
#error "an engineering core file may not include the console, the report output or the platform"
#endif

#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "common/fixed_text.h"
#include "common/platform.h"
#include "common/record.h"

namespace ktz::common {

/// The engineer's console: records written to the screen with their carriage control
/// acted on, prompts that leave the cursor on the line, and answers read one line at a
/// time. Built on streams so that a whole session can run from a script in a test.
class Console {
 public:
  /// `echo_newlines`: write a line break after every line read, standing in for the
  /// terminal's echo of Enter when the input is not a terminal.
  Console(std::istream& in, std::ostream& out, bool echo_newlines);
  /// A console whose pause commands run on `platform`.
  Console(std::istream& in, std::ostream& out, bool echo_newlines, Platform& platform);

  /// A record on the screen: '0' leaves a blank line first, '1' starts with a form feed,
  /// any other carriage-control character (' ', '+') just starts the line.
  void write(std::string_view record);
  void write(const Record& record) { write(record.view()); }
  /// n empty records, each an empty screen line.
  void blank_lines(int n);
  /// A record shown without its line break: the cursor stays after it.
  void prompt(std::string_view record);
  /// Texts of the runtime that are not records, written exactly as given.
  void raw_line(std::string_view text);
  void raw(std::string_view text);

  /// Writes what the screen stream holds. FatalError when standard output cannot be
  /// written (reported once; the screen takes nothing more).
  void flush();

  /// One line of input, without its line break; the screen is flushed first. At the end of
  /// the input, or when a stop signal was caught, the run ends (FatalError): no prompt can
  /// wait forever.
  std::string_view read_line();

  /// A free-form answer: lines holding only blanks are skipped; the first value of the
  /// first other line is the answer. Empty optional: that value is unreadable.
  std::optional<std::int32_t> read_integer();
  std::optional<float> read_real();

  /// A text answer: the whole line, cut or blank-padded to the field. Control characters
  /// (a tab, a NUL byte) become blanks, so that a title or file name holds only what shows.
  template <std::size_t N>
  void read_text(FixedText<N>& field) {
    field.assign(read_line());
    field.blank_control_characters();
  }

  /// Runs a command line typed at a pause on the console's platform, after the screen is
  /// flushed (the command writes to the same screen). A console made without a platform
  /// runs no command.
  void run_command(const std::string& command);

  /// One blank line, " Press < ENTER > to continue. " and one line read and ignored.
  void continue_prompt();

  /// True when the screen's last output left the cursor after text on its line (a prompt
  /// whose answer has not come).
  bool cursor_in_line() const { return cursor_in_line_; }

 private:
  std::string_view read_nonblank_line();
  void check_output();

  std::istream& in_;
  std::ostream& out_;
  bool echo_newlines_;
  Platform* platform_ = nullptr;
  bool output_failed_ = false;
  bool cursor_in_line_ = false;
  std::string line_;
};

}  // namespace ktz::common
