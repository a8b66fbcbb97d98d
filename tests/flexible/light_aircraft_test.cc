// The light-aircraft design: fixed section, parameter menu, computation from the chart,
// results block and report header.
#include "flexible/light_aircraft.h"

#include <gtest/gtest.h>

#include "tests/flexible/section_session.h"

namespace ktz::flexible {

using namespace ktz::common;
using namespace ktz::test;

namespace {

/// A run that selected the light aircraft (file position 3) at `load` pounds over a
/// subgrade of CBR 5 with frost considered (code 0).
std::unique_ptr<FlexibleDesignState> light_state(float load) {
  // The menu and header tests take these frost values as they are: 31.4 is set by hand, and 65% of
  // it is the 20.41 the screens show.
  auto s = fresh_state();
  s->aircraft.aircraft_name(3) = "LIGHT AC";
  s->mix.mix_count = 1;
  // Row 1 of the mix points to position 3 of the aircraft table, where the name for the titles is
  // found.
  s->mix.mix_aircraft(1) = 3;
  s->mix.design_load(1) = load;
  s->mix.light_aircraft_mode = 1;
  s->params.subgrade_frost_code = 0;
  s->params.subgrade_cbr = 5.0f;
  s->frost.degree_days = 850.0f;
  s->frost.dry_density = 115.0f;
  s->frost.frost_penetration = 31.4f;
  return s;
}

// Callers pass the load and the code already padded to their columns, because the screen is
// compared character by character.
std::vector<std::string> menu_lines(const std::string& load, const std::string& code,
                                    const std::string& cbr_line, bool limited_frost_line) {
  std::vector<std::string> lines =
      joined({empty_lines(6),
              {blanks(15) + "******** LIGHT AC DESIGN PARAMETERS ********",
               blanks(16) + "< 1 >  LIGHT AIRCRAFT LOAD      =" + load,
               blanks(16) + "< 2 >  SUBGRADE FROST CODE      =    F - " + code,
               blanks(16) + cbr_line, blanks(16) + "< 4 >  DEGREE DAYS              =      850.",
               blanks(16) + "< 5 >  DRY DENSITY              =    115.00",
               blanks(23) + "FROST PENETRATION        =     31.40"}});
  // The 65% line belongs to frost code 0; with -1 the menu leaves it out but still shows the
  // penetration itself.
  if (limited_frost_line) lines.push_back(blanks(23) + "65% OF FROST PENETRATION =     20.41");
  return joined({lines,
                 {blanks(16) + "< 6 >  *******     STOP PROGRAM     *******",
                  blanks(16) + "< 7 >  ****** CONTINUE  CALCULATIONS ******"},
                 empty_lines(8),
                 {"SELECT NUMBER TO CHANGE < 1 - 5 >, < 6 > TO EXIT PROGRAM,",
                  "OR < 7 > TO CONTINUE WITH THE CALCULATIONS ====> "}});
}

TEST(LightAircraftMenu, ShowsTheParametersAndChangesTheLoadUntilContinue) {
  // 9 and a letter show the menu again; an unreadable load leaves the load as it was.
  SectionSession session(answers({"9", "A", "1", "X", "1", "15000", "7"}));
  // The state starts in review with a disk destination so that the test can see the menu reset
  // both: the run continues and output goes back to the screen.
  auto s = light_state(12500.0f);
  s->run.run_state = RunState::kReview;
  s->run.destinations.first = kDiskUnit;
  session.run([&] { run_light_aircraft_menu(*s, session.console()); });
  EXPECT_EQ(s->run.run_state, RunState::kContinue);
  EXPECT_EQ(s->run.destinations.first, kScreenUnit);
  EXPECT_EQ(s->run.destinations.last, kScreenUnit);
  EXPECT_FLOAT_EQ(s->mix.design_load(1), 15000.0f);
  const std::vector<std::string> first =
      menu_lines("    12500.", " 0", "< 3 >  SUBGRADE CBR             =       5.0", true);
  const std::vector<std::string> last =
      menu_lines("    15000.", " 0", "< 3 >  SUBGRADE CBR             =       5.0", true);
  // The menu is shown seven answers long as follows: once at the start, again after 9 and A, after
  // the unreadable X with the old load, and after 15000 with the new one. The load prompt appears
  // before each of the last two.
  const std::vector<std::string> load_prompt = {"ENTER THE NEW LIGHT AIRCRAFT LOAD. ====> "};
  EXPECT_EQ(session.screen_lines(),
            joined({first, first, first, load_prompt, first, load_prompt, last}));
}

// The menu prints the stored code -1 as it is, whereas the report header turns it into an
// asterisk.
TEST(LightAircraftMenu, FrostNotConsideredShowsMinusOneAndStopSetsRunStateThree) {
  SectionSession session(answers({"6"}));
  auto s = light_state(12500.0f);
  s->params.subgrade_frost_code = -1;
  session.run([&] { run_light_aircraft_menu(*s, session.console()); });
  EXPECT_EQ(s->run.run_state, RunState::kStop);
  EXPECT_EQ(session.screen_lines(),
            menu_lines("    12500.", "-1", "< 3 >  SUBGRADE CBR             =       5.0", false));
}

// What item 3 asks depends on the current frost code. With code 0 a single CBR prompt is enough;
// with a group the value is a support index that follows from the group, so the code has to be
// asked again.
TEST(LightAircraftMenu, ItemThreeAsksTheCbrOrRunsTheSubgradeDialogue) {
  {
    SectionSession session(answers({"3", "8.5", "7"}));
    auto s = light_state(12500.0f);
    session.run([&] { run_light_aircraft_menu(*s, session.console()); });
    EXPECT_FLOAT_EQ(s->params.subgrade_cbr, 8.5f);
    EXPECT_EQ(count_of(session.screen(), "ENTER CBR FOR SUBGRADE ====> "), 1);
  }
  {
    // With a frost group the whole subgrade dialogue runs: frost considered, group 2.
    SectionSession session(answers({"3", "1", "2", "7"}));
    auto s = light_state(12500.0f);
    // Starting from group 3 with its index 3.5 makes the change to group 2 and 6.5 visible.
    s->params.subgrade_frost_code = 3;
    s->params.subgrade_cbr = 3.5f;
    session.run([&] { run_light_aircraft_menu(*s, session.console()); });
    EXPECT_EQ(s->params.subgrade_frost_code, 2);
    EXPECT_FLOAT_EQ(s->params.subgrade_cbr, 6.5f);
    // The old index appears once, in the menu before the dialogue; a second appearance would mean
    // that the menu was redrawn with the old value.
    EXPECT_EQ(count_of(session.screen(), "< 3 >  FROST SUPPORT INDEX      =       3.5\n"), 1);
  }
}

// The layers follow from the chart totals of about 12.22 inches over CBR 5 and 5.01 over CBR 20.
// The subbase is their difference, 7.2, and the base is 5.01 less the surface of 2, or 3.0.
const std::vector<std::string> kResultsFor12500 =
    joined({empty_lines(13),
            {blanks(27) + "SURFACE THICKNESS =   2.0", blanks(27) + "BASE CBR          =  80.0",
             blanks(27) + "BASE THICKNESS    =   3.0", blanks(27) + "SUBBASE CBR       =  20.0",
             blanks(27) + "SUBBASE THICKNESS =   7.2", blanks(27) + "SUBGRADE CBR      =   5.0"},
            empty_lines(5)});

// Covers the whole first pass: fixed section, menu, chart and results. The single answer 7 accepts
// the parameters, so the numbers belong to the load set in light_state.
TEST(FlexibleLightAircraftDesign, FirstDesignSetsTheFixedSectionAndShowsTheResults) {
  SectionSession session(answers({"7"}));
  auto s = light_state(12500.0f);
  session.run([&] { first_light_aircraft_design(*s, session.out); });
  EXPECT_FLOAT_EQ(s->layers.minimum_base_thickness, 3.0f);
  EXPECT_FLOAT_EQ(s->layers.surface_thickness, 2.0f);
  EXPECT_EQ(s->params.subbase_count, 1);
  // The name is padded to 30 columns, 8 characters and 22 blanks, and the report header prints
  // those blanks too.
  EXPECT_EQ(s->mix.design_for_text.view(), "LIGHT AC" + blanks(22));
  EXPECT_NEAR(s->light_totals.over_subgrade, 12.22f, 0.005f);
  EXPECT_NEAR(s->light_totals.over_subbase[1], 5.01f, 0.005f);
  EXPECT_NEAR(s->layers.subbase_thickness(1), 7.20f, 0.01f);
  EXPECT_NEAR(s->layers.base_thickness, 3.01f, 0.01f);
  const std::vector<std::string> lines = session.screen_lines();
  const std::vector<std::string> results = shown(kResultsFor12500);
  // The results are compared with the tail of the screen. Without this guard a short screen would
  // move the iterator below before the beginning of the vector.
  ASSERT_GE(lines.size(), results.size());
  EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<std::ptrdiff_t>(results.size()),
                                     lines.end()),
            results);
}

