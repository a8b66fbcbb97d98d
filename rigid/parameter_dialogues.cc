/*
 * Asks for the design parameters at the console and stores the accepted answers in the design
 * state. Each dialogue gives ask_real or ask_menu_choice a lambda that draws its screen, a prompt,
 * and a check or a menu range, most of them taken from the input rules. Some questions depend on
 * earlier data: the design option needs the traffic mix to be filled in, and the base and steel
 * types are asked only after a positive entry. The overlay and reinforcement calculations later
 * read several of these values, so the pairs that belong together are set together here.
 */
#include "rigid/parameter_dialogues.h"

#include <array>

#include "common/gear_conversion.h"
#include "common/indented_line.h"
#include "common/prompted_input.h"
#include "rigid/rigid_rules.h"

namespace ktz::rigid {

using namespace ktz::common;

namespace {

/// A value within the range of `input`, refused with `message` otherwise.
Refusal refuse_outside(RigidInput input, float v, std::string_view message) {
  // The limits come from the rule of the input, while the message states them in words, so a
  // change to a rule may need a new message as well.
  return rule_of(input).accepts(v) ? kAccepted : refuse(message);
}

// Mix entries are numbered from 1 to mix_count inclusive, and each gives an aircraft number whose
// gear class is looked up. An empty mix returns false, which leads to the standard design.
bool mix_has_dual_tandem_gear(const RigidDesignState& s) {
  for (int i = 1; i <= s.traffic.mix_count; ++i) {
    if (s.aircraft.gear_class(s.traffic.mix_aircraft(i)) == kDualTandemGear) return true;
  }
  return false;
}

// The numbers 1 and 2 are written out here, so they have to agree with the range of kDesignOption
// and with the test against 1 in run_design_option_dialogue.
void show_design_option_screen(Console& c) {
  c.blank_lines(10);
  write_indented(c, 15,
                 {"OPTIONAL DESIGN:  FOR DUAL-TANDEM GEAR, THE MAXIMUM",
                  "STRESS OCCURS WITH THE GEAR ROTATED WITH RESPECT TO",
                  "THE PAVEMENT JOINTS.  THE OPTIONAL DESIGN IS FOR",
                  "LOCATIONS WHERE AIRCRAFT CROSS THE PAVEMENT JOINTS", "AT AN ANGLE."});
  c.blank_lines(3);
  write_indented(c, 15, {"SELECT DESIGN OPTION:"});
  c.blank_lines(1);
  write_indented(c, 15, {"< 1 > AIRCRAFT PARALLEL TO JOINT:"});
  write_indented(c, 24, {"(STANDARD DESIGN)"});
  c.blank_lines(1);
  write_indented(c, 15, {"< 2 > AIRCRAFT ANGLED WITH RESPECT TO JOINT"});
  write_indented(c, 24, {"(OPTIONAL DESIGN)"});
  c.blank_lines(3);
}

void show_steel_types(Console& c) {
  c.blank_lines(8);
  write_indented(c, 24, {"TYPE OF      YIELD       WORKING"});
  write_indented(c, 25, {"STEEL      STRENGTH     STRESS"});
  // The rule covers the table exactly: it spans columns 24 to 56, and a row below ends at 25 + 5 +
  // 7 + 6 + 7 + 6 = 56.
  c.write(Record().blanks(24).repeat('-', 32));
  c.blank_lines(1);
  // The number shown is the position in kSteelTypes plus 1, and run_steel_dialogue subtracts that
  // 1 again. Reordering the table therefore changes which steel a typed number selects.
  int t = 1;
  for (const SteelType& type : kSteelTypes) {
    c.write(Record()
                .blanks(15)
                .text("< ")
                .integer(t++, 1)
                .text(" >")
                .blanks(5)
                .field(type.steel, 5)
                .blanks(7)
                .fixed(type.yield_strength, 6, 0)
                .blanks(7)
                .fixed(type.working_stress, 6, 0));
  }
  c.blank_lines(8);
}

}  // namespace

// Option and text are reset to the standard design before the mix is examined. Otherwise an
// OPTIONAL choice made for an earlier mix would survive a change to a mix without dual-tandem
// gear.
void run_design_option_dialogue(RigidDesignState& s, Console& c) {
  s.params.design_option = 1;
  s.texts.design_type_text = "STANDARD";
  // Only dual-tandem gear has a stress relationship of its own for the angled position.
  if (!mix_has_dual_tandem_gear(s)) return;
  s.params.design_option = ask_menu_choice(
      c, [&] { show_design_option_screen(c); }, " SELECT A DESIGN OPTION. < 1 - 2 > ====> ",
      least_choice(RigidInput::kDesignOption), most_choice(RigidInput::kDesignOption));
  // The text already reads STANDARD, so only the other choice has to change it. Option and text
  // must keep agreeing.
  if (s.params.design_option != 1) s.texts.design_type_text = "OPTIONAL";
}

// Stores 1 for a new pavement and 2 for an overlay. The menu text and the prompt repeat the range
// that is passed as least and most choice, so a further type needs all of them changed.
void run_pavement_type_dialogue(RigidDesignState& s, Console& c) {
  s.params.pavement_type = ask_menu_choice(
      c,
      [&] {
        c.blank_lines(10);
        write_indented(c, 29, {"< 1 >  NEW PAVEMENT"});
        c.blank_lines(1);
        write_indented(c, 29, {"< 2 >  OVERLAY PAVEMENT"});
        c.blank_lines(12);
      },
      " SELECT PAVEMENT TYPE. < 1 - 2 > ====> ", least_choice(RigidInput::kPavementType),
      most_choice(RigidInput::kPavementType));
}

// The increments of 10 and 25 are advice on the screen; an entry such as 143 is stored as typed.
void run_subgrade_k_dialogue(RigidDesignState& s, Console& c) {
  float k = ask_real(
      c,
      [&] {
        c.blank_lines(10);
        write_indented(c, 28, {"MODULUS OF SUBGRADE REACTION"});
        c.blank_lines(1);
        write_indented(c, 11,
                       {"FOR K LESS THAN 250 POUNDS PER SQUARE INCH USE INCREMENTS",
                        "OF 10. FOR K OVER 250 AND UP TO THE MAXIMUM OF 500 POUNDS",
                        "PER SQUARE INCH USE INCREMENTS OF 25."});
        c.blank_lines(13);
      },
      " ENTER THE MODULUS OF SUBGRADE REACTION (K). ====> ",
      // The stiffness ratio divides by k.
      [](float v) {
        return refuse_outside(RigidInput::kSubgradeK, v,
                              " THE MODULUS OF SUBGRADE REACTION MUST BE GREATER THAN 0.");
      });
  // An accepted value above the maximum is lowered to it without a message, so the stored k may
  // differ from what was typed.
  s.params.subgrade_k = k > kMaximumSubgradeK ? kMaximumSubgradeK : k;
}

// Asks for the thickness first and for the type only if there is a base at all.
void run_granular_base_dialogue(RigidDesignState& s, Console& c) {
  s.params.granular_base_thickness = ask_real(
      c,
      [&] {
        c.blank_lines(5);
        write_indented(c, 20,
                       {"EXCEPT IN ARID CLIMATES, A MINIMUM BASE COURSE",
                        "THICKNESS OF 4 INCHES WILL BE REQUIRED OVER",
                        "SUBGRADES THAT ARE CLASSIFIED CH, MH, ML, AND OL",
                        "(MIL-STD-619B) FOR PROTECTION AGAINST PUMPING."});
        c.blank_lines(14);
        c.write(" INPUT < 0 > IF NO GRANULAR BASE IS PRESENT");
      },
      " THICKNESS OF GRANULAR BASE IN INCHES. ====> ",
      [](float t) {
        return refuse_outside(RigidInput::kGranularBaseThickness, t,
                              " THE GRANULAR BASE THICKNESS MAY NOT BE NEGATIVE.");
      });
  // Without a base the function ends here and granular_base_type keeps its earlier value, so the
  // type has meaning only together with a thickness above 0.
  if (!(s.params.granular_base_thickness > 0.0f)) return;
  s.params.granular_base_type = ask_menu_choice(
      c,
      [&] {
        c.blank_lines(10);
        write_indented(c, 29, {"TYPE OF GRANULAR BASE"});
        c.blank_lines(1);
        write_indented(c, 32, {"< 1 >  CRUSHED"});
        c.blank_lines(1);
        write_indented(c, 32, {"< 2 >  UNCRUSHED"});
        c.blank_lines(14);
      },
      " SELECT GRANULAR BASE TYPE. < 1 - 2 > ====> ", least_choice(RigidInput::kGranularBaseType),
      most_choice(RigidInput::kGranularBaseType));
}

// The thickness is stored as typed; the reduction for a weaker material is left to the user. For
// example, 8 inches of a material with an equivalency of 1.5 is entered as 8 x 1.5 / 2 = 6 inches.
void run_stabilized_base_dialogue(RigidDesignState& s, Console& c) {
  s.params.stabilized_base_thickness = ask_real(
      c,
      [&] {
        c.blank_lines(10);
        write_indented(
            c, 23,
            {"THE EFFECT OF THE STABILIZED SUBBASE IS",
             "REFLECTED IN THE FOUNDATION MODULUS.  THE K",
             "DETERMINED HERE IS FOR CEMENT-STABILIZED",
             "(P-304) AND BITUMINOUS-STABILIZED (P-201)", "MATERIAL AND ASSUMES AN EQUIVALENCY TO",
             "CRUSHED STONE OF 2.  FOR A MATERIAL OF LESSER",
             "QUALITY THE EQUIVALENCY MAY BE REDUCED BY",
             "ENTERING A LESSER THICKNESS:", "   THICKNESS ENTERED = ACTUAL THICKNESS X",
             "                       DESIRED EQUIVALENCY / 2"});
        c.blank_lines(7);
        c.write(" INPUT < 0 > IF NO STABILIZED SUBBASE IS PRESENT.");
      },
      " THICKNESS OF THE STABILIZED SUBBASE IN INCHES. =====> ",
      [](float t) {
        return refuse_outside(RigidInput::kStabilizedBaseThickness, t,
                              " THE STABILIZED SUBBASE THICKNESS MAY NOT BE NEGATIVE.");
      });
}

void run_base_slab_thickness_dialogue(RigidDesignState& s, Console& c) {
  c.blank_lines(5);
  s.params.base_slab_thickness = ask_real(
      c,
      [&] {
        c.blank_lines(19);
        write_indented(c, 14, {"NOTE: OVERLAY DESIGN REQUIRES THE EXISTING BASE SLAB "});
        write_indented(c, 20,
                       {"THICKNESS TWO CONDITION INDEXES (ONE FOR RIGID",
                        "OVERLAY AND ONE FOR A FLEXIBLE OVERLAY) AND",
                        "THE FLEXIBLE STRENGTH OF THE BASE SLAB."});
        c.blank_lines(7);
      },
      " ENTER THE EXISTING BASE SLAB THICKNESS. ====> ",
      [](float t) {
        return refuse_outside(RigidInput::kStabilizedBaseThickness, t,
                              " THE BASE SLAB THICKNESS MAY NOT BE NEGATIVE.");
      });
}

// One dialogue serves both concretes, and the label decides which rule checks the answer and which
// field receives it.
void run_flexural_strength_dialogue(RigidDesignState& s, Console& c, std::string_view label) {
  // NEW CONCRETE fills the 12 characters exactly, so a longer label would need a wider text here
  // and in the heading field below.
  const FixedText<12> name(label);
  const Record prompt = Record()
                            .text(" FLEXURAL STRENGTH OF ")
                            .text(name.view())
                            .text(" IN POUNDS PER SQUARE INCH. ====> ");
  // Any label other than BASE SLAB counts as new concrete, so a misspelt one would overwrite
  // concrete_strength.
  const bool existing = name.equals("BASE SLAB");
  float strength = ask_real(
      c,
      [&] {
        c.blank_lines(4);
        c.write(Record().blanks(23).text("FLEXURAL STRENGTH OF ").field(name.view(), 12));
        c.blank_lines(2);
        write_indented(c, 6,
                       {"NOTE: 1) NEW CONCRETE STRENGTH REFERS TO THE FLEXURAL",
                        "         STRENGTH OF THE CONCRETE IN A NEW PAVEMENT, AND TO",
                        "         THE STRENGTH OF THE OVERLAY IN AN OVERLAY DESIGN.",
                        "      2) BASE SLAB CONCRETE STRENGTH REFERS TO THE STRENGTH",
                        "         OF THE EXISTING SLAB IN AN OVERLAY DESIGN.",
                        "      3) CONCRETE STRENGTH SHOULD BE DETERMINED BY THE",
                        "         ASTM C-78 TEST METHOD.",
                        "      4) A 90-DAY STRENGTH IS NORMALLY USED FOR DESIGN; IT MAY",
                        "         BE ASSUMED 10% HIGHER THAN THE 28-DAY STRENGTH.",
                        "         WHEN HIGH EARLY STRENGTH CEMENT OR POZZOLANIC",
                        "         ADMIXTURES ARE USED, USE THE 28-DAY STRENGTH."});
        c.blank_lines(5);
      },
      prompt.view(),
      // The allowable stress of the thickness solution divides by the strength.
      [&](float v) {
        return refuse_outside(
            existing ? RigidInput::kExistingSlabStrength : RigidInput::kConcreteStrength, v,
            " THE FLEXURAL STRENGTH MUST BE GREATER THAN 0.");
      });
  // The same flag chose the rule in the check above, so the value lands in the field it was
  // checked for. design_overlays compares the two strengths and solves a second slab thickness
  // when they differ.
  if (existing) {
    s.params.existing_slab_strength = strength;
  } else {
    s.params.concrete_strength = strength;
  }
}

// Asks for two separate indexes in turn, one for rigid and one for flexible overlays, with the
// same check and the same policy after a refusal.
void run_condition_index_dialogue(RigidDesignState& s, Console& c) {
  // An index outside 0 to 1 shows the screen again without a message.
  auto condition_index = [](float v) {
    return rule_of(RigidInput::kConditionIndex).accepts(v) ? kAccepted : refuse();
  };
  // Because the refusal carries no message, drawing the whole screen again is what shows the user
  // that the entry was not taken.
  const AskPolicy screen_again{.after_refusal = AskAgain::kWholeScreen};
  // overlay_of_area scales the credit of the existing slab by this index and offers the partially
  // bonded overlay from 0.75 upward.
  s.params.rigid_condition_index = ask_real(
      c,
      [&] {
        c.blank_lines(4);
        write_indented(
            c, 16,
            {"CONDITION INDEX FOR DESIGN OF RIGID OVERLAY:", "",
             "INTERPOLATION BETWEEN THE VALUES BELOW MAY BE USED.", "",
             "1.00 = PAVEMENTS IN THE TRAFFICKED AREAS IN GOOD",
             "       CONDITION WITH LITTLE OR NO STRUCTURAL", "       CRACKING DUE TO LOAD.",
             "0.75 = INITIAL CRACKING DUE TO LOAD BUT NO PROGRESSIVE",
             "       CRACKING OR FAULTING OF JOINTS OR CRACKS.",
             "0.35 = PROGRESSIVE CRACKING DUE TO LOAD ACCOMPANIED BY",
             "       SPALLING, RAVELING, OR FAULTING OF CRACKS AND", "       JOINTS."});
        c.blank_lines(4);
      },
      " CONDITION INDEX OF EXISTING SLAB FOR RIGID OVERLAY. ===> ", condition_index, screen_again);
  // This index scales the existing slab thickness that is subtracted for the flexible overlay: at
  // 0.75 a 10 inch slab counts as 7.5 inches.
  s.params.flexible_condition_index = ask_real(
      c,
      [&] {
        c.blank_lines(5);
        write_indented(
            c, 16,
            {"CONDITION INDEX FOR DESIGN OF FLEXIBLE OVERLAY:", "",
             "INTERPOLATION BETWEEN THE VALUES BELOW MAY BE USED.", "",
             "1.00 = PAVEMENTS IN GOOD CONDITION BUT WITH SOME",
             "       CLOSELY SPACED LOAD-INDUCED TRANSVERSE CRACKING,",
             "       INITIAL INTERCONNECTING LONGITUDINAL CRACKS AND",
             "       MODERATE SPALLING OR RAVELING OF JOINTS AND CRACKS.",
             "0.75 = NUMEROUS CLOSELY SPACED LOAD-INDUCED TRANSVERSE",
             "       AND LONGITUDINAL CRACKS, SEVERE SPALLING OR",
             "       RAVELING, OR INITIAL EVIDENCE OF PUNCHOUT-TYPE", "       FAILURES."});
        c.blank_lines(5);
      },
      " CONDITION INDEX OF EXISTING SLAB FOR FLEXIBLE OVERLAY. ====> ", condition_index,
      screen_again);
}

// There is no explanatory screen: 24 blank lines move the earlier text away and leave the prompt.
void run_elastic_modulus_dialogue(RigidDesignState& s, Console& c) {
  s.params.elastic_modulus = ask_real(
      c, [&] { c.blank_lines(24); }, " ENTER THE NEW MODULUS OF ELASTICITY. ====> ",
      // A slab without stiffness has no radius of relative stiffness.
      [](float v) {
        return refuse_outside(RigidInput::kElasticModulus, v,
                              " THE MODULUS OF ELASTICITY MUST BE GREATER THAN 0.");
      });
}

// The upper limit of 1 is excluded because the divisor would become 1 - 1 = 0, while a ratio of
// 0.15 leaves 1 - 0.0225 = 0.9775.
void run_poisson_ratio_dialogue(RigidDesignState& s, Console& c) {
  s.params.poisson_ratio = ask_real(
      c, [&] { c.blank_lines(24); }, " ENTER THE NEW POISSON'S RATIO. ====> ",
      // The stiffness ratio divides by 1 - ratio squared.
      [](float v) {
        return rule_of(RigidInput::kPoissonRatio).accepts(v)
                   ? kAccepted
                   : refuse(" POISSON'S RATIO MUST BE >= 0 AND < 1.");
      });
}

// One number serves as either a steel area or a slab length, and afterwards at most one of the two
// inputs is above 0. size_steel_and_slab depends on this, since it works from the area whenever
// that is positive and would ignore a length given beside it. An entry of 0.06 is kept as an area
// with length 0; an entry of 40 becomes a length with area 0.
void run_steel_dialogue(RigidDesignState& s, Console& c) {
  // Stress and length are cleared before the question so that the early return for no steel leaves
  // nothing from a previous run of the dialogue. The area needs no clearing, as it is assigned for
  // every entry.
  s.params.steel_working_stress = 0.0f;
  s.run.slab_length_input = 0.0f;
  // Every number is accepted here, negative ones included, because the code below treats whatever
  // is not above 0 as no steel.
  const float entry = ask_real(
      c,
      [&] {
        c.blank_lines(8);
        write_indented(c, 6,
                       {"NOTE: THE PURPOSE OF STEEL IS TO PERMIT LONGER",
                        "      SLABS; STEEL GIVES NO REDUCTION IN THICKNESS.",
                        "      THE MINIMUM AMOUNT OF STEEL THAT IS BENEFICIAL IS",
                        "      .05 PERCENT, AND THE MAXIMUM PERMISSIBLE SLAB",
                        "      LENGTH IS 75 FEET.  THE AMOUNT OF STEEL IS ENTERED",
                        "      IN SQUARE INCHES PER FOOT OF SLAB.", "",
                        "      EITHER THE AMOUNT OF STEEL OR THE DESIRED SLAB",
                        "      LENGTH MAY BE ENTERED: A VALUE ABOVE 2.0 IS TAKEN",
                        "      AS A SLAB LENGTH IN FEET.  < 0 > MEANS NO STEEL."});
        c.blank_lines(7);
      },
      " INPUT AMOUNT OF STEEL OR SLAB LENGTH. ===> ", accept_any<float>);
  // An entry not above 0 means no steel: plain concrete, stored as 0 so that every page
  // shows an area of 0.00.
  s.run.steel_area_input = entry > 0.0f ? entry : 0.0f;
  // Plain concrete has no steel type to select, and the working stress stays 0.
  if (!(entry > 0.0f)) return;
  const int type = ask_menu_choice(
      c, [&] { show_steel_types(c); }, " SELECT TYPE OF STEEL. < 1 - 6 > =====> ",
      least_choice(RigidInput::kSteelType), most_choice(RigidInput::kSteelType));
  // Menu numbers start at 1 and the table at 0, so choice 1 reads element 0. The menu range must
  // not exceed the table, or this reads past its end. Only the working stress is stored; the yield
  // strength is just displayed.
  s.params.steel_working_stress = kSteelTypes[static_cast<std::size_t>(type - 1)].working_stress;
  // An entry equal to the limit remains an area. A length is not capped here: 90 is stored as 90,
  // and size_steel_and_slab later reduces it to 75 feet.
  if (entry > kLargestSteelArea) {
    s.run.slab_length_input = entry;
    // The area was set to the entry above and has to be removed again. Left in place, a 40 foot
    // slab would be sized as if it had 40 square inches of steel per foot.
    s.run.steel_area_input = 0.0f;
  }
}

}  // namespace ktz::rigid
