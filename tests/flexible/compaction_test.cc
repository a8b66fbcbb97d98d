// Compaction requirements: the category of the controlling aircraft, the subgrade type
// asked on the screen, and the notes with the row of depths on every destination.
#include "flexible/compaction.h"

#include <gtest/gtest.h>

#include "flexible/flexible_design.h"
#include "tests/flexible/section_session.h"

namespace ktz::flexible {

using namespace ktz::common;
using namespace ktz::test;

namespace {

// Upper limits are inclusive for gear classes 1 to 4: 30,000 lb in class 1 is still category 1,
// and 30,001 lb is category 2. Class 5 works the other way round, as 12,500 lb itself already
// belongs to the higher category 16.
TEST(CompactionCategory, FollowsGearClassAndLoadLimits) {
  const struct {
    // Classes 0 and 9 lie outside 1 to 5 and are expected to take the limits of class 1: 40,000 lb
    // gives category 2 and 60,000 lb gives 3.
    int gear;
    float load;
    int category;
  } cases[] = {
      {1, 30000.0f, 1},   {1, 30001.0f, 2},   {1, 50000.0f, 2},   {1, 50001.0f, 3},
      {2, 50000.0f, 4},   {2, 100000.0f, 5},  {2, 150000.0f, 6},  {2, 150001.0f, 7},
      {3, 100000.0f, 8},  {3, 200000.0f, 9},  {3, 300000.0f, 10}, {3, 300001.0f, 11},
      {4, 400000.0f, 12}, {4, 600000.0f, 13}, {4, 600001.0f, 14}, {5, 12499.0f, 15},
      {5, 12500.0f, 16},  {0, 40000.0f, 2},   {9, 60000.0f, 3},
  };
  for (const auto& c : cases)
    EXPECT_EQ(compaction_category(c.gear, c.load), c.category) << c.gear << " " << c.load;
}

// The order must be strict because each depth is printed as the end of one zone and the start of
// the next, so two equal depths would print a zone of no thickness.
TEST(CompactionDepths, HoldFourIncreasingDepthsPerSoil) {
  for (int category = 1; category <= 16; ++category) {
    for (int soil : {kCohesionlessSubgrade, kCohesiveSubgrade}) {
      const CompactionDepths& d = compaction_depths(category, soil);
      for (int i = 1; i < 4; ++i) EXPECT_LT(d.depth[i - 1], d.depth[i]) << category << " " << soil;
    }
  }
  EXPECT_EQ(compaction_depths(12, kCohesionlessSubgrade).depth[2], 55.0f);
  EXPECT_EQ(compaction_depths(12, kCohesiveSubgrade).depth[3], 28.0f);
  EXPECT_EQ(compaction_depths(15, kCohesiveSubgrade).depth[0], 4.0f);
}

TEST(CompactionDepths, SingleCellsOfTheTable) {
  // Category, soil, zone bound 1 to 4, inches below the top of the subgrade.
  const struct {
    int category;
    int soil;
    // Bounds count from 1 here while the depth array counts from 0, so the check below subtracts
    // 1.
    int bound;
    float depth;
  } cells[] = {
      {2, kCohesiveSubgrade, 3, 16},      {5, kCohesionlessSubgrade, 2, 30},
      {6, kCohesiveSubgrade, 1, 7},       {8, kCohesionlessSubgrade, 4, 49},
      {9, kCohesiveSubgrade, 4, 26},      {10, kCohesiveSubgrade, 3, 22},
      {12, kCohesionlessSubgrade, 1, 21}, {13, kCohesiveSubgrade, 2, 18},
      {16, kCohesionlessSubgrade, 3, 24}, {16, kCohesiveSubgrade, 4, 15},
  };
  for (const auto& c : cells) {
    EXPECT_EQ(compaction_depths(c.category, c.soil).depth[c.bound - 1], c.depth)
        << "category " << c.category << ", soil " << c.soil << ", bound " << c.bound;
  }
}

// The two loads fall in different categories, so the result shows which one was used. In gear
// class 2, 90,000 lb gives category 5, where 160,000 lb would give 7.
TEST(CompactionCategory, TheControllingEntryAtItsWorkingLoadOrTheLightAircraftAtItsDesignLoad) {
  // 160,000 lb as typed, 90,000 lb as the compute step worked with it.
  EXPECT_EQ(controlling_compaction_category(2, 90000, 160000), 5);
  // Class 5 takes the last argument: 12,000 lb is below 12,500 and gives category 15, where 90,000
  // lb would give 16.
  EXPECT_EQ(controlling_compaction_category(5, 90000, 12000), 15);
}

/// A design whose controlling aircraft (mix entry 2) has gear class `gear`.
std::unique_ptr<FlexibleDesignState> design_with(int gear, float working_load, float design_load) {
  // Mix entry 2 points to aircraft row 4, so code that confuses the entry number with the aircraft
  // number reads the wrong gear class.
  auto s = fresh_state();
  s->aircraft.gear_class(4) = gear;
  s->mix.mix_count = 2;
  s->mix.mix_aircraft(2) = 4;
  s->mix.design_load(2) = design_load;
  s->traffic.controlling_entry = 2;
  // Despite its name, this field holds the working load; the load as entered is in the mix.
  s->traffic.mix_design_load(2) = working_load;
  return s;
}

// Only the soil text, the column headings and the row of depths vary between designs. The soil
// text brings its own padding to 12 characters, so that the words after it stay in place.
std::vector<std::string> compaction_block(const std::string& soil_text, const std::string& columns,
                                          const std::string& row) {
  return joined({empty_lines(4),
                 {blanks(15) + "C O M P A C T I O N   R E Q U I R E M E N T S",
                  blanks(15) + std::string(45, '-'),
                  blanks(10) + "(1) ITEM P-152 COVERS THE CONSTRUCTION AND DENSITY CONTROL OF",
                  blanks(10) + "   SUBGRADE SOILS.  COMPACTION IS CONTROLLED BY TEST OKT T-611.",
                  "",
                  blanks(10) + "(2) FILLS: AT LEAST 90 % DENSITY FOR COHESIVE AND 95 % FOR",
                  blanks(10) + "   NONCOHESIVE SOILS, THE TOP 9 INCHES OF FILL 5 % MORE.",
                  blanks(10) + "   NONCOHESIVE SOILS HAVE A PLASTICITY INDEX BELOW 6.",
                  "",
                  blanks(10) + "(3) CUTS: THE NATURAL DENSITIES MUST BE AT LEAST THOSE SHOWN",
                  blanks(10) + "   BELOW, OR THE SOIL MUST BE TREATED TO REACH THEM.",
                  "",
                  blanks(10) + "(4) SWELLING SOILS MAY BE COMPACTED TO REDUCED DENSITIES.",
                  blanks(10) + "   COMPACTION REQUIREMENTS FOR " + soil_text + "SUBGRADE SOILS",
                  "",
                  blanks(11) + "DEPTH BELOW ** T O P   O F   S U B G R A D E ** IN INCHES",
                  blanks(10) + " TRAF      FOR DEGREE OF COMPACTION AS % OF OKT T-611 DENSITY",
                  columns,
                  blanks(10) + std::string(62, '-'),
                  row}});
}

const std::string kCohesionlessColumns =
    blanks(11) + "AREA    100" + blanks(12) + "95" + blanks(13) + "90" + blanks(13) + "85";
// Each cohesive heading is 5 % below the cohesionless one in the same column.
const std::string kCohesiveColumns =
    blanks(11) + "AREA     95" + blanks(12) + "90" + blanks(13) + "85" + blanks(13) + "80";

TEST(CompactionRequirements, AsksTheSubgradeTypeUntilOneOrTwoThenShowsTheBlock) {
  SectionSession session(answers({"3", "X", "1"}));
  // Gear class 1 at 30,000 lb is category 1, whose cohesionless depths 8, 18, 32 and 44 make up
  // the expected row.
  auto s = design_with(1, 30000.0f, 30000.0f);
  session.run([&] { run_compaction_requirements(*s, session.out); });
  EXPECT_EQ(s->sections.compaction_subgrade_type, kCohesionlessSubgrade);

  const std::vector<std::string> question = shown(
      joined({empty_lines(4),
              {blanks(12) + "DEPTH OF SUBGRADE COMPACTION DEPENDS ON TYPE OF SUBGRADE."},
              empty_lines(6),
              {blanks(24) + "TYPE OF SUBGRADE MAY BE EITHER:", "",
               blanks(24) + "      < 1 >  COHESIONLESS", blanks(24) + "      < 2 >  COHESIVE"},
              empty_lines(12),
              {" ENTER TYPE OF SUBGRADE.  < 1 OR 2 > ====> "}}));
  std::vector<std::string> expected;
  // The answers 3 and X are refused and 1 is accepted, so the whole question appears three times.
  for (int i = 0; i < 3; ++i) expected = joined({expected, question});
  expected = joined(
      {expected, shown(compaction_block(
                     "NONCOHESIVE ", kCohesionlessColumns,
                     "    CRITICAL   0.0 TO   8.0   8.0 TO  18.0  18.0 TO  32.0  32.0 TO  44.0"))});
  EXPECT_EQ(session.screen_lines(), expected);
}

TEST(CompactionRequirements, ReportRepeatsTheKnownTypeOnDiskThenPrinter) {
  SectionSession session;
  // Both loads are above the 300,000 lb limit of gear class 3, so the category is 11 with either.
  auto s = design_with(3, 400000.0f, 350000.0f);
  // The session has no keyboard answers, so the type must be set beforehand.
  s->sections.compaction_subgrade_type = kCohesiveSubgrade;
  session.open_reports();
  const CompactionRequirements r = compaction_design(
      s->sections.compaction_subgrade_type, mix_inputs_of(s->mix), s->aircraft, s->traffic);
  session.run([&] {
    write_compaction_requirements(r, session.out, DestinationRange{kDiskUnit, kPrinterUnit});
  });
  const std::vector<std::string> expected =
      compaction_block("  COHESIVE  ", kCohesiveColumns,
                       "    CRITICAL   0.0 TO   9.0   9.0 TO  18.0  18.0 TO  27.0  27.0 TO  36.0");
  EXPECT_EQ(session.disk(), expected);
  // The printer copy starts with a form feed and an empty line, which the disk copy does not have.
  EXPECT_EQ(session.printer(), "\f\n" + printed(expected));
  EXPECT_EQ(session.screen(), "");
}

TEST(CompactionRequirements, LightAircraftClassTakesTheDesignLoad) {
  // The light-aircraft design fills only the design load, not the working copy.
  SectionSession session(answers({"2"}));
  // A working load of 0 would give category 15, so the expected 16 can only come from the design
  // load of 12,500 lb.
  auto s = design_with(5, 0.0f, 12500.0f);
  EXPECT_EQ(
      compaction_design(kCohesiveSubgrade, mix_inputs_of(s->mix), s->aircraft, s->traffic).category,
      16);
  session.run([&] { run_compaction_requirements(*s, session.out); });
  // This is the row as it appears on the screen, with three leading blanks where the report row
  // has four.
  EXPECT_EQ(session.screen_lines().back(),
            "   CRITICAL   0.0 TO   6.0   6.0 TO   9.0   9.0 TO  12.0  12.0 TO  15.0");
}

}  // namespace

}  // namespace ktz::flexible
