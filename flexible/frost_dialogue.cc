/*
 * Shows the frost screens and takes the two numbers from which the depth of frost penetration is
 * found. The screen functions hold no state and write straight to the console; the menu of codes
 * leaves its prompt and the reading of the choice to the caller. run_frost_inputs is the part that
 * changes the design state: it stores the answers in s.frost, looks up the depth with both values
 * and records success or failure in s.run.run_state. Callers therefore have to look at the run
 * state, since the function returns nothing.
 */
#include "flexible/frost_dialogue.h"

#include <string_view>

#include "common/indented_line.h"
#include "common/interpolation_failure.h"
#include "common/prompted_input.h"
#include "common/record.h"
#include "flexible/flexible_frost.h"

namespace ktz::flexible {

using namespace ktz::common;

namespace {

/// The note shown above the degree-days and dry-density prompts.
void show_frost_input_note(Console& c) {
  c.blank_lines(15);
  write_indented(c, 20, "NOTE: THE DEPTH OF FROST PENETRATION IS");
  write_indented(c, 26, "DETERMINED FROM THE DRY DENSITY OF");
  write_indented(c, 26, "THE SUBGRADE AND NO. OF DEGREE DAYS.");
  c.blank_lines(9);
}

}  // namespace

// The screen is passed as a callable so that it can be drawn again for a new try; the closing 1
// and 2 are the lowest and highest answers taken.
int ask_frost_question(Console& c) {
  return ask_menu_choice(
      c,
      [&] {
        c.blank_lines(7);
        write_indented(c, 27, "IS FROST TO BE CONSIDERED?");
        c.blank_lines(2);
        write_indented(c, 37, "(1) YES");
        write_indented(c, 37, "(2) NO");
        c.blank_lines(10);
      },
      " ENTER YOUR ANSWER. < 1 OR 2 > ====> ", 1, 2);
}

// The numbers 0 to 4 shown here are the values of FrostCode, and 5 is kFrostGroupTableChoice. A
// renumbered line would have to change together with those constants and with kFrostCodes.
void show_frost_code_menu(Console& c) {
  c.blank_lines(2);
  write_indented(c, 20, "NOTE : IN AREAS WHERE FROST IS A CONSIDERATION,");
  write_indented(c, 20, "FIRST COMPUTE DEPTH OF FROST PENETRATION AND ");
  write_indented(c, 20, "STANDARD STRUCTIONAL SECTION ( SELECT 0 ).");
  write_indented(c, 20, "IF ONE OF THE FROST GROUPS IS SELECTED THEN THE");
  write_indented(c, 20, "DESIGN WILL BE BASED ON REDUCED SUBGRADE STRENGTH.");
  c.blank_lines(1);
  write_indented(c, 24, "< 0 >  COMPUTES - DEPTH OF FROST");
  write_indented(c, 31, "PAVEMENT SECTION NOT CONSIDERING FROST");
  write_indented(c, 24, "< 1 >  SUBGRADES CLASSED AS FG-1 SOILS");
  write_indented(c, 24, "< 2 >  SUBGRADES CLASSED AS FG-2 SOILS");
  write_indented(c, 24, "< 3 >  SUBGRADES CLASSED AS FG-3 SOILS");
  write_indented(c, 24, "< 4 >  SUBGRADES CLASSED AS FG-4 SOILS");
  write_indented(c, 24, "< 5 >  PROVIDE DESCRIPTION OF FROST CODES");
  c.blank_lines(2);
  write_indented(c, 20, "NOTE: SELECTIONS 1-4 COMPUTE THE SECTION BASED ON");
  write_indented(c, 26, "WEAKENED SUBGRADE CONDITION");
}

// The columns are aligned by hand. A group name with its gap takes 8 columns, so lines without one
// start at 9 + 8 = 17, and the classification starts 36 columns further on, at 53, where its
// continuation line is placed.
void show_soil_frost_groups(Console& c) {
  c.blank_lines(2);
  write_indented(c, 31, "SOIL FROST GROUPS");
  c.blank_lines(1);
  write_indented(c, 9, "FROST    KIND OF SOIL        % FINER THAN   SOIL  CLASSIFICATION");
  write_indented(c, 9, "GROUP                         0.02 MM BY");
  write_indented(c, 41, "WEIGHT");
  c.blank_lines(1);
  write_indented(c, 9, "FG-1    GRAVELLY SOILS          3 - 10      GW, GP, GW-GM, GP-GM");
  c.blank_lines(1);
  write_indented(c, 9, "FG-2    GRAVELLY SOILS         10 - 20      GM, GW-GM, GP-GM");
  write_indented(c, 17, "SANDS                   3 - 15      SW, SP, SM, SW-SM");
  write_indented(c, 53, "SP-SM");
  c.blank_lines(1);
  write_indented(c, 9, "FG-3    GRAVELLY SOILS         OVER 20      GM, GC");
  write_indented(c, 17, "SANDS, EXCEPT VERY     OVER 15      SM, SC");
  write_indented(c, 17, "FINE SILTY SANDS");
  write_indented(c, 17, "CLAYS, PI ABOVE 12        -         CL, CH");
  c.blank_lines(1);
  write_indented(c, 9, "FG-4    VERY FINE SILTY SANDS, OVER 15      SM");
  write_indented(c, 17, "ALL SILTS                 -         ML, MH");
  write_indented(c, 17, "CLAYS PI 12 OR LESS       -         CL, CL-ML");
  write_indented(c, 17, "VARVED CLAYS & OTHER      -         CL, CH, ML, SM");
  write_indented(c, 17, "FINE GRAINED BANDED");
  write_indented(c, 17, "SEDIMENTS");
  c.blank_lines(1);
  c.prompt(" Press < ENTER > to return to menu. ");
  // The line read is dropped: it serves as a pause, and whatever is typed before ENTER has no
  // effect.
  c.read_line();
}

void show_frost_notes(Console& c) {
  c.blank_lines(5);
  write_indented(c, 17, "NOTES FOR DESIGN OF PAVEMENTS IN FROST AREAS");
  c.blank_lines(2);
  write_indented(c, 6, "(1) Designs may be based on :");
  c.blank_lines(1);
  write_indented(c, 10, "a. Complete protection - for FG-3 or FG-4 soils that are extremely");
  write_indented(c, 13, "variable in horizontal extent, and for any soil whose depth of");
  write_indented(c, 13, "frost penetration is less than the thickness required by reduced");
  write_indented(c, 13, "strength but greater than that required by normal strength.");
  write_indented(c, 10, "b. Limited subgrade frost penetration - for FG-4 soils except where");
  write_indented(c, 13, "conditions require complete protection, and for FG-1 through FG-2");
  write_indented(c, 13, "soils where little differential heave is permitted.");
  write_indented(c, 10, "c. Reduced subgrade strength - for FG-1 through FG-3 soils that");
  write_indented(c, 13, "are uniform in horizontal extent or where some frost heave is");
  write_indented(c, 13, "permitted.");
  c.blank_lines(1);
  // Holds the first page until the engineer goes on. No such pause follows the second page, so
  // what comes after it is up to the caller.
  c.continue_prompt();

  c.blank_lines(4);
  write_indented(c, 6, "(2) For complete protection the total pavement thickness should be at");
  write_indented(c, 10, "least the depth of frost penetration, and all material above that");
  write_indented(c, 10, "depth must be non-frost susceptible.");
  c.blank_lines(1);
  write_indented(c, 6, "(3) For limited subgrade frost protection the total pavement thickness");
  write_indented(c, 10, "must be at least 65% of the depth of frost penetration, but not less");
  write_indented(c, 10, "than the thickness required by the reduced subgrade strength");
  write_indented(c, 10, "procedure.");
  c.blank_lines(1);
  write_indented(c, 6, "(4) If the frost penetrates a frost-susceptible layer, the thickness");
  write_indented(c, 10, "based on a reduced strength must be determined by rerunning the");
  write_indented(c, 10, "problem with the proper frost code for the layer affected by frost.");
  write_indented(c, 10, "The subgrade must be the bottom-most soil affected by frost and");
  write_indented(c, 10, "should have the highest frost code.");
  c.blank_lines(1);
}

void run_frost_inputs(FlexibleDesignState& s, Console& c, FrostInputs which) {
  const bool ask_degree_days = asks_degree_days(which);
  const bool ask_density = asks_dry_density(which);
  // An answer that is not a number starts again with the first value asked, which reads 0
  // until it is answered.
  auto ask_value = [&](float& value, std::string_view prompt) {
    value = 0;
    // accept_any sets no limits, so zero and negative numbers pass here; it is the table lookup
    // that turns down values it does not cover.
    const std::optional<float> answer = ask_unless_unreadable<float>(
        c, [&] { show_frost_input_note(c); }, prompt, accept_any<float>);
    if (answer) value = *answer;
    return answer.has_value();
  };
  for (;;) {
    if (ask_degree_days &&
        !ask_value(s.frost.degree_days, " INPUT THE NUMBER OF DEGREE DAYS. ==> ")) {
      continue;
    }
    // If both values are asked, 500 degree days followed by an unreadable density goes back to the
    // degree days, and the 500 is cleared and must be typed again. If the density alone is asked,
    // just that prompt comes back.
    if (ask_density && !ask_value(s.frost.dry_density,
                                  " INPUT THE DRY DENSITY OF THE SUBGRADE (#/CU. FT.) ==> ")) {
      continue;
    }
    break;
  }
  const FrostDepth depth = frost_depth(s.frost.degree_days, s.frost.dry_density);
  // Set after any lookup, found or not; the outcome is told by the run state and the depth.
  s.frost.frost_table_ready = 1;
  // Stored before the result is tested, so a failure replaces an earlier depth with 0 and no old
  // depth stays beside the new inputs.
  s.frost.frost_penetration = depth.depth;
  if (depth.found()) {
    // The values now shown are those a report uses: a failure of an earlier lookup in the
    // same menu visit no longer holds the report back.
    if (s.run.run_state == RunState::kReview) s.run.run_state = RunState::kContinue;
    return;
  }
  // The state is set before the failure screen and stays kReview until a later lookup succeeds or
  // other code changes it.
  s.run.run_state = RunState::kReview;
  show_interpolation_failure(c);
}

}  // namespace ktz::flexible
