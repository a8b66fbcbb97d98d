#include "flexible/flexible_program.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>
#include <memory>
#include <string>

#include "common/console.h"
#include "common/fatal_error.h"
#include "common/process_guard.h"
#include "common/report_output.h"
#include "flexible/aircraft_file.h"
#include "flexible/compute_step.h"
#include "flexible/end_of_run_menu.h"
#include "flexible/flexible_design_state.h"
#include "flexible/flexible_report.h"
#include "flexible/light_aircraft.h"
#include "flexible/parameter_dialogues.h"
#include "flexible/review_menu.h"
#include "flexible/traffic_selection.h"

namespace ktz::flexible {

using namespace ktz::common;

namespace {

constexpr const char* kAircraftFileName = "FCRAFT.OKT";
constexpr const char* kPrinterDevice = "LPT1";

/// Where a user finds a data file when the current folder has none (KTZ_SAMPLE_DATA_DIR: the
/// folder the build installs the sample data to).
constexpr const char* kSampleDataHint =
    " (a sample is installed in " KTZ_SAMPLE_DATA_DIR "; scripts/run copies it)";

/// The title screen: "PRESENTS" at start, "HAS PRESENTED" at the stop.
void show_title_screen(Console& c, bool at_start) {
  auto line = [&](std::string_view text) { c.write(Record().blanks(18).text(text)); };
  c.blank_lines(9);
  c.write(Record().blanks(23).text("THE VELMARIC"));
  c.blank_lines(1);
  line(at_start ? "                   PRESENTS" : "                 HAS PRESENTED");
  c.blank_lines(1);
  line("           COMPUTER AIDED DESIGN FOR");
  c.blank_lines(1);
  line("           FLEXIBLE AIRPORT PAVEMENTS");
  line("                   OKT VERSION");
  c.blank_lines(1);
  line("                ( K T Z 4 1 3 M )");
  c.blank_lines(1);
  line("           OSTRAVIN");
  line("         VELMARIC");
  line("                 TARNBECK");
  c.blank_lines(1);
  line("  REFERENCES:  ADVISORY CIRCULAR 188/7741-2");
  c.blank_lines(4);
}

/// Number of subbases and base type, then review menu, compute step and end-of-run menu
/// until a stop is chosen. An output choice writes the report header and computes again
/// into the report.
void run_design_loop(FlexibleDesignState& s, ReportOutput& out) {
  Console& c = out.console();
  s.params.subbase_count = 0;
  run_subbase_count_dialogue(s, c);
  run_base_course_dialogue(s, c);
  for (;;) {
    run_review_menu(s, c);
    if (s.run.run_state == RunState::kStop) return;
    for (;;) {
      run_compute_step(s, out);
      run_end_of_run_menu(s, out);
      if (s.run.run_state == RunState::kStop) return;
      if (s.run.run_state == RunState::kReview) break;
      write_report_header(s, out);
    }
  }
}

void report_fatal(std::ostream& err, const char* message) {
  err << "KTZ413M: " << message << '\n';
}

}  // namespace

int run_flexible_program(std::istream& in, std::ostream& out, std::ostream& err,
                         bool echo_newlines) {
  prepare_process();
  Console console(in, out, echo_newlines);
  ReportOutput output(console);
  std::ifstream aircraft_file;
  try {
    // The whole design state lives here for the run; it is too large for the stack.
    auto state = std::make_unique<FlexibleDesignState>();
    FlexibleDesignState& s = *state;
    errno = 0;
    aircraft_file.open(kAircraftFileName);
    if (!aircraft_file.is_open()) {
      throw FatalError(std::string(kAircraftFileName) + ": cannot open the aircraft data file" +
                       (errno != 0 ? std::string(": ") + std::strerror(errno) : std::string()) +
                       kSampleDataHint);
    }
    show_title_screen(console, true);
    read_aircraft_file(s, aircraft_file, kAircraftFileName);
    // The printer only once the data is in, so that a failed start leaves no LPT1 behind.
    output.printer().open(kPrinterDevice);
    console.continue_prompt();
    select_aircraft(s, console, SelectionForm::kFirst);
    run_subgrade_parameters(s, console);
    if (s.mix.light_aircraft_mode == 1) {
      run_light_aircraft_design(s, output);
    } else {
      run_design_loop(s, output);
    }
    show_title_screen(console, false);
    aircraft_file.close();
    output.close_all();
    console.raw_line("Stop - Program terminated.");
    console.flush();
    return 0;
  } catch (const std::exception& e) {
    // A fatal condition: one line on the error stream; what was written is kept.
    out.flush();
    report_fatal(err, e.what());
    try {
      output.close_all();
    } catch (const std::exception& close_error) {
      report_fatal(err, close_error.what());
    }
    const auto* fatal = dynamic_cast<const FatalError*>(&e);
    return fatal != nullptr ? fatal->exit_status() : 1;
  }
}

}  // namespace ktz::flexible
