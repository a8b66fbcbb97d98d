/*
 * Shows the current design parameters as a numbered menu and lets the engineer change them one at
 * a time before the calculation. Each pass redraws the screen from the design state, so a change
 * made by a dialogue appears at once. The item numbers after 4 depend on the number of subbases,
 * and the display and the dispatch must number them alike. Every change also clears the markers of
 * the optional sections, while stop and continue leave them alone and end the loop.
 */
#include "flexible/review_menu.h"

#include "common/design_constants.h"
#include "common/prompted_input.h"
#include "common/record.h"
#include "common/report_output.h"
#include "flexible/frost_dialogue.h"
#include "flexible/parameter_dialogues.h"
#include "flexible/traffic_selection.h"

namespace ktz::flexible {

using namespace ktz::common;

namespace {

// The fixed items start at 15, well above the highest base type item, which is 11 with three
// subbases. The variable part of the menu therefore cannot run into them.
constexpr int kDegreeDaysItem = 15;
constexpr int kStopItem = 17;
constexpr int kContinueItem = 18;

void show_review_menu(const FlexibleDesignState& s, Console& c) {
  const DesignParameters& p = s.params;
  const int base_item_number = base_type_item(p.subbase_count);
  c.blank_lines(10);
  c.write(Record().blanks(13).repeat('*', 17).text(" DESIGN  PARAMETERS ").repeat('*', 17));
  c.blank_lines(1);
  c.write(Record()
              .blanks(13)
              .text("<  1 >  AIRCRAFT")
              .blanks(7)
              .text("DESIGN LOAD   DESIGN DEPARTURES"));
  c.blank_lines(1);
  for (int i = 1; i <= s.mix.mix_count; ++i) {
    c.write(Record()
                .blanks(21)
                .field(s.aircraft.aircraft_name(s.mix.mix_aircraft(i)).view(), 12)
                .blanks(4)
                .fixed(s.mix.design_load(i), 8, 0)
                .blanks(9)
                .fixed(s.mix.annual_departures(i), 8, 0));
  }
  c.blank_lines(1);
  c.write(Record()
              .blanks(18)
              .text("<  2 >  SUBGRADE FROST CODE      =     F - ")
              .integer(p.subgrade_frost_code, 1));
  // The field holds an index when the frost code is above 0 and a CBR otherwise, so the label has
  // to follow the code. The subbase lines below do the same.
  c.write(Record()
              .blanks(18)
              .text(p.subgrade_frost_code > 0 ? "<  3 >  FROST SUPPORT INDEX      ="
                                              : "<  3 >  SUBGRADE CBR             =")
              .fixed(p.subgrade_cbr, 10, 1));
  c.write(Record()
              .blanks(18)
              .text("<  4 >  NUMBER OF SUBBASES       =")
              .blanks(9)
              .integer(p.subbase_count, 1));
  for (int j = 1; j <= p.subbase_count; ++j) {
    // Each subbase takes two numbers, an odd one for its frost code and the next for its strength:
    // 5 and 6 for subbase 1, 9 and 10 for subbase 3.
    const int n = 3 + 2 * j;
    c.write(Record()
                .blanks(18)
                .text("< ")
                .integer(n, 2)
                .text(" >  SUBBASE (")
                .integer(j, 1)
                .text(") FROST CODE   =")
                .blanks(5)
                .text("F - ")
                .integer(p.subbase_frost_code(j), 1));
    c.write(Record()
                .blanks(18)
                .text("< ")
                .integer(n + 1, 2)
                .text(" >  SUBBASE (")
                .integer(j, 1)
                .text(p.subbase_frost_code(j) > 0 ? ") FROST INDEX  =" : ") CBR          =")
                .blanks(4)
                .fixed(p.subbase_cbr(j), 6, 1));
  }
  c.write(Record()
              .blanks(18)
              .text("< ")
              .integer(base_item_number, 2)
              .text(" >  BASE TYPE")
              .blanks(11)
              .text("     =     P-")
              .integer(p.base_item, 3));
  c.write(Record()
              .blanks(18)
              .text("< 15 >  DEGREE DAYS              =")
              .fixed(s.frost.degree_days, 10, 0));
  c.write(Record()
              .blanks(18)
              .text("< 16 >  DRY DENSITY              =")
              .fixed(s.frost.dry_density, 10, 2));
  c.write(Record()
              .blanks(26)
              .text("FROST PENETRATION        =")
              .fixed(s.frost.frost_penetration, 10, 2));
  // The reduced penetration is shown only for subgrade code 0, not for -1 or for codes with a
  // support index.
  if (p.subgrade_frost_code == 0) {
    c.write(Record()
                .blanks(26)
                .text("65% OF FROST PENETRATION =")
                .fixed(kLimitedFrostShare * s.frost.frost_penetration, 10, 2));
  }
  c.write(Record().blanks(18).text("< 17 >  *******     STOP PROGRAM     *******"));
  c.write(Record().blanks(18).text("< 18 >  ******  CONTINUE CALCULATIONS  *****"));
  c.blank_lines(1);
  // The first range ends at the base type item, so with two subbases the prompt reads 1 to 9.
  c.prompt(Record()
               .text(" SELECT NUMBER TO CHANGE < 1 - ")
               .integer(base_item_number, 2)
               .text(", 15 - 18 >  ====> ")
               .view());
}

}  // namespace

int base_type_item(int subbase_count) {
  // Without subbases this gives 5, right after item 4; with three it gives 11, after subbase items
  // 5 to 10.
  return 5 + 2 * subbase_count;
}

void run_review_menu(FlexibleDesignState& s, Console& c) {
  // Clears a stop or review state left by an earlier visit, since continuing does not set the
  // state again.
  s.run.run_state = RunState::kContinue;
  for (;;) {
    // Worked out afresh on every pass, because item 4 can change the number of subbases and with
    // it the meaning of the numbers from 5 up.
    const int base_item_number = base_type_item(s.params.subbase_count);
    // The items shown: 1 up to the base course, then the frost inputs, stop and continue.
    const int item = ask<std::int32_t>(
        c, [&] { show_review_menu(s, c); }, "",
        [&](std::int32_t n) {
          // Numbers in the gap are refused: with one subbase, 1 to 7 and 15 to 18 are accepted,
          // but 8 to 14 are not.
          const bool shown =
              (n >= 1 && n <= base_item_number) || (n >= kDegreeDaysItem && n <= kContinueItem);
          return shown ? kAccepted : refuse();
        },
        AskPolicy{.after_refusal = AskAgain::kWholeScreen});
    if (item == kStopItem || item == kContinueItem) {
      if (item == kStopItem) s.run.run_state = RunState::kStop;
      s.run.destinations = common::DestinationRange::only(kScreenUnit);
      return;
    }
    // A changed parameter makes the optional sections computed so far out of date.
    s.sections.compaction_subgrade_type = 0;
    s.sections.stabilization_type = 0;
    s.sections.swelling_done = 0;
    if (item == 1) {
      select_aircraft(s, c, SelectionForm::kRestart);
    } else if (item == 2) {
      run_subgrade_parameters(s, c);
    } else if (item == 3) {
      // With a support index in the field there is no CBR to edit, so the whole subgrade dialogue
      // runs and the frost code can change too. Otherwise only the CBR is replaced and the code is
      // kept.
      if (s.params.subgrade_frost_code > 0) {
        run_subgrade_parameters(s, c);
      } else {
        enter_subgrade_cbr(c, s.params.subgrade_cbr);
      }
    } else if (item == 4) {
      run_subbase_count_dialogue(s, c);
    } else if (item < base_item_number) {
      // Both items of a subbase lead to the same dialogue, thanks to the integer division: 5 and 6
      // give 1, 7 and 8 give 2. Changing either one therefore asks for the whole subbase again.
      const int j = (item - 3) / 2;
      run_subbase_dialogue(s, c, j, j);
    } else if (item == base_item_number) {
      run_base_course_dialogue(s, c);
    } else {
      // Only items 15 and 16 get this far, and each asks for its own frost input rather than both.
      run_frost_inputs(
          s, c, item == kDegreeDaysItem ? FrostInputs::kDegreeDays : FrostInputs::kDryDensity);
    }
  }
}

}  // namespace ktz::flexible
