// The editors of the design parameters: values taken, limits, and refusals of values that
// would leave the design undefined.
#include "rigid/parameter_dialogues.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/rigid/dialogue_session.h"

namespace ktz::rigid {

using namespace ktz::common;
using namespace ktz::test;

namespace {

struct Refusal {
  const char* typed;
  const char* message;  ///< nullptr: the screen is shown again without a message
};

/// Runs `editor` with `answers`, returning the session for its screen.
template <typename Editor>
std::unique_ptr<DialogueSession> run(RigidDesignState& s, const std::string& input, Editor editor) {
  // The session is returned by pointer, so the test can still read the printed lines after the
  // editor has taken its last answer.
  auto d = std::make_unique<DialogueSession>(input);
  // The editor runs to its end here, so `input` must already hold an answer for each question it
  // will ask, including those repeated after a refusal.
  editor(s, d->console);
  return d;
}

// The two limits act differently: a value above 500 is accepted and stored as 500, while zero or
// less is refused and asked again.
TEST(SubgradeK, AboveFiveHundredIsCutAndZeroOrLessIsRefused) {
  auto s = state_with(kSevenAircraft);
  // 600 is stored as 500, 500 stays as typed, and 0.5 shows that the lower limit is zero itself
  // and not 1.
  for (auto [typed, taken] :
       {std::pair{"600", 500.0f}, {"500", 500.0f}, {"250", 250.0f}, {"0.5", 0.5f}}) {
    auto d = run(*s, answers({typed}), run_subgrade_k_dialogue);
    EXPECT_EQ(s->params.subgrade_k, taken) << typed;
  }
  const std::string prompt = "ENTER THE MODULUS OF SUBGRADE REACTION (K). ====> ";
  // -5 and 0 each bring the message, "abc" brings the whole screen again without one, and 180 is
  // taken.
  auto d = run(*s, answers({"-5", "0", "abc", "180"}), run_subgrade_k_dialogue);
  EXPECT_TRUE(
      d->has_lines({prompt, "", "THE MODULUS OF SUBGRADE REACTION MUST BE GREATER THAN 0.", prompt,
                    "", "THE MODULUS OF SUBGRADE REACTION MUST BE GREATER THAN 0.", prompt}));
  // A refused number repeats just the prompt, so the heading is printed once on entry and once
  // after "abc".
  EXPECT_EQ(d->count("                           MODULUS OF SUBGRADE REACTION"),
            2);  // again after "abc"
  EXPECT_EQ(s->params.subgrade_k, 180.0f);
}

// Plate stiffness is E h^3 / (12 (1 - nu^2)). A ratio of 1 would divide by zero, and a modulus of
// zero would give no stiffness at all.
TEST(MaterialConstants, ValuesThatLeaveTheStiffnessUndefinedAreRefused) {
  auto s = state_with(kSevenAircraft);
  const std::string e_prompt = "ENTER THE NEW MODULUS OF ELASTICITY. ====> ";
  // Two refusals and one accepted value make three prompts, all within one call of the editor.
  auto e = run(*s, answers({"0", "-4000000", "4500000"}), run_elastic_modulus_dialogue);
  EXPECT_EQ(e->count("THE MODULUS OF ELASTICITY MUST BE GREATER THAN 0."), 2);
  EXPECT_EQ(e->count(e_prompt), 3);
  EXPECT_EQ(s->params.elastic_modulus, 4500000.0f);

  const std::string nu_prompt = "ENTER THE NEW POISSON'S RATIO. ====> ";
  // The upper limit is exclusive: 1 is refused like 1.5, while 0.99 is taken. Together with -0.1
  // that gives three messages.
  auto nu = run(*s, answers({"1", "1.5", "-0.1", "0.99"}), run_poisson_ratio_dialogue);
  EXPECT_EQ(nu->count("POISSON'S RATIO MUST BE >= 0 AND < 1."), 3);
  EXPECT_EQ(s->params.poisson_ratio, 0.99f);
  // The lower limit is inclusive, unlike that of the modulus: a ratio of 0 is taken at the first
  // prompt.
  auto zero = run(*s, answers({"0"}), run_poisson_ratio_dialogue);
  EXPECT_EQ(s->params.poisson_ratio, 0.0f);
  // The whole output is compared here, so a message or a second prompt after the 0 would fail the
  // test.
  std::vector<std::string> screen(24, "");
  screen.push_back(nu_prompt);
  EXPECT_EQ(zero->lines(), screen);
}

TEST(FlexuralStrength, LabelChoosesTheStrengthAndZeroIsRefused) {
  auto s = state_with(kSevenAircraft);
  // The dialogue needs a label as third argument, while `run` calls its editor with state and
  // console; the lambda supplies the label.
  auto d = run(*s, answers({"0", "-650", "650"}), [](RigidDesignState& st, Console& c) {
    run_flexural_strength_dialogue(st, c, "NEW CONCRETE");
  });
  EXPECT_EQ(s->params.concrete_strength, 650.0f);
  // The label names one strength, and the other must stay untouched. The second half checks the
  // same the other way round, with 650 kept.
  EXPECT_EQ(s->params.existing_slab_strength, 0.0f);
  EXPECT_EQ(d->count("THE FLEXURAL STRENGTH MUST BE GREATER THAN 0."), 2);
  // Kept in one variable so that both iterators below come from the same vector.
  auto lines = d->lines();
  // ASSERT ends the test here if the output is short; otherwise `begin() + 8` could run past the
  // end.
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 8),
            (std::vector<std::string>{
                "", "", "", "", "                      FLEXURAL STRENGTH OF NEW CONCRETE", "", "",
                "     NOTE: 1) NEW CONCRETE STRENGTH REFERS TO THE FLEXURAL"}));
  EXPECT_EQ(lines.back(), "FLEXURAL STRENGTH OF NEW CONCRETE IN POUNDS PER SQUARE INCH. ====> ");

