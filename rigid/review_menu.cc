/*
 * Draws a screen of design values, reads an item number and runs the matching dialogue, again and
 * again until the user continues, stops or asks for a restart. Everything works on one shared
 * RigidDesignState: the dialogues change it in place and the next drawing shows the result. The
 * way out is told through s.run.run_state, which run_design_loop tests straight after the call.
 * The frost code decides which of two base courses is kept; the other is cleared before the screen
 * is drawn.
 */
#include "rigid/review_menu.h"

#include "common/design_constants.h"
#include "common/prompted_input.h"
#include "rigid/frost_dialogue.h"
#include "rigid/parameter_dialogues.h"
#include "rigid/traffic_selection.h"

namespace ktz::rigid {

using namespace ktz::common;

namespace {

// These three numbers are caught in the loop of run_review_menu and do not reach edit_item. The
// last is also the upper limit of the accepted range.
constexpr int kRestartItem = 2;
constexpr int kStopItem = 22;
constexpr int kContinueItem = 23;

/// A line of the screen: 16 blanks and the item's label.
Record item(std::string_view label) {
  return Record().blanks(16).text(label);
}

// Lines without an item number start at 25 blanks: the 16 of item() plus the 9 characters of a
// prefix such as "<  8 >   ", so their text lines up with the labels.
void show_review_screen(const RigidDesignState& s, Console& c) {
  const DesignParameters& p = s.params;
  const bool new_pavement = p.pavement_type == 1;
  c.blank_lines(10);
  c.write(Record().blanks(16).repeat('*', 14).text(" DESIGN PARAMETERS ").repeat('*', 14));
  c.blank_lines(1);
  c.write(item("<  1 >   AIRCRAFT       DESIGN LOAD   DESIGN DEPARTURES"));
  for (int i = 1; i <= s.traffic.mix_count; ++i) {
    c.write(Record()
                .blanks(25)
                .field(s.aircraft.aircraft_name(s.traffic.mix_aircraft(i)).view(), 12)
                .blanks(4)
                .fixed(s.loads.design_load(i), 8, 0)
                .blanks(9)
                .fixed(s.traffic.annual_departures(i), 8, 0));
  }
  c.write(item("<  2 >   PAVEMENT TYPE            = ")
              .blanks(2)
              .text(new_pavement ? "  NEW   " : "OVERLAY "));
  c.write(item("<  3 >   FROST CODE               =     FG - ").integer(p.frost_code, 1));
  // One field serves both labels: the k as entered for frost code 0, the frost index of reaction
  // for codes 1 to 4.
  c.write(item(p.frost_code == 0 ? "<  4 >   SUBGRADE K               =     "
                                 : "<  4 >   FROST INDEX OF REACTION  =     ")
              .fixed(p.subgrade_k, 6, 2));
  c.write(item("<  5 >   NONFROST BASE THICKNESS  =      ").fixed(p.nonfrost_base_thickness, 5, 2));
  c.write(item("<  6 >   GRANULAR BASE THICKNESS  =      ").fixed(p.granular_base_thickness, 5, 2));
  // The thickness decides before the type, so a type left without a base prints as dashes.
  c.write(item("<  7 >   TYPE OF GRANULAR BASE    = ")
              .text(!(p.granular_base_thickness > 0.0f) ? "--------- "
                    : p.granular_base_type == 1         ? " CRUSHED  "
                                                        : "UNCRUSHED "));
  c.write(
      item("<  8 >   STABILIZED BASE THICKNESS=      ").fixed(p.stabilized_base_thickness, 5, 2));
  c.write(item("<  9 >   TYPE OF DESIGN           =   ").field(s.texts.design_type_text.view(), 8));
  c.write(item("< 10 >   NEW CONCRETE STRENGTH    = ").fixed(p.concrete_strength, 10, 2));
  // A slab length above 0 takes the line; with neither value typed it shows a steel area of 0.
  if (s.run.slab_length_input > 0.0f) {
    c.write(item("< 11 >   SLAB LENGTH              =      ").fixed(s.run.slab_length_input, 5, 1));
  } else {
    c.write(item("< 11 >   AREA(INS.) NEW STEEL     =       ").fixed(s.run.steel_area_input, 4, 2));
  }
  if (s.run.slab_length_input > 0.0f || s.run.steel_area_input > 0.0f) {
    c.write(item("< 11A>   STEEL WORKING STRESS(PSI)= ").fixed(p.steel_working_stress, 10, 2));
  }
  c.write(item("< 12 >   MODULUS OF ELASTICITY    = ").fixed(p.elastic_modulus, 10, 2));
  c.write(
      item("< 13 >   POISSON'S RATIO").blanks(10).text("=").blanks(6).fixed(p.poisson_ratio, 5, 2));
  // Hidden for a new pavement, yet the menu still accepts these numbers then. Items 15 and 17 are
  // accepted too, though no line shows them.
  if (!new_pavement) {
    c.write(item("< 14 >   BASE SLAB THICKNESS      =      ").fixed(p.base_slab_thickness, 5, 2));
    c.write(item("< 16 >   SLAB CONCRETE STRENGTH   = ").fixed(p.existing_slab_strength, 10, 2));
    c.write(
        item("< 18 >   CONDITION INDEX RIGID    =       ").fixed(p.rigid_condition_index, 4, 2));
    c.write(
        item("< 19 >   CONDITION INDEX FLEXIBLE =       ").fixed(p.flexible_condition_index, 4, 2));
  }
  c.write(item("< 20 >   DEGREE DAYS              = ").fixed(s.frost.degree_days, 10, 2));
  c.write(item("< 21 >   DRY DENSITY              = ").fixed(s.frost.dry_density, 10, 2));
  c.write(Record()
              .blanks(25)
              .text("FROST PENETRATION        = ")
              .fixed(s.frost.frost_penetration, 10, 2));
  if (p.frost_code == 0) {
    c.write(Record()
                .blanks(25)
                .text("65% OF FROST PENETRATION = ")
                .fixed(kLimitedFrostShare * s.frost.frost_penetration, 10, 2));
  }
  c.write(item("< 22 >   ********     STOP PROGRAM     ********"));
  c.write(item("< 23 >   *******  CONTINUE CALCULATIONS  ******"));
  if (new_pavement) c.blank_lines(1);
  c.prompt(" SELECT NUMBER TO CHANGE. < 1 - 23 > ====> ");
}

/// Runs the editor of item n (1 and 3 to 21).
void edit_item(RigidDesignState& s, Console& c, int n) {
  DesignParameters& p = s.params;
  switch (n) {
    case 1:
      select_traffic(s, c, kReselection);
      break;
    case 3:
      run_frost_code_dialogue(s, c);
      // Keeps the memo in step with the new code. This also replaces a -1, which the test of item
      // 5 looks at.
      s.review.review_frost_code = p.frost_code;
      // A new frost code changes the frost index of reaction of the base already entered.
      run_nonfrost_base_dialogue(s, c, 0);
      break;
    case 4:
      run_subgrade_k_dialogue(s, c);
      break;
    case 5:
      // The dialogue opens on the first visit, while the base is 0, or while the memo is -1. On a
      // later visit with a base of 12 inches and a memo of 2, the choice just leads back to the
      // screen.
      if (!(s.review.parameters_reviewed == 1 && p.nonfrost_base_thickness != 0.0f &&
            s.review.review_frost_code != -1)) {
        run_nonfrost_base_dialogue(s, c, 1);
      }
      break;
    case 6:
    case 7:
      run_granular_base_dialogue(s, c);
      break;
    case 8:
      run_stabilized_base_dialogue(s, c);
      break;
    case 9:
      run_design_option_dialogue(s, c);
      break;
    case 10:
      run_flexural_strength_dialogue(s, c, "NEW CONCRETE");
      break;
    case 11:
      run_steel_dialogue(s, c);
      break;
    case 12:
      run_elastic_modulus_dialogue(s, c);
      break;
    case 13:
      run_poisson_ratio_dialogue(s, c);
      break;
    case 14:
    case 15:
      run_base_slab_thickness_dialogue(s, c);
      break;
    case 16:
      run_flexural_strength_dialogue(s, c, "BASE SLAB   ");
      break;
    case 18:
    case 19:
      run_condition_index_dialogue(s, c);
      break;
    case 20:
      ask_degree_days_and_density(s, c, FrostInputs::kDegreeDays);
      break;
    case 21:
      ask_degree_days_and_density(s, c, FrostInputs::kDryDensity);
      break;
    default:  // 17: no change
      break;
  }
}

}  // namespace

void run_review_menu(RigidDesignState& s, Console& c) {
  DesignParameters& p = s.params;
  // Item 23 leaves run_state as it is, so it must start as kContinue; a restart or review state
  // from an earlier round would otherwise pass for the user's answer.
  s.run.run_state = RunState::kContinue;
  if (s.frost_choice.frost_considered == 2) {
    // Set on the first visit only; later visits keep the memo, which may hold a code chosen
    // through item 3.
    if (s.review.parameters_reviewed == 0) s.review.review_frost_code = -1;
  } else {
    s.review.review_frost_code = p.frost_code;
  }
  for (;;) {
    // Clearing inside the drawing callback keeps screen and state equal. If the code goes from 0
    // to 2, a granular base of 6 inches becomes 0 at the next drawing, and going back to 0 does
    // not restore it.
    const int n = ask_menu_choice(
        c,
        [&] {
          // A frost design stands on the non-frost base; a normal design on the granular base.
          if (p.frost_code > 0) {
            p.granular_base_type = 0;
            p.granular_base_thickness = 0.0f;
          } else {
            p.nonfrost_base_thickness = 0.0f;
          }
          show_review_screen(s, c);
        },
        "", 1, kContinueItem);
    if (n == kStopItem) {
      s.run.run_state = RunState::kStop;
      break;
    }
    if (n == kContinueItem) break;
    if (n == kRestartItem) {
      s.run.run_state = RunState::kRestartAtPavementType;
      break;
    }
    edit_item(s, c, n);
  }
  // All three exits pass here. A restart sets the memo too, so the visit after it no longer counts
  // as the first.
  s.run.destinations = common::DestinationRange::only(s.io.screen_unit);
  s.review.parameters_reviewed = 1;
}

}  // namespace ktz::rigid
