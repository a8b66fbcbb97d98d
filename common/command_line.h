#pragma once

#include <optional>
#include <ostream>
#include <string_view>

namespace ktz::common {

/// What a program says about itself on the command line.
struct ProgramDescription {
  std::string_view name;     ///< "KTZ412M"
  std::string_view help;     ///< the text of --help, after the usage line
  std::string_view version;  ///< project version, with the git commit of a checkout
};

/// The command line of a design program, looked at before any file is opened. A session
/// takes no arguments (nullopt: run it). `--help` and `--version` print to `out` and give
/// exit status 0; anything else prints one usage line to `err` and gives status 2.
std::optional<int> handle_command_line(int argc, const char* const* argv,
                                       const ProgramDescription& program, std::ostream& out,
                                       std::ostream& err);

}  // namespace ktz::common