  // The three trailing blanks pad the label to the twelve characters of "NEW CONCRETE". The
  // dialogue prints them as they are, hence four blanks before "IN" in the prompt.
  auto b = run(*s, answers({"600"}), [](RigidDesignState& st, Console& c) {
    run_flexural_strength_dialogue(st, c, "BASE SLAB   ");
  });
  EXPECT_EQ(s->params.existing_slab_strength, 600.0f);
  EXPECT_EQ(s->params.concrete_strength, 650.0f);
  EXPECT_EQ(b->lines().back(),
            "FLEXURAL STRENGTH OF BASE SLAB    IN POUNDS PER SQUARE INCH. ====> ");
}

TEST(Bases, NegativeThicknessesAreRefusedAndZeroMeansNoLayer) {
  auto s = state_with(kSevenAircraft);
  // Set beforehand so that the check below can tell a type that was kept from one that was reset.
  s->params.granular_base_type = 2;
  // -1 is refused and 0 ends the dialogue, so the third answer stays unread. Had the type been
  // asked, its prompt count would not be 0.
  auto none = run(*s, answers({"-1", "0", "NOT READ"}), run_granular_base_dialogue);
  EXPECT_EQ(none->count("THE GRANULAR BASE THICKNESS MAY NOT BE NEGATIVE."), 1);
  EXPECT_EQ(none->count("SELECT GRANULAR BASE TYPE. < 1 - 2 > ====> "), 0);
  EXPECT_EQ(s->params.granular_base_thickness, 0.0f);
  EXPECT_EQ(s->params.granular_base_type, 2);  // kept: the type is not asked

  // The type screen until 1 or 2.
  auto typed = run(*s, answers({"6", "3", "x", "0", "1"}), run_granular_base_dialogue);
  // The 6 answers the thickness; 3, "x", 0 and 1 answer the type, which makes four prompts. The
  // heading count shows that the whole screen returns each time.
  EXPECT_EQ(typed->count("SELECT GRANULAR BASE TYPE. < 1 - 2 > ====> "), 4);
  EXPECT_EQ(typed->count("                            TYPE OF GRANULAR BASE"), 4);
  EXPECT_EQ(s->params.granular_base_thickness, 6.0f);
  EXPECT_EQ(s->params.granular_base_type, 1);

  auto stabilized = run(*s, answers({"-2", "4"}), run_stabilized_base_dialogue);
  EXPECT_EQ(stabilized->count("THE STABILIZED SUBBASE THICKNESS MAY NOT BE NEGATIVE."), 1);
  EXPECT_EQ(s->params.stabilized_base_thickness, 4.0f);

  // A base slab of 0 is accepted here, although the note on the screen says that overlay design
  // requires a slab.
  auto slab = run(*s, answers({"-10", "0"}), run_base_slab_thickness_dialogue);
  EXPECT_EQ(slab->count("THE BASE SLAB THICKNESS MAY NOT BE NEGATIVE."), 1);
  EXPECT_EQ(s->params.base_slab_thickness, 0.0f);
  auto lines = slab->lines();
  EXPECT_EQ(lines[24], "             NOTE: OVERLAY DESIGN REQUIRES THE EXISTING BASE SLAB ");
}

