#include "flexible/flexible_program.h"

#include <memory>

#include "common/console.h"
#include "common/program_shell.h"
#include "common/report_output.h"
#include "common/title_screen.h"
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

constexpr TitleLine kTitleLines[] = {
    {9, 23, "THE VELMARIC"},
    {1, 18, "                   PRESENTS", "                 HAS PRESENTED"},
    {1, 18, "           COMPUTER AIDED DESIGN FOR"},
    {1, 18, "           FLEXIBLE AIRPORT PAVEMENTS"},
    {0, 18, "                   OKT VERSION"},
    {1, 18, "                ( K T Z 4 1 3 M )"},
    {1, 18, "           OSTRAVIN"},
    {0, 18, "         VELMARIC"},
    {0, 18, "                 TARNBECK"},
    {1, 18, "  REFERENCES:  ADVISORY CIRCULAR 188/7741-2"},
};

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
      write_state_report_header(s, out);
    }
  }
}

}  // namespace

int run_flexible_program(Platform& platform, std::istream& in, std::ostream& out, std::ostream& err,
                         bool echo_newlines) {
  // The whole design state lives here for the run; it is too large for the stack.
  auto state = std::make_unique<FlexibleDesignState>();
  FlexibleDesignState& s = *state;
  const ProgramSteps program{
      "KTZ413M",
      "FCRAFT.OKT",
      {kTitleLines, 4},
      [&](std::istream& data, const char* name) { read_aircraft_file(s, data, name); },
      [&](ReportOutput& output) {
        select_aircraft(s, output.console(), SelectionForm::kFirst);
        run_subgrade_parameters(s, output.console());
        if (s.mix.light_aircraft_mode == 1) {
          run_light_aircraft_design(s, output);
        } else {
          run_design_loop(s, output);
        }
      },
  };
  return run_program_shell(program, platform, in, out, err, echo_newlines);
}

}  // namespace ktz::flexible
