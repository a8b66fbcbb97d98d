#include "rigid/rigid_program.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "common/console.h"
#include "common/fatal_error.h"
#include "common/process_guard.h"
#include "common/report_output.h"
#include "rigid/aircraft_file.h"
#include "rigid/computation_pass.h"
#include "rigid/end_of_run_menu.h"
#include "rigid/frost_dialogue.h"
#include "rigid/light_aircraft.h"
#include "rigid/parameter_dialogues.h"
#include "rigid/review_menu.h"
#include "rigid/traffic_selection.h"

namespace ktz::rigid {

using namespace ktz::common;

namespace {

constexpr const char* kAircraftFileName = "RCRAFT.OKT";
constexpr const char* kPrinterDevice = "LPT1";

/// Where a user finds a data file when the current folder has none (KTZ_SAMPLE_DATA_DIR: the
/// folder the build installs the sample data to).
constexpr const char* kSampleDataHint =
    " (a sample is installed in " KTZ_SAMPLE_DATA_DIR "; scripts/run copies it)";

/// The title screen: "PRESENTS" at start, "HAS PRESENTED" at the stop.
void show_title_screen(Console& c, RunState run_state) {
  const std::string_view b25 = "                         ";
  auto line = [&](std::string_view text) { c.write(Record().text(b25).text(text)); };
  c.blank_lines(5);
  c.write(Record().blanks(28).text("          THE"));
  c.blank_lines(1);
  line("VELMARIC");
  c.blank_lines(1);
  line(run_state == RunState::kContinue ? "           PRESENTS" : "         HAS PRESENTED");
  c.blank_lines(1);
  line("   COMPUTER AIDED DESIGN FOR");
  c.blank_lines(1);
  line("    RIGID AIRPORT PAVEMENTS");
  c.blank_lines(1);
  line("       ( K T Z 4 1 2 M )");
  c.blank_lines(1);
  line(" OSTRAVIN");
  line("VELMARIC");
  line("       TARNBECK");
  c.blank_lines(1);
  line("   REFERENCE:  AC 188/7741-2");
  c.blank_lines(3);
}

/// The parameter dialogues in their fixed order, from the pavement type on (the restart
/// point of review item 2).
void run_parameter_pass(RigidDesignState& s, Console& c) {
  run_pavement_type_dialogue(s, c);
  ask_frost_considered(s, c);
  if (s.frost_choice.frost_considered == 1) {
    run_frost_code_dialogue(s, c);
    // On a restart the code dialogue asks only the code: the frost index of reaction must
    // still follow the new code from the non-frost base already entered.
    run_nonfrost_base_dialogue(s, c, 0);
    if (s.params.frost_code == 1) show_frost_penetration_screen(s, c);
  } else {
    run_subgrade_k_dialogue(s, c);
    if (s.params.frost_code == 0) run_granular_base_dialogue(s, c);
  }
  run_stabilized_base_dialogue(s, c);
  if (s.params.pavement_type != 1) {
    run_base_slab_thickness_dialogue(s, c);
    run_flexural_strength_dialogue(s, c, "BASE SLAB   ");
    run_condition_index_dialogue(s, c);
  }
  run_flexural_strength_dialogue(s, c, "NEW CONCRETE");
  run_steel_dialogue(s, c);
}

/// Review menu, computation pass and end-of-run menu until a stop is chosen.
void run_design_loop(RigidDesignState& s, ReportOutput& out) {
  Console& c = out.console();
  run_design_option_dialogue(s, c);
  bool parameter_pass = true;
  for (;;) {
    if (parameter_pass) run_parameter_pass(s, c);
    parameter_pass = false;
    run_review_menu(s, c);
    if (s.params.run_state == RunState::kStop) return;
    if (s.params.run_state == RunState::kRestartAtPavementType) {
      parameter_pass = true;
      continue;
    }
    s.params.traffic_area_count = 1;
    s.run.previous_design_departures = 0;
    run_computation_pass(s, out);
    for (;;) {
      run_end_of_run_menu(s, out);
      s.run.previous_design_departures = 0;
      if (s.params.run_state == RunState::kStop) return;
      if (s.params.run_state == RunState::kReview) break;
      run_computation_pass(s, out);
    }
  }
}

}  // namespace

int run_rigid_program(std::istream& in, std::ostream& out, std::ostream& err, bool echo_newlines) {
  prepare_process();
  Console console(in, out, echo_newlines);
  ReportOutput output(console);
  std::ifstream aircraft_file;
  // The whole design state lives here for the run; it is too large for the stack.
  auto state = std::make_unique<RigidDesignState>();
  RigidDesignState& s = *state;
  try {
    errno = 0;
    aircraft_file.open(kAircraftFileName);
    if (!aircraft_file.is_open()) {
      throw FatalError(std::string(kAircraftFileName) + ": cannot open the aircraft data file" +
                       (errno != 0 ? std::string(": ") + std::strerror(errno) : std::string()) +
                       kSampleDataHint);
    }
    show_title_screen(console, s.params.run_state);
    read_aircraft_list(s, aircraft_file, kAircraftFileName);
    // The printer only once the data is in, so that a failed start leaves no LPT1 behind.
    output.printer().open(kPrinterDevice);
    console.continue_prompt();
    select_traffic(s, console, kFirstSelection);
    if (s.light.light_aircraft_mode == 1) {
      run_light_aircraft_design(s, output);
    } else {
      run_design_loop(s, output);
    }
    s.params.run_state = RunState::kStop;
    show_title_screen(console, s.params.run_state);
    output.close_all();
    aircraft_file.close();
    console.raw_line("Stop - Program terminated.");
    console.flush();
    return 0;
  } catch (const FatalError& e) {
    out.flush();
    err << "KTZ412M: " << e.what() << '\n';
    try {
      output.close_all();
    } catch (const FatalError& close_error) {
      err << "KTZ412M: " << close_error.what() << '\n';
    }
    return e.exit_status();
  }
}

}  // namespace ktz::rigid