TEST(ConditionIndex, EachIndexIsAskedUntilFromZeroToOne) {
  auto s = state_with(kSevenAircraft);
  auto d =
      run(*s, answers({"1.5", "-0.1", "x", "0.75", "1.01", "1"}), run_condition_index_dialogue);
  // The rigid index takes the first four answers, up to 0.75, and the flexible one the last two.
  // The heading counts 4 and 2 follow from this, and 1 itself is within the range.
  EXPECT_EQ(s->params.rigid_condition_index, 0.75f);
  EXPECT_EQ(s->params.flexible_condition_index, 1.0f);
  EXPECT_EQ(d->count("               CONDITION INDEX FOR DESIGN OF RIGID OVERLAY:"), 4);
  EXPECT_EQ(d->count("               CONDITION INDEX FOR DESIGN OF FLEXIBLE OVERLAY:"), 2);
  EXPECT_EQ(d->lines().back(), "CONDITION INDEX OF EXISTING SLAB FOR FLEXIBLE OVERLAY. ====> ");
}

TEST(PavementType, AskedUntilOneOrTwo) {
  auto s = state_with(kSevenAircraft);
  auto d = run(*s, answers({"0", "3", "x", "2"}), run_pavement_type_dialogue);
  EXPECT_EQ(s->params.pavement_type, 2);
  EXPECT_EQ(d->count("SELECT PAVEMENT TYPE. < 1 - 2 > ====> "), 4);
}

TEST(DesignOption, AskedOnlyForDualTandemGearAndOnlyAsOneOrTwo) {
  auto s = state_with(kSevenAircraft);
  // Slots of the mix count from 1 and hold aircraft numbers. Neither 1 nor 3 counts as a
  // dual-tandem aircraft here.
  s->traffic.mix_count = 2;
  s->traffic.mix_aircraft(1) = 1;
  s->traffic.mix_aircraft(2) = 3;
  // Starting from 2 shows that the dialogue resets the option to 1, and its text to "STANDARD",
  // even when it asks nothing.
  s->params.design_option = 2;
  auto none = run(*s, "", run_design_option_dialogue);
  EXPECT_EQ(none->screen(), "");
  EXPECT_EQ(s->params.design_option, 1);
  EXPECT_EQ(s->texts.design_type_text.view(), "STANDARD");

  // One dual-tandem aircraft in the mix is enough to bring the question; slot 1 still holds
  // aircraft 1.
  s->traffic.mix_aircraft(2) = 6;  // DTANDEM 800K
  auto d = run(*s, answers({"3", "0", "x", "2"}), run_design_option_dialogue);
  EXPECT_EQ(d->count("SELECT A DESIGN OPTION. < 1 - 2 > ====> "), 4);
  EXPECT_EQ(d->count("              OPTIONAL DESIGN:  FOR DUAL-TANDEM GEAR, THE MAXIMUM"), 4);
  EXPECT_EQ(s->params.design_option, 2);
  EXPECT_EQ(s->texts.design_type_text.view(), "OPTIONAL");

  auto standard = run(*s, answers({"1"}), run_design_option_dialogue);
  EXPECT_EQ(s->params.design_option, 1);
  EXPECT_EQ(s->texts.design_type_text.view(), "STANDARD");
}

