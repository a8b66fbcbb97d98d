/*
 * Puts records and prompts on the output stream and takes answers from the input stream, one line
 * at a time. The writing methods finish with check_output, which turns a failed stream into a
 * FatalError, and keep cursor_in_line_ in step with what they wrote. Answers all come through
 * read_line, which flushes first so that a prompt shows before the wait; the numeric readers then
 * parse the first line that is not blank.
 */
#include "common/console.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "common/fatal_error.h"
#include "common/free_form_input.h"
#include "common/process_guard.h"

namespace ktz::common {

Console::Console(std::istream& in, std::ostream& out, bool echo_newlines)
    : in_(in), out_(out), echo_newlines_(echo_newlines) {
  line_.reserve(256);
}

Console::Console(std::istream& in, std::ostream& out, bool echo_newlines, Platform& platform)
    : Console(in, out, echo_newlines) {
  platform_ = &platform;
}

void Console::run_command(const std::string& command) {
  flush();
  if (platform_ != nullptr) platform_->run_command(command);
}

void Console::check_output() {
  if (out_ || output_failed_) return;
  // Reported once, when the failing write is seen; errno is still that write's.
  const int err = errno;
  output_failed_ = true;
  std::string message = "standard output: cannot write";
  if (err != 0) message += std::string(": ") + std::strerror(err);
  throw FatalError(message);
}

void Console::flush() {
  // Cleared so that an error number left by some earlier call is not given as the reason when this
  // flush fails.
  errno = 0;
  out_.flush();
  check_output();
}

void Console::write(std::string_view record) {
  if (!record.empty()) {
    if (record[0] == '0') out_.put('\n');
    if (record[0] == '1') out_.put('\f');
    out_.write(record.data() + 1, static_cast<std::streamsize>(record.size() - 1));
  }
  out_.put('\n');
  cursor_in_line_ = false;
  check_output();
}

void Console::blank_lines(int n) {
  for (int i = 0; i < n; ++i) out_.put('\n');
  if (n > 0) cursor_in_line_ = false;
  check_output();
}

void Console::prompt(std::string_view record) {
  if (record.empty()) return;
  if (record[0] == '0') out_.put('\n');
  if (record[0] == '1') out_.put('\f');
  out_.write(record.data() + 1, static_cast<std::streamsize>(record.size() - 1));
  // Without text after the control character, only '0' is known to put the cursor on a new line;
  // for ' ' nothing was written, so the flag keeps its earlier value.
  if (record.size() > 1) {
    cursor_in_line_ = true;
  } else if (record[0] == '0') {
    cursor_in_line_ = false;
  }
  check_output();
}

void Console::raw_line(std::string_view text) {
  out_.write(text.data(), static_cast<std::streamsize>(text.size()));
  out_.put('\n');
  cursor_in_line_ = false;
  check_output();
}

void Console::raw(std::string_view text) {
  out_.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Empty text leaves the cursor where it was, and back() must not be called on it.
  if (!text.empty()) cursor_in_line_ = text.back() != '\n';
  check_output();
}

std::string_view Console::read_line() {
  // A signal caught since the last answer stops the session here, before the next wait;
  // one caught during the wait ends the read (see prepare_process).
  throw_if_interrupted();
  flush();
  const bool got_line = static_cast<bool>(std::getline(in_, line_));
  throw_if_interrupted();
  if (!got_line) throw FatalError("end of standard input while waiting for an answer");
  // The Enter that ended the answer (echoed by the terminal, or below) ends the line.
  cursor_in_line_ = false;
  // Input with CR LF line ends leaves a '\r' here; kept, it would make a bare Enter look like an
  // answer to read_nonblank_line.
  if (!line_.empty() && line_.back() == '\r') line_.pop_back();
  if (echo_newlines_) out_.put('\n');
  // The view points into line_, which the next read overwrites, so a caller must use or copy it
  // before then.
  return line_;
}

std::string_view Console::read_nonblank_line() {
  for (;;) {
    std::string_view line = read_line();
    if (line.find_first_not_of(" \t") != std::string_view::npos) return line;
  }
}

std::optional<std::int32_t> Console::read_integer() {
  FreeFormInt r = read_free_integer(read_nonblank_line());
  if (r.status != FreeFormStatus::kValue) return std::nullopt;
  return r.value;
}

std::optional<float> Console::read_real() {
  FreeFormReal r = read_free_real(read_nonblank_line());
  if (r.status != FreeFormStatus::kValue) return std::nullopt;
  return r.value;
}

void Console::continue_prompt() {
  blank_lines(1);
  prompt(" Press < ENTER > to continue. ");
  read_line();
}

}  // namespace ktz::common
