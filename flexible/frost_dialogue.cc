/*
 * Asks for the frost inputs on the console and shows the help screens that go with them. The show
 * functions write text, some with a pause; the one function that changes the design is
 * run_frost_inputs, which stores the answers in s.frost, has the depth looked up again and records
 * failure in run_state. That state is shared with the menus and decides whether a report may
 * follow, so a bad pair of values is detected here but acted on by the caller.
 */
#include "flexible/frost_dialogue.h"

#include <string_view>

#include "common/interpolation_failure.h"
#include "common/record.h"
#include "flexible/flexible_frost.h"

namespace ktz::flexible {

using namespace ktz::common;

namespace {

/// run_state values: 1 normal, 6 back to the review menu (no report from failed values).
constexpr int kRunNormal = 1;
// light_aircraft.cc defines the same numbers for itself and tests run_state against them, so the
// two sets have to stay equal.
constexpr int kRunReview = 6;

/// A screen line of `n` blanks and a text.
void line(Console& c, int n, std::string_view text) {
  c.write(Record().blanks(n).text(text));
}

/// The note shown above the degree-days and dry-density prompts.
void show_frost_input_note(Console& c) {
  c.blank_lines(15);
  line(c, 20, "NOTE: THE DEPTH OF FROST PENETRATION IS");
  line(c, 26, "DETERMINED FROM THE DRY DENSITY OF");
  line(c, 26, "THE SUBGRADE AND NO. OF DEGREE DAYS.");
  c.blank_lines(9);
}

}  // namespace

int ask_frost_question(Console& c) {
  for (;;) {
    c.blank_lines(7);
    line(c, 27, "IS FROST TO BE CONSIDERED?");
    c.blank_lines(2);
    line(c, 37, "(1) YES");
    line(c, 37, "(2) NO");
    c.blank_lines(10);
    c.prompt(" ENTER YOUR ANSWER. < 1 OR 2 > ====> ");
    std::optional<std::int32_t> answer = c.read_integer();
    // A reply that is not a number and a number other than 1 or 2 are treated alike, so callers
    // need no branch for a third value.
    if (answer && (*answer == 1 || *answer == 2)) return *answer;
  }
}

// Selections 0 to 4 are frost codes; 5 asks for the descriptions and is not a code, so a caller
// has to deal with it before storing the answer. Nothing is read or checked here.
void show_frost_code_menu(Console& c) {
  c.blank_lines(2);
  line(c, 20, "NOTE : IN AREAS WHERE FROST IS A CONSIDERATION,");
  line(c, 20, "FIRST COMPUTE DEPTH OF FROST PENETRATION AND ");
  line(c, 20, "STANDARD STRUCTIONAL SECTION ( SELECT 0 ).");
  line(c, 20, "IF ONE OF THE FROST GROUPS IS SELECTED THEN THE");
  line(c, 20, "DESIGN WILL BE BASED ON REDUCED SUBGRADE STRENGTH.");
  c.blank_lines(1);
  line(c, 24, "< 0 >  COMPUTES - DEPTH OF FROST");
  line(c, 31, "PAVEMENT SECTION NOT CONSIDERING FROST");
  line(c, 24, "< 1 >  SUBGRADES CLASSED AS FG-1 SOILS");
  line(c, 24, "< 2 >  SUBGRADES CLASSED AS FG-2 SOILS");
  line(c, 24, "< 3 >  SUBGRADES CLASSED AS FG-3 SOILS");
  line(c, 24, "< 4 >  SUBGRADES CLASSED AS FG-4 SOILS");
  line(c, 24, "< 5 >  PROVIDE DESCRIPTION OF FROST CODES");
  c.blank_lines(2);
  line(c, 20, "NOTE: SELECTIONS 1-4 COMPUTE THE SECTION BASED ON");
  line(c, 26, "WEAKENED SUBGRADE CONDITION");
}

void show_soil_frost_groups(Console& c) {
  c.blank_lines(2);
  line(c, 31, "SOIL FROST GROUPS");
  c.blank_lines(1);
  line(c, 9, "FROST    KIND OF SOIL        % FINER THAN   SOIL  CLASSIFICATION");
  line(c, 9, "GROUP                         0.02 MM BY");
  line(c, 41, "WEIGHT");
  c.blank_lines(1);
  line(c, 9, "FG-1    GRAVELLY SOILS          3 - 10      GW, GP, GW-GM, GP-GM");
  c.blank_lines(1);
  line(c, 9, "FG-2    GRAVELLY SOILS         10 - 20      GM, GW-GM, GP-GM");
  line(c, 17, "SANDS                   3 - 15      SW, SP, SM, SW-SM");
  line(c, 53, "SP-SM");
  c.blank_lines(1);
  line(c, 9, "FG-3    GRAVELLY SOILS         OVER 20      GM, GC");
  line(c, 17, "SANDS, EXCEPT VERY     OVER 15      SM, SC");
  line(c, 17, "FINE SILTY SANDS");
  line(c, 17, "CLAYS, PI ABOVE 12        -         CL, CH");
  c.blank_lines(1);
  line(c, 9, "FG-4    VERY FINE SILTY SANDS, OVER 15      SM");
  line(c, 17, "ALL SILTS                 -         ML, MH");
  line(c, 17, "CLAYS PI 12 OR LESS       -         CL, CL-ML");
  line(c, 17, "VARVED CLAYS & OTHER      -         CL, CH, ML, SM");
  line(c, 17, "FINE GRAINED BANDED");
  line(c, 17, "SEDIMENTS");
  c.blank_lines(1);
  c.prompt(" Press < ENTER > to return to menu. ");
  // The typed line is discarded; reading it only keeps the table on the screen until ENTER.
  c.read_line();
}

// The first page waits at continue_prompt before the second scrolls it away. The second page has
// no pause of its own, so a caller that writes more right after it has to wait first.
void show_frost_notes(Console& c) {
  c.blank_lines(5);
  line(c, 17, "NOTES FOR DESIGN OF PAVEMENTS IN FROST AREAS");
  c.blank_lines(2);
  line(c, 6, "(1) Designs may be based on :");
  c.blank_lines(1);
  line(c, 10, "a. Complete protection - for FG-3 or FG-4 soils that are extremely");
  line(c, 13, "variable in horizontal extent, and for any soil whose depth of");
  line(c, 13, "frost penetration is less than the thickness required by reduced");
  line(c, 13, "strength but greater than that required by normal strength.");
  line(c, 10, "b. Limited subgrade frost penetration - for FG-4 soils except where");
  line(c, 13, "conditions require complete protection, and for FG-1 through FG-2");
  line(c, 13, "soils where little differential heave is permitted.");
  line(c, 10, "c. Reduced subgrade strength - for FG-1 through FG-3 soils that");
  line(c, 13, "are uniform in horizontal extent or where some frost heave is");
  line(c, 13, "permitted.");
  c.blank_lines(1);
  c.continue_prompt();

  c.blank_lines(4);
  line(c, 6, "(2) For complete protection the total pavement thickness should be at");
  line(c, 10, "least the depth of frost penetration, and all material above that");
  line(c, 10, "depth must be non-frost susceptible.");
  c.blank_lines(1);
  line(c, 6, "(3) For limited subgrade frost protection the total pavement thickness");
  line(c, 10, "must be at least 65% of the depth of frost penetration, but not less");
  line(c, 10, "than the thickness required by the reduced subgrade strength");
  line(c, 10, "procedure.");
  c.blank_lines(1);
  line(c, 6, "(4) If the frost penetrates a frost-susceptible layer, the thickness");
  line(c, 10, "based on a reduced strength must be determined by rerunning the");
  line(c, 10, "problem with the proper frost code for the layer affected by frost.");
  line(c, 10, "The subgrade must be the bottom-most soil affected by frost and");
  line(c, 10, "should have the highest frost code.");
  c.blank_lines(1);
}

// A value that is not asked keeps what s.frost holds and goes into the lookup together with the
// new one. A selector outside the five constants asks nothing and only repeats the lookup.
void run_frost_inputs(FlexibleDesignState& s, Console& c, int selector) {
  const bool ask_degree_days = selector == kDegreeDaysFromLightMenu ||
                               selector == kDegreeDaysFromReview || selector == kBothFrostInputs;
  const bool ask_density = selector == kDryDensityFromLightMenu ||
                           selector == kDryDensityFromReview || selector == kBothFrostInputs;
  // An answer that is not a number starts again with the first value asked.
  for (;;) {
    if (ask_degree_days) {
      s.frost.degree_days = 0;
      show_frost_input_note(c);
      c.prompt(" INPUT THE NUMBER OF DEGREE DAYS. ==> ");
      std::optional<float> degree_days = c.read_real();
      if (!degree_days) continue;
      s.frost.degree_days = *degree_days;
    }
    if (ask_density) {
      s.frost.dry_density = 0;
      show_frost_input_note(c);
      c.prompt(" INPUT THE DRY DENSITY OF THE SUBGRADE (#/CU. FT.) ==> ");
      std::optional<float> density = c.read_real();
      // Restarts the whole round. With selector 97, replies of 500 and then a word bring back the
      // degree-days question, and the 500 is cleared and must be typed again. When only the
      // density is asked, the degree days are untouched.
      if (!density) continue;
      s.frost.dry_density = *density;
    }
    break;
  }
  if (update_frost_penetration(s.frost) == FrostLookupStatus::kFound) {
    // The values now shown are those a report uses: a failure of an earlier lookup in the
    // same menu visit no longer holds the report back.
    if (s.run.run_state == kRunReview) s.run.run_state = kRunNormal;
    return;
  }
  // update_frost_penetration has already set the depth to 0, but the degree days and density stay
  // as typed, so a menu can show the values that failed.
  s.run.run_state = kRunReview;
  show_interpolation_failure(c);
}

}  // namespace ktz::flexible