// One prompt serves two quantities: a number up to 2 is stored as steel area, a larger one as slab
// length.
TEST(Steel, AreaUpToTwoAndSlabLengthAbove) {
  struct Case {
    const char* typed;
    float area;
    float length;
  };
  for (Case c : {Case{"2.0", 2.0f, 0.0f}, Case{"2.01", 0.0f, 2.01f}, Case{"0.1", 0.1f, 0.0f},
                 Case{"50", 0.0f, 50.0f}}) {
    // A fresh state for each case keeps one case's area or length from passing for the result of
    // the next.
    auto s = state_with(kSevenAircraft);
    // The old length must go when an area is typed: after "2.0" the length is 0, not 40.
    s->run.slab_length_input = 40.0f;
    auto d = run(*s, answers({c.typed, "6"}), run_steel_dialogue);
    EXPECT_EQ(s->run.steel_area_input, c.area) << c.typed;
    EXPECT_EQ(s->run.slab_length_input, c.length) << c.typed;
    EXPECT_EQ(s->params.steel_working_stress, 47000.0f);
  }
}

TEST(Steel, NoSteelSkipsTheTypeTable) {
  // "-0" is listed because it can be read as negative zero, which a plain comparison does not tell
  // from 0.
  for (const char* typed : {"0", "-1", "-0", "-2.5"}) {
    auto s = state_with(kSevenAircraft);
    s->run.slab_length_input = 40.0f;
    // The old stress and length are non-zero so that clearing them can be seen.
    s->params.steel_working_stress = 27000.0f;
    auto d = run(*s, answers({typed, "NOT READ"}), run_steel_dialogue);
    EXPECT_EQ(d->count("SELECT TYPE OF STEEL. < 1 - 6 > =====> "), 0);
    EXPECT_EQ(s->params.steel_working_stress, 0.0f);
    EXPECT_EQ(s->run.slab_length_input, 0.0f);
    // Stored as no steel at all, so that every page shows 0.00.
    EXPECT_EQ(s->run.steel_area_input, 0.0f) << typed;
    // -0.0f == 0.0f holds, so the check above would pass for a negative zero, which prints with a
    // minus sign. The sign has to be tested by itself.
    EXPECT_FALSE(std::signbit(s->run.steel_area_input)) << typed;
    EXPECT_EQ(d->lines().back(), "INPUT AMOUNT OF STEEL OR SLAB LENGTH. ===> ");
  }
}

TEST(Steel, TypeTableAndTypesOutsideItAskedAgain) {
  auto s = state_with(kSevenAircraft);
  // "x" repeats the first screen and 0.2 is an area. 7, 0 and "y" then repeat the type table until
  // 2 is taken: two note screens and four type prompts.
  auto d = run(*s, answers({"x", "0.2", "7", "0", "y", "2"}), run_steel_dialogue);
  // The same text without its leading blanks is found 0 times, so `count` compares whole lines.
  // The counts in these tests rely on that, and expected texts need their exact indentation.
  EXPECT_EQ(d->count("NOTE: THE PURPOSE OF STEEL IS TO PERMIT LONGER"), 0);
  EXPECT_EQ(d->count("     NOTE: THE PURPOSE OF STEEL IS TO PERMIT LONGER"), 2);
  EXPECT_EQ(d->count("SELECT TYPE OF STEEL. < 1 - 6 > =====> "), 4);
  EXPECT_EQ(s->params.steel_working_stress, 33000.0f);
  EXPECT_EQ(s->run.steel_area_input, 0.2f);
  // The last column is what the dialogue stores: 33000 for type 2 here, and 47000 for type 6 in
  // the area and length test.
  EXPECT_TRUE(d->has_lines({
      "                       TYPE OF      YIELD       WORKING",
      "                        STEEL      STRENGTH     STRESS",
      "                       --------------------------------",
      "",
      "              < 1 >     A-615       40000.       27000.",
      "              < 2 >     A-616       50000.       33000.",
      "              < 3 >     A-616       60000.       40000.",
      "              < 4 >     A-615       60000.       40000.",
      "              < 5 >     A-185       65000.       43000.",
      "              < 6 >     A-497       70000.       47000.",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "SELECT TYPE OF STEEL. < 1 - 6 > =====> ",
  }));
}

}  // namespace

}  // namespace ktz::rigid
