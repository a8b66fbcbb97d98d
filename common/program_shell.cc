#include "common/program_shell.h"

#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "common/console.h"
#include "common/fatal_error.h"
#include "common/process_guard.h"
#include "common/sample_data_folder.h"

namespace ktz::common {

namespace {

/// The end of a run stopped by `message`: what the screen holds goes out first, then one
/// line on the error stream (on a line of its own where a prompt left the cursor on the
/// shared screen); the reports keep what they were sent. A stop signal caught is the
/// cause of whatever failed after it (a wait it ended, a read it cut short).
int stop_on_error(const ProgramSteps& program, std::ostream& out, std::ostream& err,
                  ReportOutput& output, const char* message, int exit_status) {
  std::string cause = message;
  if (std::optional<FatalError> stop = interruption(); stop && exit_status < 128) {
    cause = stop->what();
    exit_status = stop->exit_status();
  }
  out.flush();
  if (output.console().cursor_in_line() && errors_share_the_screen()) err << '\n';
  err << program.program_name << ": " << cause << '\n';
  err.flush();
  try {
    output.close_all();
  } catch (const FatalError& close_error) {
    err << program.program_name << ": " << close_error.what() << '\n';
  }
  return exit_status;
}

}  // namespace

int run_program_shell(const ProgramSteps& program, Platform& platform, std::istream& in,
                      std::ostream& out, std::ostream& err, bool echo_newlines) {
  Console console(in, out, echo_newlines, platform);
  ReportOutput output(console, platform);
  try {
    int open_error = 0;
    std::unique_ptr<std::istream> data = platform.open_input(program.data_file_name, open_error);
    if (data == nullptr) {
      throw FatalError(
          std::string(program.data_file_name) + ": cannot open the aircraft data file" +
          (open_error != 0 ? std::string(": ") + std::strerror(open_error) : std::string()) + " (" +
          sample_data_sentence(" ") + ")");
    }
    show_title_screen(console, program.title, true);
    // The title shows while a data file fed by another program (a FIFO) is awaited.
    console.flush();
    program.read_data(*data, program.data_file_name);
    output.printer().open(kPrinterFileName);
    console.continue_prompt();
    program.run_session(output);
    show_title_screen(console, program.title, false);
    data.reset();
    output.close_all();
    console.raw_line("Stop - Program terminated.");
    console.flush();
    return 0;
  } catch (const FatalError& e) {
    return stop_on_error(program, out, err, output, e.what(), e.exit_status());
  } catch (const std::exception& e) {
    // Anything else that ends the run (no memory left) is reported the same way.
    return stop_on_error(program, out, err, output, e.what(), 1);
  }
}

}  // namespace ktz::common
