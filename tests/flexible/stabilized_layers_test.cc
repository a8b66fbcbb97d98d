// Stabilized base and subbase: materials and factors asked on the screen, the summary with
// the minimum total thickness, the stabilized table and the note of a report.
#include "flexible/stabilized_layers.h"

#include <gtest/gtest.h>

#include "flexible/flexible_design.h"
#include "tests/flexible/section_session.h"

namespace ktz::flexible {

using namespace ktz::common;
using namespace ktz::test;

namespace {

// A quotient already on a half inch stays where it is: 8.0 / 1.6 gives 5.0 and 9.0 / 2.0 gives
// 4.5, while 4.35 becomes 4.5. A factor of 1.0 leaves the thickness unchanged.
TEST(StabilizedThickness, DividesByTheFactorToTheHalfInch) {
  EXPECT_FLOAT_EQ(stabilized_thickness(8.0f, 1.6f), 5.0f);
  EXPECT_FLOAT_EQ(stabilized_thickness(10.0f, 2.3f), 4.5f);  // 4.35
  EXPECT_FLOAT_EQ(stabilized_thickness(9.0f, 2.0f), 4.5f);   // exactly on a half inch
  EXPECT_FLOAT_EQ(stabilized_thickness(10.5f, 1.4f), 7.5f);  // 7.5
  EXPECT_FLOAT_EQ(stabilized_thickness(5.5f, 1.0f), 5.5f);
}

TEST(StabilizationMaterial, TypesOutsideTheListGiveTheFirstMaterial) {
  // 0 and 7 sit just outside the types 1 to 6. They, 9 and -3 must all give the entry of type 1,
  // so a caller can pass an unchecked number and still get a printable material.
  for (int type : {0, 1, 7, 9, -3}) {
    const StabilizationMaterial& m = stabilization_material(type);
    EXPECT_EQ(m.material, "P-401,BITUMINOUS SURFACE") << type;
    EXPECT_EQ(m.base_range, "1.2 TO 1.6");
    EXPECT_EQ(m.subbase_range, "1.7 TO 2.3");
  }
  // The ranges are display text, so the comparison includes the four leading blanks. Type 5 has no
  // range as a base but can still be chosen for a subbase, as the light aircraft test does.
  EXPECT_EQ(stabilization_material(5).base_range, "    N/A");
  EXPECT_EQ(stabilization_material(6).material, "P-209, CRUSHED AGGREGATE BASE");
  EXPECT_EQ(stabilization_material(4).subbase_range, "1.6 TO 2.3");
}

/// A regular design after its compute step: one aircraft whose section over CBR 20 at
/// 1,000 coverages is 7.5 inches, a critical section of 4 / 8 / 10 inches.
std::unique_ptr<FlexibleDesignState> designed_state(int subbase_count) {
  // The fields are filled by hand because no compute step runs in these tests. The aircraft, mix
  // and traffic entries supply the minimum total thickness in the summary; the layers set at the
  // end supply the stabilized table.
  auto s = fresh_state();
  AircraftTable& a = s->aircraft;
  a.aircraft_name(1) = "TEST 50K";
  a.main_gear_wheels(1) = 2;
  a.alpha_row(1) = 1;
  a.gear_wheel_multiplier(1) = 1;
  a.main_gear_load_fraction(1) = 0.95f;
  a.contact_area(1) = 200.0f;
  for (int d = 1; d <= kDepthFactorCount; ++d) a.depth_factors(1)(d) = 1.0f;
  s->mix.mix_count = 1;
  s->mix.mix_aircraft(1) = 1;
  s->traffic.controlling_aircraft = 1;
  s->traffic.controlling_entry = 1;
  s->traffic.mix_design_load(1) = 50000.0f;
  s->traffic.equivalent_coverages = 1000.0f;
  // Decides whether the dialogue asks for a subbase and the table has subbase columns. Subbase 1
  // is set to 10.0 even for a count of 0, so a run without subbases also shows that the count
  // governs and not the stored thickness.
  s->params.subbase_count = subbase_count;
  s->layers.surface_thickness = 4.0f;
  s->layers.base_thickness = 8.0f;
  s->layers.subbase_thickness(1) = 10.0f;
  return s;
}

// Fills the text with blanks up to a fixed field width. The text must not be longer than the
// width, or the blank count turns negative.
std::string padded(std::string_view text, int width) {
  return std::string(text) + blanks(width - static_cast<int>(text.size()));
}

// The summary in record form: 15 empty lines and 10 lines of text. Both material names occupy 45
// columns, so trailing blanks count in the comparison, and the minimum must arrive already
// formatted six wide, such as "   7.5". Disk text is compared with these records as they stand;
// for the screen they first go through shown(), which removes the leading column.
std::vector<std::string> summary_records(std::string_view base, std::string_view subbase,
                                         const std::string& minimum) {
  return joined(
      {empty_lines(15),
       {blanks(8) + std::string(68, '-'), "", blanks(10) + "THICKNESSES FOR STABILIZATION", "",
        blanks(10) + "BASE STABILIZATION ==> " + padded(base, 45), "",
        blanks(10) + "SUBBASE STAB. =======> " + padded(subbase, 45), "",
        blanks(10) + "NOTE:  MIN. TOTAL PAVEMENT THICKNESS ==> " + minimum + " INCHES",
        blanks(8) + std::string(68, '-')}});
}

// The heading keeps its three subbase columns when there is only one subbase; the single value
// then stands under (1) and the other two stay blank.
const std::vector<std::string> kOneSubbaseHeading = {
    blanks(15) + " TRAF     SURFACE      BASE     SUBBASE   THICKNESS",
    blanks(15) + " AREA    THICKNESS   THICKNESS    (3)   (2)   (1)",
    blanks(15) + "         (INCHES)    (INCHES)        (INCHES)",
    blanks(15) + std::string(51, '-'),
};

// Belongs to the report only; the screen dialogue test checks that it does not appear there.
const std::vector<std::string> kNote = {
    "",
    "",
    blanks(11) + "NOTE: FOR ADDITIONAL NOTES CONCERNING SOIL STABILIZATION,",
    blanks(11) + "      PLEASE REFER TO AC 188/7741-2C. SPECIFICALLY,",
    blanks(11) + "      CHAPTER 5, ITEM #82 ON PAGES 128 - 134.",
    "",
};

TEST(StabilizedLayers, ScreenDialogueAsksBaseAndSubbaseAndShowsTheStabilizedTable) {
  // Unreadable type: the prompt again. Unreadable factor: the step again. A factor of 0
  // or less: refused and asked again.
  SectionSession session(answers({"X", "4", "Y", "0", "-1.6", "1.6", "Z", "2", "2.3", ""}));
  // Base 8.0 / 1.6 gives 5.0 and subbase 10.0 / 2.3 = 4.35 gives 4.5, the two values expected in
  // the critical row below.
  auto s = designed_state(1);
  session.run([&] { run_stabilized_layers(*s, session.out); });

  // With a subbase in the design this field ends up with the subbase type, 2, and not the base
  // type, 4.
  EXPECT_EQ(s->sections.stabilization_type, 2);
  EXPECT_FLOAT_EQ(s->stabilization.base_equivalency_factor, 1.6f);
  EXPECT_FLOAT_EQ(s->stabilization.subbase_equivalency_factor, 2.3f);
  EXPECT_EQ(s->stabilization.base_type, 4);
  EXPECT_EQ(s->stabilization.subbase_type, 2);

  const std::string screen = session.screen();
  EXPECT_EQ(count_of(screen, "ENTER TYPE OF BASE STABILIZATION <1 - 6> ====> \n"), 2);
  EXPECT_EQ(count_of(screen, "SELECT TYPE OF STABILIZATION FOR BASE\n"), 1);
  EXPECT_EQ(count_of(screen, "\nMATERIAL FOR BASE STABILIZATION ==> P-304, CEMENT TREATED BASE"),
            2);
  EXPECT_EQ(count_of(screen, "ALLOWABLE RANGE FOR EQ. FACTORS ==> 1.2 TO 1.6\n"), 2);
  EXPECT_EQ(count_of(screen, "\nTHE EQUIVALENCY FACTOR MUST BE GREATER THAN 0.\n"), 2);
  // Matching the prompt and the refusal as one text proves that 0 and -1.6 were each refused right
  // after their own prompt. Four prompts in total answer to Y, 0, -1.6 and 1.6.
  EXPECT_EQ(count_of(screen,
                     "ENTER EQUIL. FACTOR FOR STABILIZED BASE ===> \n"
                     "THE EQUIVALENCY FACTOR MUST BE GREATER THAN 0.\n"),
            2);
  EXPECT_EQ(count_of(screen, "ENTER EQUIL. FACTOR FOR STABILIZED BASE ===> \n"), 4);
  // An unreadable subbase type shows its whole step again.
  EXPECT_EQ(count_of(screen, "SELECT TYPE OF STABILIZATION FOR SUBBASE.\n"), 2);
  EXPECT_EQ(count_of(screen, "TYPES OF STABILIZED THAT CAN BE USED:\n"), 3);
  // The range is advice and not a limit: 2.3 lies outside 1.5 to 1.7 and is still accepted at the
  // first prompt.
  EXPECT_EQ(count_of(screen, "ALLOWABLE RANGE FOR EQ. FACTORS =====> 1.5 TO 1.7\n"), 1);
  EXPECT_EQ(count_of(screen, "ENTER EQUIL. FACTOR FOR STABILIZED SUBBASE ===> \n"), 1);

  const std::vector<std::string> lines = session.screen_lines();
  // The position is kept because the table is searched from here on; the assertion stops the test
  // if the summary was not found.
  const int summary =
      find_lines(lines, joined({shown(summary_records("P-304, CEMENT TREATED BASE",
                                                      "P-215, COLD LAID BIT. BASE", "   7.5")),
                                {"", "Press < ENTER > to continue. "}}));
  ASSERT_GE(summary, 0);
  // The table must follow at once: 15 empty lines, 10 summary lines, one blank and the pause
  // prompt make 27.
  EXPECT_EQ(
      find_lines(lines,
                 shown(joined({empty_lines(18),
                               kOneSubbaseHeading,
                               {blanks(15) + "CRITICAL     4.0        5.0                   4.5",
                                blanks(67)}})),
                 summary),
      summary + 27);
  EXPECT_EQ(screen.find("NOTE: FOR ADDITIONAL NOTES"), std::string::npos);
}

TEST(StabilizedLayers, WithoutSubbaseOnlyTheBaseIsAskedAndTypeZeroCountsAsNotComputed) {
  // Type 0 is accepted without a second prompt and takes the first material. The three answers are
  // type, factor and the Enter for the pause, with none for a subbase.
  SectionSession session(answers({"0", "1.5", ""}));
  auto s = designed_state(0);
  // The leftover type must not reach the summary, where the subbase field is expected as 45
  // blanks.
  s->stabilization.subbase_type = 5;  // from a dialogue on an earlier design with subbases
  session.run([&] { run_stabilized_layers(*s, session.out); });
  EXPECT_EQ(s->sections.stabilization_type, 0);
  const std::string screen = session.screen();
  EXPECT_EQ(screen.find("FOR SUBBASE"), std::string::npos);
  EXPECT_NE(screen.find(std::string("\n") + blanks(9) +
                        "BASE STABILIZATION ==> P-401,BITUMINOUS SURFACE" + blanks(21) +
                        "\n\n         SUBBASE STAB. =======> " + blanks(45) + "\n"),
            std::string::npos);
  // 8.0 / 1.5 = 5.33: 5.5 inches; no subbase columns.
  EXPECT_NE(screen.find(std::string("\n") + blanks(14) + "CRITICAL     4.0        5.5\n"),
            std::string::npos);
  EXPECT_EQ(screen.find("SUBBASE   THICKNESS"), std::string::npos);
}

TEST(StabilizedLayers, ReportReusesTheFactorsWritesDiskThenPrinterAndPausesOnce) {
  // The single Enter is for the pause; the types and factors come from the state, so no question
  // may consume it.
  SectionSession session(answers({""}));
  auto s = designed_state(1);
  s->sections.stabilization_type = 2;
  s->stabilization.base_type = 4;
  s->stabilization.subbase_type = 2;
  s->stabilization.base_equivalency_factor = 1.6f;
  s->stabilization.subbase_equivalency_factor = 2.3f;
  // The section is computed once and then written, which gives both destinations the same figures.
  const StabilizedSection section =
      stabilized_design(stabilization_inputs_of(*s), s->aircraft, s->traffic, s->layers, 1, false);
  EXPECT_FLOAT_EQ(section.minimum_total_thickness, 7.5f);
  session.open_reports();
  session.run([&] {
    write_stabilized_layers(section, 1, false, session.out,
                            DestinationRange{kDiskUnit, kPrinterUnit}, Pauses::kWait);
  });

  // The rows below derive from 4.0 / 5.0 / 4.5. NONCRIT takes one inch off the surface and 0.9 of
  // the rest, with 4.05 printed as 4.0. EDGE takes 0.7 of surface and base and adds the 1.2 and
  // 1.5 inches lost to the subbase: 7.2.
  const std::vector<std::string> expected =
      joined({summary_records("P-304, CEMENT TREATED BASE", "P-215, COLD LAID BIT. BASE", "   7.5"),
              empty_lines(5),
              kOneSubbaseHeading,
              {blanks(15) + "CRITICAL     4.0        5.0                   4.5", blanks(67),
               blanks(15) + "NONCRIT      3.0        4.5                   4.0", "", "",
               blanks(15) + "EDGE         2.8        3.5                   7.2"},
              kNote});
  EXPECT_EQ(session.disk(), expected);
  EXPECT_EQ(session.printer(), "\f\n" + printed(expected));
  // The screen gets only the pause after the summary.
  EXPECT_EQ(session.screen(), "\nPress < ENTER > to continue. \n");
  EXPECT_FLOAT_EQ(s->layers.base_thickness, 8.0f)
      << "the stabilized table keeps the granular values";
  EXPECT_FLOAT_EQ(s->layers.subbase_thickness(1), 10.0f);
}

TEST(StabilizedLayers, LightAircraftDesignStartsFromItsOwnLayers) {
  SectionSession session(answers({"6", "1.0", "5", "2.0", ""}));
  // Starts from a fresh state without aircraft or traffic entries; the summary then shows a
  // minimum of 0.0 inches and the dialogue still runs to its end.
  auto s = fresh_state();
  s->mix.light_aircraft_mode = 1;
  s->params.subbase_count = 1;
  s->layers.surface_thickness = 2.0f;
  s->layers.base_thickness = 3.0f;
  s->layers.subbase_thickness(1) = 7.5f;
  session.run([&] { run_stabilized_layers(*s, session.out); });
  const std::vector<std::string> lines = session.screen_lines();
  const int at =
      find_lines(lines, {blanks(9) + "NOTE:  MIN. TOTAL PAVEMENT THICKNESS ==>    0.0 INCHES"});
  ASSERT_GE(at, 0);
  // 7.5 / 2.0 = 3.75: 4.0 inches. Only the critical row and its (blank) parentheses line.
  const int table = find_lines(
      lines, {blanks(14) + "CRITICAL     2.0        3.0                   4.0", blanks(66)}, at);
  ASSERT_GE(table, 0);
  // Two lines after the start of the critical row the screen must end, which rules out the other
  // two areas and any later text.
  EXPECT_EQ(static_cast<int>(lines.size()), table + 2);
}

}  // namespace

}  // namespace ktz::flexible