// A stop must be honoured before the chart is read, so the total stays at its initial 0 and no
// results block appears.
TEST(FlexibleLightAircraftDesign, StopInTheFirstMenuComputesNothing) {
  SectionSession session(answers({"6"}));
  auto s = light_state(12500.0f);
  session.run([&] { first_light_aircraft_design(*s, session.out); });
  EXPECT_EQ(s->run.run_state, RunState::kStop);
  EXPECT_EQ(s->light_totals.over_subgrade, 0.0f);
  EXPECT_EQ(session.screen().find("SURFACE THICKNESS"), std::string::npos);
}

TEST(FlexibleLightAircraftDesign, LoadBelowTheChartFailsBothLookupsAndStillShowsTheResults) {
  // After the 7 come two empty answers, one for the pause that follows each failure message.
  SectionSession session(answers({"7", "", ""}));
  auto s = light_state(3500.0f);
  session.run([&] { first_light_aircraft_design(*s, session.out); });
  // The failed lookups leave the run in review, the state in which the follow-up shows the
  // parameter menu again.
  EXPECT_EQ(s->run.run_state, RunState::kReview);
  EXPECT_EQ(count_of(session.screen(), "INTERPOLATION ROUTINE FAILURE\n"), 2);
  EXPECT_NE(session.screen().find("SURFACE THICKNESS =   2.0"), std::string::npos);
}

