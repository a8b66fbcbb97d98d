#include <unistd.h>

#include <iostream>
#include <string>

#include "common/command_line.h"
#include "common/posix_platform.h"
#include "common/process_guard.h"
#include "common/sample_data_folder.h"
#include "ktz_version.h"
#include "rigid/rigid_program.h"

namespace {

/// The text of --help, before the sentence naming the sample folder.
constexpr const char* kHelpStart =
    "Interactive design of rigid (portland cement concrete) airport pavements.\n"
    "Without arguments it runs a design session at the console: the answers are read from\n"
    "standard input, one line per prompt, and the screens go to standard output.\n"
    "\n"
    "Files, all in the current folder:\n"
    "  RCRAFT.OKT   aircraft data, read at start; ";
/// After the sentence naming the sample folder.
constexpr const char* kHelpEnd =
    "\n"
    "  LPT1         the printer: printed reports are added to it, created when absent\n"
    "  report file  named at the end-of-run menu\n"
    "\n"
    "  --help       show this help and exit\n"
    "  --version    show the version and exit\n"
    "\n"
    "Manual: man KTZ412M\n";

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  // The sample folder is looked for only when the help is asked for.
  const std::string help =
      argc > 1 ? kHelpStart + ktz::common::sample_data_sentence("\n               ") + kHelpEnd
               : std::string();
  const ktz::common::ProgramDescription program{"KTZ412M", help, KTZ_VERSION_TEXT};
  if (auto status = ktz::common::handle_command_line(argc, argv, program, std::cout, std::cerr)) {
    return *status;
  }
  // The process-wide preparation (descriptors 0 to 2, SIGPIPE, stop signals) belongs to
  // the program's own process, before any file is opened.
  ktz::common::prepare_process();
  ktz::common::PosixPlatform platform;
  // The screen and the error line are written so that a stop signal ends a blocked write.
  ktz::common::StandardStreams standard;
  return ktz::rigid::run_rigid_program(platform, std::cin, standard.screen, standard.errors,
                                       isatty(STDIN_FILENO) == 0);
}
