#pragma once

#include <stdexcept>
#include <string>

namespace ktz::common {

/// A condition that ends the run: a file that cannot be opened, read or written, or the
/// end of the keyboard input while an answer is awaited. The program's entry point
/// reports it on one line of standard error, closes its files and exits with status 1.
class FatalError : public std::runtime_error {
 public:
  explicit FatalError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace ktz::common