// Builds the header as disk records, one vector element for each line. Load, CBR and frost values
// have two decimals here, a different layout from the menu's.
std::vector<std::string> header_records(const std::string& frost_code,
                                        const std::string& cbr_line) {
  return joined({empty_lines(2),
                 {blanks(14) + std::string(52, '='),
                  blanks(14) + "         FLEXIBLE PAVEMENT DESIGN PROGRAM",
                  blanks(14) + "                 ( K T Z 4 1 3 M )",
                  blanks(14) + "           OSTRAVIN",
                  blanks(14) + "         VELMARIC",
                  blanks(14) + "                 TARNBECK",
                  blanks(14) + std::string(52, '='),
                  blanks(14) + "   REFERENCES: ADVISORY CIRCULAR 188/7741-2",
                  blanks(14) + std::string(52, '-'),
                  "",
                  "",
                  blanks(22) + "APRON FOR TRAINERS" + blanks(22),
                  "",
                  blanks(14) + "----------------- DESIGN  PARAMETERS ---------------",
                  blanks(14) + "----------------- FOR LIGHT AIRCRAFT ---------------",
                  blanks(21) + "   DESIGN FOR LIGHT AC" + blanks(22),
                  blanks(14) + std::string(52, '-'),
                  blanks(18) + "< 1 >  AIRCRAFT LOAD            =  12500.00",
                  blanks(18) + "< 2 >  SUBGRADE FROST CODE      =  F - " + frost_code,
                  blanks(18) + cbr_line,
                  blanks(18) + "< 4 >  DEGREE DAYS              =    850.00",
                  blanks(18) + "< 5 >  DRY DENSITY(#/CU. FT.)   =    115.00",
                  blanks(25) + "FROST PENETRATION        =     31.40",
                  blanks(25) + "65% OF FROST PENETRATION =     20.41",
                  blanks(14) + std::string(52, '-')}});
}

TEST(FlexibleLightAircraftDesign,
     FollowUpAfterAnOutputChoiceWritesHeaderAndResultsToDiskThenPrinter) {
  // The session has no answers, because neither the computation nor the follow-up to the report
  // files should ask anything.
  SectionSession session;
  auto s = light_state(12500.0f);
  // The fixed section has to be set before the computation, which builds the layers from its
  // surface, minimum base and single subbase. first_light_aircraft_design does both in one call;
  // here they are separate so that no menu comes between them.
  set_light_aircraft_section(*s);
  s->params.subgrade_frost_code = -1;  // the header shows a single asterisk, and still the 65% line
  light_aircraft_computation(*s, session.console());
  s->files.project_title = "APRON FOR TRAINERS";
  // The range runs from the disk to the printer, so one follow-up call fills both files.
  s->run.destinations.first = kDiskUnit;
  s->run.destinations.last = kPrinterUnit;
  // The reports must be open before the follow-up writes to them.
  session.open_reports();
  light_aircraft_follow_up(*s, session.out);
  const std::vector<std::string> header =
      header_records("*", "< 3 >  SUBGRADE CBR             =      5.00");
  EXPECT_EQ(session.disk(), joined({header, kResultsFor12500}));
  // Header and results share one printer page: there is an eject before the header and one at the
  // end, but none between them, and each line loses its carriage-control column.
  EXPECT_EQ(session.printer(), "\f\n" + printed(header) + printed(kResultsFor12500) + "\f\n");
}

// In review the same follow-up call goes to the menu instead of the report files, then computes
// with the changed load and shows the results on the screen.
TEST(FlexibleLightAircraftDesign, FollowUpAfterReviewShowsTheMenuAndComputesAgain) {
  SectionSession session(answers({"1", "20000", "7"}));
  auto s = light_state(12500.0f);
  set_light_aircraft_section(*s);
  s->run.run_state = RunState::kReview;
  session.run([&] { light_aircraft_follow_up(*s, session.out); });
  EXPECT_EQ(s->run.run_state, RunState::kContinue);
  // CBR 5 at 20000 pounds, from the 3.5 and 6 rows of the chart.
  EXPECT_NEAR(s->light_totals.over_subgrade, 14.23f, 0.005f);
  // The report header is the part that says DESIGN FOR, so its absence shows that the screen
  // received only the results.
  EXPECT_EQ(session.screen().find("DESIGN FOR"), std::string::npos);
  EXPECT_NE(session.screen().find("SUBBASE THICKNESS ="), std::string::npos);
}

}  // namespace

}  // namespace ktz::flexible
