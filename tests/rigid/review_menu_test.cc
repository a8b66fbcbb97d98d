// The "DESIGN PARAMETERS" review menu: its screen, its items and what it sets on leaving.
#include "rigid/review_menu.h"

#include <gtest/gtest.h>

#include "tests/rigid/dialogue_session.h"

namespace ktz::rigid {

using namespace ktz::common;
using namespace ktz::test;

namespace {

// This line appears once per display of the menu, so counting it tells how often the menu was
// drawn.
const std::string kTitle = "               ************** DESIGN PARAMETERS **************";

/// A new pavement as the first parameter pass leaves it: two aircraft, k 200 on 6 in of
/// crushed base and 4 in of stabilized subbase, 650 psi, 0.10 sq in of steel.
std::unique_ptr<RigidDesignState> new_pavement() {
  // Tests change single fields of this state before running the menu. Mix entries are numbered
  // from 1 and hold aircraft numbers: 3 is listed as DUAL 100K and 5 as DTANDEM 400K.
  auto s = state_with(kSevenAircraft);
  AircraftTraffic& t = s->traffic;
  t.mix_count = 2;
  t.mix_aircraft(1) = 3;
  s->loads.design_load(1) = 100000.0f;
  t.annual_departures(1) = 1200.0f;
  t.mix_aircraft(2) = 5;
  s->loads.design_load(2) = 380000.0f;
  t.annual_departures(2) = 3000.0f;
  DesignParameters& p = s->params;
  p.pavement_type = 1;
  p.subgrade_k = 200.0f;
  p.nonfrost_base_thickness = 5.0f;  // cleared on display: no frost code
  p.granular_base_thickness = 6.0f;
  p.granular_base_type = 1;
  p.stabilized_base_thickness = 4.0f;
  s->texts.design_type_text = "STANDARD";
  p.concrete_strength = 650.0f;
  // A steel area is given here and no slab length, so item 11 shows the area; the overlay test
  // below does the reverse.
  s->run.steel_area_input = 0.1f;
  p.steel_working_stress = 40000.0f;
  s->frost.degree_days = 1500.0f;
  s->frost.dry_density = 120.0f;
  // The screen derives a second line from this value: 65% of 40 in is 26.00.
  s->frost.frost_penetration = 40.0f;
  // 2 means frost is not considered and 1 that it is. With 2, leaving the menu stores a
  // review_frost_code of -1, which later makes item 3 ask for degree days again.
  s->frost_choice.frost_considered = 2;
  return s;
}

// Compares the whole screen, blank lines and padding included, so a change of one space fails. A
// new pavement lists no items 14 to 19, since those describe the existing slab and its condition.
TEST(RigidReviewMenu, ShowsANewPavement) {
  auto s = new_pavement();
  DialogueSession d("23\n");
  run_review_menu(*s, d.console);
  const std::vector<std::string> expected = {
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "               ************** DESIGN PARAMETERS **************",
      "",
      "               <  1 >   AIRCRAFT       DESIGN LOAD   DESIGN DEPARTURES",
      "                        DUAL 100K        100000.            1200.",
      "                        DTANDEM 400K     380000.            3000.",
      "               <  2 >   PAVEMENT TYPE            =     NEW   ",
      "               <  3 >   FROST CODE               =     FG - 0",
      "               <  4 >   SUBGRADE K               =     200.00",
      "               <  5 >   NONFROST BASE THICKNESS  =       0.00",
      "               <  6 >   GRANULAR BASE THICKNESS  =       6.00",
      "               <  7 >   TYPE OF GRANULAR BASE    =  CRUSHED  ",
      "               <  8 >   STABILIZED BASE THICKNESS=       4.00",
      "               <  9 >   TYPE OF DESIGN           =   STANDARD",
      "               < 10 >   NEW CONCRETE STRENGTH    =     650.00",
      "               < 11 >   AREA(INS.) NEW STEEL     =       0.10",
      "               < 11A>   STEEL WORKING STRESS(PSI)=   40000.00",
      "               < 12 >   MODULUS OF ELASTICITY    = 4000000.00",
      "               < 13 >   POISSON'S RATIO          =       0.15",
      "               < 20 >   DEGREE DAYS              =    1500.00",
      "               < 21 >   DRY DENSITY              =     120.00",
      "                        FROST PENETRATION        =      40.00",
      "                        65% OF FROST PENETRATION =      26.00",
      "               < 22 >   ********     STOP PROGRAM     ********",
      "               < 23 >   *******  CONTINUE CALCULATIONS  ******",
      "",
      "SELECT NUMBER TO CHANGE. < 1 - 23 > ====> ",
  };
  EXPECT_EQ(d.lines(), expected);
  // Displaying the menu changes the state: without a frost code the stored 5 in non-frost base is
  // cleared, not just shown as 0.00.
  EXPECT_EQ(s->params.nonfrost_base_thickness, 0.0f);
}

// The opposite branches of the screen: a frost code renames item 4 to the frost index of reaction
// and clears the granular base instead of the non-frost one, and an overlay adds items 14, 16, 18
// and 19. There is no blank line before the prompt here.
TEST(RigidReviewMenu, ShowsAnOverlayWithAFrostCode) {
  auto s = state_with(kSevenAircraft);
  s->traffic.mix_count = 1;
  s->traffic.mix_aircraft(1) = 5;
  s->loads.design_load(1) = 400000.0f;
  s->traffic.annual_departures(1) = 3000.0f;
  DesignParameters& p = s->params;
  p.pavement_type = 2;
  p.frost_code = 2;
  p.subgrade_k = 35.0f;
  p.nonfrost_base_thickness = 4.0f;
  p.granular_base_thickness = 6.0f;  // cleared on display: a frost code is chosen
  p.granular_base_type = 1;
  s->texts.design_type_text = "OPTIONAL";
  p.concrete_strength = 700.0f;
  // A slab length in place of a steel area switches the label of item 11 and prints one decimal,
  // 20.0, where the area has two.
  s->run.slab_length_input = 20.0f;
  p.steel_working_stress = 33000.0f;
  p.base_slab_thickness = 10.0f;
  p.existing_slab_strength = 600.0f;
  p.rigid_condition_index = 0.75f;
  p.flexible_condition_index = 1.0f;
  s->frost_choice.frost_considered = 1;
  DialogueSession d("23\n");
  run_review_menu(*s, d.console);
  const std::vector<std::string> expected = {
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "               ************** DESIGN PARAMETERS **************",
      "",
      "               <  1 >   AIRCRAFT       DESIGN LOAD   DESIGN DEPARTURES",
      "                        DTANDEM 400K     400000.            3000.",
      "               <  2 >   PAVEMENT TYPE            =   OVERLAY ",
      "               <  3 >   FROST CODE               =     FG - 2",
      "               <  4 >   FROST INDEX OF REACTION  =      35.00",
      "               <  5 >   NONFROST BASE THICKNESS  =       4.00",
      "               <  6 >   GRANULAR BASE THICKNESS  =       0.00",
      "               <  7 >   TYPE OF GRANULAR BASE    = --------- ",
      "               <  8 >   STABILIZED BASE THICKNESS=       0.00",
      "               <  9 >   TYPE OF DESIGN           =   OPTIONAL",
      "               < 10 >   NEW CONCRETE STRENGTH    =     700.00",
      "               < 11 >   SLAB LENGTH              =       20.0",
      "               < 11A>   STEEL WORKING STRESS(PSI)=   33000.00",
      "               < 12 >   MODULUS OF ELASTICITY    = 4000000.00",
      "               < 13 >   POISSON'S RATIO          =       0.15",
      "               < 14 >   BASE SLAB THICKNESS      =      10.00",
      "               < 16 >   SLAB CONCRETE STRENGTH   =     600.00",
      "               < 18 >   CONDITION INDEX RIGID    =       0.75",
      "               < 19 >   CONDITION INDEX FLEXIBLE =       1.00",
      "               < 20 >   DEGREE DAYS              =       0.00",
      "               < 21 >   DRY DENSITY              =       0.00",
      "                        FROST PENETRATION        =       0.00",
      "               < 22 >   ********     STOP PROGRAM     ********",
      "               < 23 >   *******  CONTINUE CALCULATIONS  ******",
      "SELECT NUMBER TO CHANGE. < 1 - 23 > ====> ",
  };
  EXPECT_EQ(d.lines(), expected);
  // The base type is cleared together with its thickness, which is why item 7 shows dashes.
  EXPECT_EQ(s->params.granular_base_type, 0);
  // Leaving the menu with frost considered records the frost code, here 2, for later visits.
  EXPECT_EQ(s->review.review_frost_code, 2);
}

// Items 23, 22 and 2 all leave the menu at once; they differ only in the run state that tells the
// caller how to go on.
TEST(RigidReviewMenu, LeavingSetsTheScreenRangeAndTheRunState) {
  struct Case {
    const char* item;
    RunState run_state;
  };
  for (Case c : {Case{"23", RunState::kContinue}, Case{"22", RunState::kStop},
                 Case{"2", RunState::kRestartAtPavementType}}) {
    auto s = new_pavement();
    // The range starts as disk to printer and the run state as kReview, values that differ from
    // the expected ones, so the checks pass only if the menu sets them itself.
    s->run.destinations.first = kDiskUnit;
    s->run.destinations.last = kPrinterUnit;
    s->run.run_state = RunState::kReview;
    // The second answer must stay unread. If the menu went on after the item, it would be drawn
    // again and the title count would be 2.
    DialogueSession d(answers({c.item, "NOT READ"}));
    run_review_menu(*s, d.console);
    EXPECT_EQ(s->run.run_state, c.run_state) << c.item;
    EXPECT_EQ(s->run.destinations.first, kScreenUnit);
    EXPECT_EQ(s->run.destinations.last, kScreenUnit);
    EXPECT_EQ(s->review.parameters_reviewed, 1);
    EXPECT_EQ(d.count(kTitle), 1);
  }
}

TEST(RigidReviewMenu, ItemsOutsideTheMenuRedisplayAndHiddenItemsWork) {
  auto s = new_pavement();
  // 24, 0, -3 and "x" redisplay; 17 changes nothing; 15 edits the base slab as 14 does.
  DialogueSession d(answers({"24", "0", "-3", "x", "17", "15", "8.5", "23"}));
  run_review_menu(*s, d.console);
  // One display on entry and one after each of the six items before 23 make seven; 8.5 answers the
  // question of item 15 and is not a menu choice.
  EXPECT_EQ(d.count(kTitle), 7);
  EXPECT_EQ(d.count("ENTER THE EXISTING BASE SLAB THICKNESS. ====> "), 1);
  EXPECT_EQ(s->params.base_slab_thickness, 8.5f);
  // Editing the base slab leaves the pavement type as it was, although item 15 is not listed for a
  // new pavement.
  EXPECT_EQ(s->params.pavement_type, 1);
}

// Runs several editors in one visit, so the answers must stay in step with the questions: one
// extra or missing question would shift all later answers onto the wrong prompt.
TEST(RigidReviewMenu, ItemsRunTheirEditors) {
  auto s = new_pavement();
  // 4: k 600 is cut to 500. 11: 2.01 is a slab length. 13 then 12. 18: both indexes.
  // 9: no dual-tandem aircraft left after 1 re-selects aircraft 1, so no question.
  DialogueSession d(answers({"4", "600", "11", "2.01", "2", "13", "0.2", "12", "5000000", "18",
                             "0.8", "0.9", "1", "1", "0", "700", "0", "9", "23"}));
  run_review_menu(*s, d.console);
  EXPECT_EQ(s->params.subgrade_k, 500.0f);
  EXPECT_EQ(s->run.slab_length_input, 2.01f);
  // The slab length replaces the earlier 0.10 sq in of steel; only one of the two inputs stays
  // set. The answer 2 after it picks the 33000 psi working stress.
  EXPECT_EQ(s->run.steel_area_input, 0.0f);
  EXPECT_EQ(s->params.steel_working_stress, 33000.0f);
  EXPECT_EQ(s->params.poisson_ratio, 0.2f);
  EXPECT_EQ(s->params.elastic_modulus, 5000000.0f);
  EXPECT_EQ(s->params.rigid_condition_index, 0.8f);
  EXPECT_EQ(s->params.flexible_condition_index, 0.9f);
  // Item 1 replaces the mix of two aircraft rather than adding to it. Its answers are aircraft 1,
  // 0 for the standard load, 700 departures, and 0 to end the selection.
  EXPECT_EQ(s->traffic.mix_count, 1);
  EXPECT_EQ(s->traffic.mix_aircraft(1), 1);
  EXPECT_EQ(s->texts.design_type_text.view(), "STANDARD");
  // Item 9 returns without a question, so the 23 after it is read by the menu and not as a design
  // option.
  EXPECT_EQ(d.count("SELECT A DESIGN OPTION. < 1 - 2 > ====> "), 0);
  // Eight displays: the k from the second on, the slab length from the third on.
  EXPECT_EQ(d.count(kTitle), 8);
  // Item 4 is the first answer, so only the first of the eight displays still shows the old k: 8 -
  // 1 = 7. The length is entered one item later, hence 6, and 2.01 prints as 2.0.
  EXPECT_EQ(d.count("               <  4 >   SUBGRADE K               =     500.00"), 7);
  EXPECT_EQ(d.count("               < 11 >   SLAB LENGTH              =        2.0"), 6);
}

TEST(RigidReviewMenu, FrostCodeThroughItemThreeAfterTheFirstVisit) {
  // A design without frost code that has been computed once: item 3 asks only the code,
  // and the frost index of reaction follows from the stored non-frost base (none: 4 in).
  auto s = new_pavement();
  s->frost_choice.frost_considered = 1;
  // Stands for an earlier visit, since the menu sets this flag to 1 on leaving.
  s->review.parameters_reviewed = 1;
  DialogueSession d(answers({"3", "2", "23"}));
  run_review_menu(*s, d.console);
  // The degree days stored in the state are kept, so the 23 following the frost code leaves the
  // menu.
  EXPECT_EQ(d.count("INPUT THE NUMBER OF DEGREE DAYS. ==> "), 0);
  EXPECT_EQ(s->params.frost_code, 2);
  EXPECT_EQ(s->review.review_frost_code, 2);
  // The index replaces the subgrade k of 200 in the same field. The 5 in non-frost base is already
  // gone, cleared by the first display while there was no frost code.
  EXPECT_EQ(s->params.subgrade_k, 35.0f);
  EXPECT_TRUE(d.has_lines({"               <  4 >   FROST INDEX OF REACTION  =      35.00",
                           "               <  5 >   NONFROST BASE THICKNESS  =       0.00",
                           "               <  6 >   GRANULAR BASE THICKNESS  =       0.00",
                           "               <  7 >   TYPE OF GRANULAR BASE    = --------- "}));
  // The 6 in crushed base was still there at the first display; the second one, drawn with the
  // frost code set, clears it in the state too.
  EXPECT_EQ(s->params.granular_base_thickness, 0.0f);
  EXPECT_EQ(s->params.granular_base_type, 0);
}

TEST(RigidReviewMenu, FrostNotConsideredAtTheFirstVisitAsksDegreeDaysAgain) {
  auto s = new_pavement();
  // First visit, frost not considered: review_frost_code -1, kept on later visits.
  DialogueSession first("23\n");
  // Both sessions work on the same state, so the second starts from what this visit leaves behind:
  // the reviewed flag and the frost code of -1.
  run_review_menu(*s, first.console);
  EXPECT_EQ(s->review.review_frost_code, -1);
  // Later visit: item 3 asks the code, degree days and density, but not the base.
  DialogueSession d(answers({"3", "1", "1000", "110", "23"}));
  run_review_menu(*s, d.console);
  EXPECT_EQ(s->review.review_frost_code, 1);
  // Choosing a code through item 3 also turns frost from not considered (2) to considered (1).
  EXPECT_EQ(s->frost_choice.frost_considered, 1);
  EXPECT_EQ(s->frost.degree_days, 1000.0f);
  EXPECT_EQ(s->frost.dry_density, 110.0f);
  // Had the base been asked, the 23 would have been taken as its thickness instead of leaving the
  // menu. Without a base, code 1 gives an index of 50 in place of the k of 200.
  EXPECT_EQ(d.count("THICKNESS OF NON-FROST BASE IN INCHES. ====> "), 0);
  EXPECT_EQ(s->params.subgrade_k, 50.0f);
}

// Covers both sides of the condition on item 5 by running two visits over one state. The frost
// code has to be set first, because the display clears the non-frost base when there is none.
TEST(RigidReviewMenu, NonfrostBaseItemRunsOnlyUntilABaseIsSet) {
  auto s = new_pavement();
  s->params.frost_code = 1;
  s->frost_choice.frost_considered = 1;
  // First visit: item 5 asks the base.
  DialogueSession first(answers({"5", "6", "23"}));
  run_review_menu(*s, first.console);
  EXPECT_EQ(s->params.nonfrost_base_thickness, 6.0f);
  // The 6 in base raises the index above the 50 that code 1 gives without one in the test before.
  EXPECT_FLOAT_EQ(s->params.subgrade_k, 71.818f);
  // Once reviewed with a base and a frost code, item 5 does nothing.
  DialogueSession later(answers({"5", "23"}));
  run_review_menu(*s, later.console);
  EXPECT_EQ(later.count("THICKNESS OF NON-FROST BASE IN INCHES. ====> "), 0);
  // One display on entry and one after the ignored item 5. The base of 6 in and the index of
  // 71.818, shown as 71.82, are left as the first visit set them.
  EXPECT_EQ(later.count(kTitle), 2);
  EXPECT_TRUE(later.has_lines({"               <  4 >   FROST INDEX OF REACTION  =      71.82"}));
}

// Each of the two items changes its own value and leaves the other alone, unlike item 3, which can
// ask for both in a row.
TEST(RigidReviewMenu, DegreeDaysAndDensityItemsAskOneValueEach) {
  auto s = new_pavement();
  DialogueSession d(answers({"20", "2000", "21", "130", "23"}));
  run_review_menu(*s, d.console);
  EXPECT_EQ(s->frost.degree_days, 2000.0f);
  EXPECT_EQ(s->frost.dry_density, 130.0f);
  EXPECT_EQ(d.count("INPUT THE NUMBER OF DEGREE DAYS. ==> "), 1);
  EXPECT_EQ(d.count("INPUT THE DRY DENSITY OF THE SUB-GRADE (#/CU. FT.) ==> "), 1);
  // The stored penetration of 40 in must be worked out again from the new values. Only a positive
  // and changed result is required here, not a particular depth.
  EXPECT_GT(s->frost.frost_penetration, 0.0f);
  EXPECT_NE(s->frost.frost_penetration, 40.0f);
}

}  // namespace

}  // namespace ktz::rigid
