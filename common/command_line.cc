#include "common/command_line.h"

#include <string_view>

namespace ktz::common {

namespace {

constexpr int kUsageError = 2;

void write_usage(const ProgramDescription& program, std::ostream& s) {
  s << "usage: " << program.name << " [--help | --version]\n";
}

/// Exit status after printing to `out`: 0, or 1 with a message when it could not be written
/// (a full disk, a closed pipe).
int finish(const ProgramDescription& program, std::ostream& out, std::ostream& err) {
  out.flush();
  if (out) return 0;
  err << program.name << ": cannot write to standard output\n";
  return 1;
}

}  // namespace

std::optional<int> handle_command_line(int argc, const char* const* argv,
                                       const ProgramDescription& program, std::ostream& out,
                                       std::ostream& err) {
  if (argc <= 1) return std::nullopt;
  const std::string_view option = argv[1];
  if (argc == 2 && option == "--help") {
    write_usage(program, out);
    out << program.help;
    return finish(program, out, err);
  }
  if (argc == 2 && option == "--version") {
    out << program.name << ' ' << program.version << '\n';
    return finish(program, out, err);
  }
  write_usage(program, err);
  return kUsageError;
}

}  // namespace ktz::common
