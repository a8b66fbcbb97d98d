#pragma once

#include <stdexcept>
#include <string>

namespace ktz::common {

/// A condition that ends the run: a file that cannot be opened, read or written, the end
/// of the keyboard input while an answer is awaited, or a signal that stops the session.
/// The program's entry point reports it on one line of standard error, closes its files
/// and exits with `exit_status()`: 1, or 128 + the signal number for a signal.
class FatalError : public std::runtime_error {
 public:
  explicit FatalError(const std::string& message, int exit_status = 1)
      : std::runtime_error(message), exit_status_(exit_status) {}
  int exit_status() const { return exit_status_; }

 private:
  int exit_status_;
};

}  // namespace ktz::common
