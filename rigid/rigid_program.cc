#include "rigid/rigid_program.h"

#include <memory>

#include "common/console.h"
#include "common/program_shell.h"
#include "common/report_output.h"
#include "common/title_screen.h"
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

constexpr TitleLine kTitleLines[] = {
    {5, 28, "          THE"},
    {1, 25, "VELMARIC"},
    {1, 25, "           PRESENTS", "         HAS PRESENTED"},
    {1, 25, "   COMPUTER AIDED DESIGN FOR"},
    {1, 25, "    RIGID AIRPORT PAVEMENTS"},
    {1, 25, "       ( K T Z 4 1 2 M )"},
    {1, 25, " OSTRAVIN"},
    {0, 25, "VELMARIC"},
    {0, 25, "       TARNBECK"},
    {1, 25, "   REFERENCE:  AC 188/7741-2"},
};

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
    if (s.run.run_state == RunState::kStop) return;
    if (s.run.run_state == RunState::kRestartAtPavementType) {
      parameter_pass = true;
      continue;
    }
    run_computation_pass(s, out);
    for (;;) {
      run_end_of_run_menu(s, out);
      if (s.run.run_state == RunState::kStop) return;
      if (s.run.run_state == RunState::kReview) break;
      run_computation_pass(s, out);
    }
  }
}

}  // namespace

int run_rigid_program(Platform& platform, std::istream& in, std::ostream& out, std::ostream& err,
                      bool echo_newlines) {
  // The whole design state lives here for the run; it is too large for the stack.
  auto state = std::make_unique<RigidDesignState>();
  RigidDesignState& s = *state;
  const ProgramSteps program{
      "KTZ412M",
      "RCRAFT.OKT",
      {kTitleLines, 3},
      [&](std::istream& data, const char* name) { s.aircraft = read_aircraft_list(data, name); },
      [&](ReportOutput& output) {
        select_traffic(s, output.console(), kFirstSelection);
        if (s.light.light_aircraft_mode == 1) {
          run_light_aircraft_design(s, output);
        } else {
          run_design_loop(s, output);
        }
        s.run.run_state = RunState::kStop;
      },
  };
  return run_program_shell(program, platform, in, out, err, echo_newlines);
}

}  // namespace ktz::rigid
