/*
 * Asks the frost questions of a rigid pavement design at the console, shows the frost notes, and
 * keeps the answers in the shared RigidDesignState. The frost code is settled first, then degree
 * days and dry density feed a lookup of the frost depth, which the penetration screen later prints
 * from the state. The code also decides what follows on a first pass: code 0 goes on to the
 * subgrade k dialogue, a higher code to the non-frost base, whose thickness leads to a new
 * subgrade_k. Flags in s.review end this chain early, so one dialogue serves both the first pass
 * and later changes.
 */
#include "rigid/frost_dialogue.h"

#include "common/design_constants.h"
#include "common/frost_penetration.h"
#include "common/indented_line.h"
#include "common/interpolation_failure.h"
#include "common/prompted_input.h"
#include "rigid/parameter_dialogues.h"
#include "rigid/rigid_rules.h"

namespace ktz::rigid {

using namespace ktz::common;

namespace {

/// The menu answer after the last frost code: the table of frost groups.
constexpr int kFrostCodeDescription = kLastFrostCode + 1;

// Ends in its own prompt, which is why run_frost_code_dialogue hands ask_menu_choice an empty one.
// The numbers 0 to 5 are fixed text here, while the accepted range comes from least_choice and
// kFrostCodeDescription, so the two have to be changed together.
void show_frost_code_menu(Console& c) {
  c.blank_lines(10);
  write_indented(
      c, 6,
      {"NOTE: IN AREAS WHERE FROST IS A CONSIDERATION, FIRST COMPUTE",
       "      THE DEPTH OF FROST PENETRATION AND THE STANDARD STRUCTURAL",
       "      SECTION WITH FROST CODE 0.  IF THE DEPTH OF FROST",
       "      PENETRATION IS GREATER THAN THE DEPTH OF NON-FROST-",
       "      SUSCEPTIBLE MATERIAL, RERUN THE DESIGN SELECTING THE",
       "      FROST CODE OF THE MATERIALS WITHIN THE FROST REGION.",
       "      A DESIGN WITH A FROST CODE IS BASED ON REDUCED SUBGRADE",
       "      STRENGTH.  THE DESIGN THICKNESS IS CHOSEN FROM ALL THE",
       "      FROST CONSIDERATIONS; SEE THE FROST NOTES AT THE END OF", "      THE PROGRAM."});
  c.blank_lines(2);
  write_indented(c, 20, {"< 0 >   COMPUTES - DEPTH OF FROST"});
  write_indented(c, 37, {"- PAVEMENT SECTION NOT CONSIDERING FROST"});
  write_indented(
      c, 20,
      {"< 1 >   SUBGRADES CLASSED AS FG-1 SOILS", "< 2 >   SUBGRADES CLASSED AS FG-2 SOILS",
       "< 3 >   SUBGRADES CLASSED AS FG-3 SOILS", "< 4 >   SUBGRADES CLASSED AS FG-4 SOILS",
       "< 5 >   PROVIDE DESCRIPTION OF FROST CODES"});
  c.blank_lines(1);
  write_indented(
      c, 20, {"NOTE: SELECTIONS 1-4 COMPUTE THE SECTION", "BASED ON WEAKENED SUBGRADE CONDITION"});
  c.blank_lines(1);
  c.prompt(" SELECT FROST CODE. < 0 - 5 > ====> ");
}

/// The soil frost groups, until the engineer returns to the frost code menu.
void show_frost_group_table(Console& c) {
  c.blank_lines(2);
  write_indented(c, 30, {"SOIL FROST GROUPS"});
  c.blank_lines(1);
  c.write(" FROST    KIND OF SOIL        % FINER THAN   SOIL  CLASSIFICATION");
  c.write(" GROUP                         0.02 MM BY");
  write_indented(c, 33, {"WEIGHT"});
  c.blank_lines(1);
  c.write(" FG-1   GRAVELLY SOILS          3 - 10      GW, GP, GW-GM, GP-GM");
  c.blank_lines(1);
  c.write(" FG-2   GRAVELLY SOILS         10 - 20      GM, GW-GM, GP-GM");
  write_indented(c, 10, {"SANDS                  3 - 15      SW, SP, SM, SW-SM"});
  write_indented(c, 46, {"SP-SM"});
  c.blank_lines(1);
  c.write(" FG-3   GRAVELLY SOILS         OVER 20      GM, GC");
  c.write("        SANDS, EXCEPT VERY     OVER 15      SM, SC");
  c.write("        FINE SILTY SANDS");
  c.write("        CLAYS, PI ABOVE 12        -         CL, CH");
  c.blank_lines(1);
  c.write(" FG-4   VERY FINE SILTY SANDS, OVER 15      SM");
  c.write("        ALL SILTS                 -         ML, MH");
  c.write("        CLAYS PI 12 OR LESS       -         CL, CL-ML");
  c.write("        VARVED CLAYS & OTHER      -         CL, CH, ML, SM");
  c.write("        FINE GRAINED BANDED");
  c.write("         SEDIMENTS");
  c.blank_lines(1);
  // The line read is thrown away; it only holds the table on the screen until the loop in
  // run_frost_code_dialogue writes the menu again.
  c.prompt(" Press < ENTER > to return to menu");
  c.read_line();
}

// Written at the start of each round of ask_degree_days_and_density, so it comes back when an
// unreadable answer restarts the questions.
void show_degree_days_note(Console& c) {
  c.blank_lines(15);
  write_indented(
      c, 20,
      {"NOTE: THE DEPTH OF FROST PENETRATION IS ", "DETERMINED  FROM THE DRY DENSITY OF THE ",
       "SUBGRADE AND NUMBER OF DEGREE DAYS."});
  c.blank_lines(9);
}

/// Reads a value at `prompt`, after a blank line, until it lies within the table range,
/// asking again after `message` otherwise. False for an unreadable answer.
bool ask_within(Console& c, std::string_view prompt, const RangeRule& rule,
                std::string_view message, float& value) {
  // Two kinds of bad answer part ways here: a number outside the rule is refused and asked again
  // inside this call, while an unreadable one ends it with an empty optional, leaving the caller
  // to decide how to go on.
  const std::optional<float> v = ask_unless_unreadable<float>(
      c, [&] { c.blank_lines(1); }, prompt,
      [&](float x) { return rule.accepts(x) ? kAccepted : refuse(message); },
      AskPolicy{.after_refusal = AskAgain::kWholeScreen});
  // Written only on success, so after an unreadable answer the caller's field still holds its
  // earlier number.
  if (v) value = *v;
  return v.has_value();
}

void pause_with(Console& c, std::string_view prompt) {
  c.prompt(prompt);
  c.read_line();
}

}  // namespace

// The menu number itself is stored, 1 for yes and 2 for no, so the field must be compared with 1
// and not tested as a truth value.
void ask_frost_considered(RigidDesignState& s, Console& c) {
  s.frost_choice.frost_considered = ask_menu_choice(
      c,
      [&] {
        c.blank_lines(10);
        write_indented(c, 27, {"IS FROST TO BE CONSIDERED?"});
        c.blank_lines(2);
        write_indented(c, 35, {"< 1 >  YES", "< 2 >  NO"});
        c.blank_lines(10);
      },
      " ENTER YOUR ANSWER. < 1 - 2 > ====> ", 1, 2);
}

// The loop ends only on a real frost code. The description choice shows the table and asks again,
// so it never reaches params.frost_code.
void run_frost_code_dialogue(RigidDesignState& s, Console& c) {
  for (;;) {
    const int code = ask_menu_choice(
        c, [&] { show_frost_code_menu(c); }, "", least_choice(RigidInput::kFrostCode),
        kFrostCodeDescription);
    if (code != kFrostCodeDescription) {
      s.params.frost_code = code;
      break;
    }
    show_frost_group_table(c);
  }
  // A weakened-subgrade code implies that frost matters, so it overrides an earlier answer of 2.
  // Code 0 leaves that answer as it was.
  if (s.params.frost_code >= 1) s.frost_choice.frost_considered = 1;
  // After the review menu has been left once, a new code is taken without its inputs,
  // unless frost was not considered when the review menu was first entered.
  if (s.review.parameters_reviewed == 1 && s.review.review_frost_code != -1) return;
  ask_degree_days_and_density(s, c, FrostInputs::kBoth);
  // During a review the dialogue stops once the frost depth is refreshed; subgrade k and the
  // non-frost base are asked here only on the first pass.
  if (s.review.parameters_reviewed == 1) return;
  // With code 0 the engineer supplies subgrade k. With code 2, say, the non-frost base thickness
  // is asked instead and subgrade_k is worked out from it; the final argument 1 is what makes that
  // dialogue ask.
  if (s.params.frost_code == 0) {
    run_subgrade_k_dialogue(s, c);
  } else {
    run_nonfrost_base_dialogue(s, c, 1);
  }
}

// Asks whichever of the two values `which` selects, then looks up the depth from both, so a change
// to one value is combined with the stored other one.
void ask_degree_days_and_density(RigidDesignState& s, Console& c, FrostInputs which) {
  for (bool done = false; !done;) {
    show_degree_days_note(c);
    if (asks_degree_days(which) &&
        !ask_within(c, " INPUT THE NUMBER OF DEGREE DAYS. ==> ", rule_of(RigidInput::kDegreeDays),
                    " THE # OF DEGREE DAYS MUST BE >= 200 AND <= 4500.", s.frost.degree_days)) {
      continue;
    }
    if (asks_dry_density(which) &&
        !ask_within(c, " INPUT THE DRY DENSITY OF THE SUB-GRADE (#/CU. FT.) ==> ",
                    rule_of(RigidInput::kDryDensity), " THE DENSITY MUST BE >= 100 AND <= 150.",
                    s.frost.dry_density)) {
      // Restarts from the note. When both values are wanted, the degree days are asked again too,
      // although an accepted number has just been stored.
      continue;
    }
    done = true;
  }
  const FrostLookup lookup = lookup_frost_penetration(s.frost.degree_days, s.frost.dry_density);
  // Set before the outcome is examined, so it is 1 after a failed lookup as well; it does not tell
  // whether the depth is new.
  s.frost.frost_table_ready = 1;
  // A failed lookup leaves the depth as it was.
  if (lookup.found()) {
    s.frost.frost_penetration = lookup.depth;
  } else {
    show_interpolation_failure(c);
  }
}

// With `ask` other than 1 no question appears and the stored thickness is used, which lets a
// caller recompute the modulus alone.
void run_nonfrost_base_dialogue(RigidDesignState& s, Console& c, int ask) {
  if (ask == 1) {
    s.params.nonfrost_base_thickness = ask_real(
        c,
        [&] {
          c.blank_lines(5);
          write_indented(c, 20,
                         {"IN MOST AREAS A 4 INCH FREE-DRAINING MATERIAL",
                          "AND A 4 INCH FILTER LAYER ARE REQUIRED BENEATH",
                          "THE SLAB.  CHECK CHAPTER 5 OF TMS-818-2 / AFM 88-6",
                          "CHAPTER 4 FOR BASE COURSE REQUIREMENTS IN FROST AREAS."});
          c.blank_lines(14);
          c.write(" INPUT < 0 > IF A NON-FROST BASE IS NOT PRESENT");
        },
        " THICKNESS OF NON-FROST BASE IN INCHES. ====> ",
        [](float t) {
          return rule_of(RigidInput::kNonfrostBaseThickness).accepts(t)
                     ? kAccepted
                     : refuse(" THE NON-FROST BASE THICKNESS MAY NOT BE NEGATIVE.");
        });
  }
  // The thickness must be stored before this step, which reads it. subgrade_k is both an input and
  // the target, so the earlier value is replaced.
  s.params.subgrade_k = frost_index_of_reaction(
      s.params.frost_code, s.params.nonfrost_base_thickness, s.params.subgrade_k);
}

// Prints the stored depth without a new lookup. With a share of 0.65, a depth of 40 gives 26 on
// the second line. The 65% in the label is fixed text and has to follow kLimitedFrostShare.
void show_frost_penetration_screen(const RigidDesignState& s, Console& c) {
  const float depth = s.frost.frost_penetration;
  c.blank_lines(12);
  c.write(Record().blanks(21).text("TOTAL FROST PENETRATION  = ").fixed(depth, 10, 4));
  c.write(Record()
              .blanks(21)
              .text("65% OF FROST PENETRATION = ")
              .fixed(kLimitedFrostShare * depth, 10, 4));
  c.blank_lines(12);
  c.continue_prompt();
}

// Reads and changes no design state. Each of the two screens waits for ENTER, so the first is not
// pushed away by the second. The 65% in note 3 is fixed text as well.
void show_frost_design_notes(Console& c) {
  c.blank_lines(5);
  write_indented(c, 18, {"NOTES FOR DESIGN OF PAVEMENTS IN FROST AREAS"});
  c.blank_lines(1);
  write_indented(
      c, 6,
      {"(1) Designs may be based on :", "",
       "    a. Complete protection: for FG-3 or FG-4 soils that are",
       "       extremely variable in horizontal extent, and for any soil",
       "       when the thickness for complete protection is less than",
       "       the thickness required by reduced strength but greater",
       "       than the thickness required by normal strength.", "",
       "    b. Limited subgrade frost penetration: for FG-4 soils,",
       "       except where complete protection is required, and for",
       "       FG-1 through FG-2 soils where little differential heave", "       is permitted.", "",
       "    c. Reduced subgrade strength: for FG-1 through FG-3 soils",
       "       that are uniform in horizontal extent, or where some",
       "       frost heave is permitted."});
  c.blank_lines(3);
  pause_with(c, " Press <ENTER> to continue. ");

  c.blank_lines(5);
  write_indented(c, 6,
                 {"(2) For complete protection, the total thickness of the",
                  "    pavement is at least the depth of frost penetration, and",
                  "    all material above that depth is non-frost susceptible.", "",
                  "(3) For limited subgrade frost protection, the total thickness",
                  "    of the pavement is at least 65% of the depth of frost",
                  "    penetration, but not less than the thickness required by",
                  "    reduced subgrade strength.", "",
                  "(4) For reduced subgrade strength, rerun the problem with the",
                  "    frost code of the layer affected by frost.  The subgrade",
                  "    is then the bottom-most soil affected by frost that has",
                  "    the highest frost code."});
  c.blank_lines(1);
  pause_with(c, " Press <ENTER> to continue. ");
}

}  // namespace ktz::rigid
