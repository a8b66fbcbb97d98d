/*
 * Runs the dialogue that fills the traffic mix in the design state. Each turn shows the aircraft
 * list and a prompt, takes an aircraft number, then asks for its load and departures and stores
 * them under the next entry. The mix count steers the dialogue: it picks the prompt's wording,
 * decides whether 0 may end the list and limits the number of entries.
 */
#include "flexible/traffic_selection.h"

#include <string>

#include "common/aircraft_list.h"
#include "common/design_constants.h"
#include "common/prompted_input.h"
#include "common/record.h"
#include "flexible/flexible_design.h"

namespace ktz::flexible {

using namespace ktz::common;

namespace {

bool is_light_aircraft(const FlexibleDesignState& s, int k) {
  // The light aircraft is known by its name, so its place in the data file does not matter.
  return s.aircraft.aircraft_name(k) == FixedText<12>(kLightAircraftName);
}

void show_selection_prompt(const FlexibleDesignState& s, Console& c) {
  c.blank_lines(1);
  Record prompt;
  // Ending with 0 is offered only once the mix has an entry, in step with select_aircraft, which
  // turns down 0 while the mix is empty.
  if (s.mix.mix_count == 0) {
    prompt.text(" SELECT DESIGN AIRCRAFT(S) < 1 - ")
        .integer(s.run.aircraft_count, 2)
        .text(" >. ====> ");
  } else {
    prompt.text(" ADDITIONAL AIRCRAFT < 1 - ")
        .integer(s.run.aircraft_count, 2)
        .text(", 0 ENDS LISTING >. ====> ");
  }
  c.prompt(prompt.view());
}

/// The mix entry's questions start after one blank line and ask the prompt alone again.
constexpr AskPolicy kPromptAgain{.after_unreadable = AskAgain::kPromptOnly};

/// The design load of a new entry: 0 keeps the gross load; a negative load or an answer
/// that is not a number is asked again.
float ask_design_load(Console& c, float gross_load) {
  const float load = ask_real(
      c, [&] { c.blank_lines(1); },
      Record()
          .text(" GROSS LOAD IS ")
          .fixed(gross_load, 8, 0)
          .text(" LBS. DESIGN LOAD ? < 0 IF NO CHANGE >  ====> ")
          .view(),
      [](float x) { return x < 0.0f ? refuse() : kAccepted; }, kPromptAgain);
  return load != 0.0f ? load : gross_load;
}

/// Annual departures: only a number above 0 is taken.
float ask_annual_departures(Console& c) {
  return ask_real(
      c, [&] { c.blank_lines(1); }, " ENTER NUMBER OF DESIGN ANNUAL DEPARTURES. ====> ",
      [](float x) { return x > 0.0f ? kAccepted : refuse(); }, kPromptAgain);
}

// Derives the design-for text from the whole mix, so it must run after the last entry is stored.
void end_selection(FlexibleDesignState& s) {
  const MixInputs mix = mix_inputs_of(s.mix);
  s.mix.design_for_text = design_for_text(mix, s.aircraft);
}

}  // namespace

void show_aircraft_list(const FlexibleDesignState& s, Console& c) {
  c.blank_lines(7);
  c.write(Record()
              .blanks(8)
              .text("ID   AIRCRAFT")
              .blanks(12)
              .text("ID   AIRCRAFT")
              .blanks(12)
              .text("ID  AIRCRAFT"));
  c.write(Record().blanks(7).repeat('-', 62));
  const AircraftListLayout list(s.run.aircraft_count);
  for (int r = 1; r <= list.rows(); ++r) {
    Record row;
    for (int col = 1; col <= 3; ++col) {
      const int k = list.entry(r, col);
      // A 0 marks a cell without an aircraft. Nothing is written for it, not even blanks, so a
      // later cell in the same row would move left.
      if (k != 0)
        row.blanks(8).integer(k, 2).blanks(2).field(s.aircraft.aircraft_name(k).view(), 12);
    }
    c.write(row);
  }
  if (s.run.aircraft_list_cut) {
    c.write(Record()
                .blanks(8)
                .text("ONLY THE FIRST ")
                .integer(kMaxAircraft, 2)
                .text(" AIRCRAFT OF THE DATA FILE CAN BE USED."));
  }
  c.blank_lines(5);
}

void pause_for_command(Console& c) {
  c.raw_line("Pause - Please enter a blank line (to continue) or a DOS command.");
  std::string command(c.read_line());
  // A line of only blanks and tabs counts as empty too; any other is passed on whole, leading
  // blanks included.
  if (command.find_first_not_of(" \t") == std::string::npos) return;
  c.run_command(command);
}

void select_aircraft(FlexibleDesignState& s, Console& c, SelectionForm form) {
  // Only the count is reset; old entries stay stored until new ones overwrite them.
  if (form == SelectionForm::kRestart) s.mix.mix_count = 0;
  s.mix.mix_title_mode = 0;
  const int n = s.run.aircraft_count;
  bool show_list = true;
  for (;;) {
    // An answer off the list shows the list again.
    const int k = ask_menu_choice(
        c,
        [&] {
          if (show_list) show_aircraft_list(s, c);
          // Leaving the list out lasts for one prompt: the next time the question is put, the list
          // is back.
          show_list = true;
          show_selection_prompt(s, c);
        },
        "", 0, n);
    if (k == 0) {
      if (s.mix.mix_count == 0) {
        c.blank_lines(5);
        show_list = false;
        continue;
      }
      end_selection(s);
      return;
    }
    // On a first selection the light aircraft passes only while the count is 0; on a restart it is
    // refused even then.
    if (is_light_aircraft(s, k) && (s.mix.mix_count > 0 || form == SelectionForm::kRestart)) {
      c.write(" LIGHT AIRCRAFT MAY NOT BE MIXED WITH OTHER AIRCRAFT");
      pause_for_command(c);
      continue;
    }
    // Tested before the count is raised, so the count cannot pass kMaxMixEntries. The aircraft
    // just picked is dropped and the mix closes as if 0 had been typed.
    if (s.mix.mix_count >= kMaxMixEntries) {
      c.write(Record()
                  .text(" THE TRAFFIC MIX IS FULL: ")
                  .integer(kMaxMixEntries, 2)
                  .text(" AIRCRAFT AT MOST."));
      end_selection(s);
      return;
    }
    // Entries are numbered from 1: the first pick raises the count from 0 to 1 and fills entry 1.
    const int i = ++s.mix.mix_count;
    s.mix.mix_aircraft(i) = k;
    s.mix.design_load(i) = ask_design_load(c, s.aircraft.gross_load(k));
    // The light aircraft stands alone, so the selection ends here without asking for annual
    // departures.
    if (is_light_aircraft(s, k)) {
      s.mix.light_aircraft_mode = 1;
      return;
    }
    s.mix.annual_departures(i) = ask_annual_departures(c);
  }
}

}  // namespace ktz::flexible
