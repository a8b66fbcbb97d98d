// Reading the rigid aircraft data file into the aircraft tables.
#include "rigid/aircraft_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "common/fatal_error.h"
#include "rigid/rigid_program.h"
#include "tests/support/memory_session.h"
#include "tests/support/transcript.h"

namespace ktz::rigid {

using namespace ktz::common;
using namespace ktz::test;

namespace {

const std::string kHeadings =
    "RIGID  DATA  TEST AIRCRAFT\n"
    "COLUMNS:     LOAD DIVISOR FRACTION P/C GEAR WHEELS C1 C2 C3\n";

// Record B holds nine numbers in the order of the column heading. Gear class 2 ends the aircraft
// there, with no record C.
const std::string kDual =
    "DUAL 100K\n  100000.  2000.  0.95  3.5  2   4   -1760.81  1009.416  11.6225\n";
// Gear class 3 makes the reader expect a record C: three more coefficients, for the angled gear.
const std::string kDualTandem =
    "DTANDEM 400K\n"
    "  400000.  4000.  0.95  1.8  3   8   -1531.75   878.104  10.1106\n"
    "                                     -1654.29   948.352  10.9194\n";

// The file name is passed for use in messages; the text itself comes from memory. A FatalError
// goes through to the caller.
std::unique_ptr<AircraftList> read(const std::string& text) {
  std::istringstream file(text);
  return std::make_unique<AircraftList>(read_aircraft_list(file, "RCRAFT.OKT"));
}

// Gives the message of a refused text, or a marker for an accepted one, so that one table can hold
// both outcomes. An exception of another type is not caught and fails the test.
std::string error_of(const std::string& text) {
  try {
    read(text);
  } catch (const FatalError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(AircraftFile, ReadsEveryFieldOfEachAircraft) {
  // Record B of the light aircraft runs over two lines, with commas and a note after the
  // last number; record C follows only the dual-tandem gear.
  auto s = read(kHeadings + kDual + kDualTandem +
                "LIGHT AC     extra text after column 12\n"
                "   12500., 1000., 0.95, 5.2, 1\n"
                "\n"
                "   2   -1442.59   826.991   9.5221  ignored\n");
  ASSERT_EQ(s->count, 3);
  EXPECT_FALSE(s->cut);
  // Names are held at 12 characters: DUAL 100K gets three blanks, and the text after column 12 on
  // the LIGHT AC line is dropped.
  EXPECT_EQ(s->aircraft_name(1).view(), "DUAL 100K   ");
  EXPECT_EQ(s->aircraft_name(2).view(), "DTANDEM 400K");
  EXPECT_EQ(s->aircraft_name(3).view(), "LIGHT AC    ");

  const AircraftList& t = *s;
  EXPECT_EQ(s->gross_load(2), 400000.0f);
  EXPECT_EQ(t.gear_load_divisor(2), 4000.0f);
  EXPECT_EQ(t.main_gear_load_fraction(2), 0.95f);
  EXPECT_EQ(t.pass_to_coverage(2), 1.8f);
  EXPECT_EQ(t.gear_class(2), 3);
  EXPECT_EQ(t.main_gear_wheels(2), 8);
  // The indices are coefficient, aircraft and set, counted from 1. Set 1 comes from record B and
  // set 2 from record C, so 10.1106 is the last number of B and 10.9194 the last of C.
  EXPECT_EQ(t.stress_coefficient(1, 2, 1), -1531.75f);
  EXPECT_EQ(t.stress_coefficient(3, 2, 1), 10.1106f);
  EXPECT_EQ(t.stress_coefficient(1, 2, 2), -1654.29f);
  EXPECT_EQ(t.stress_coefficient(2, 2, 2), 948.352f);
  EXPECT_EQ(t.stress_coefficient(3, 2, 2), 10.9194f);

  // Without record C the angled set is the parallel set.
  for (int k : {1, 3}) {
    for (int j = 1; j <= 3; ++j)
      EXPECT_EQ(t.stress_coefficient(j, k, 2), t.stress_coefficient(j, k, 1));
  }
  EXPECT_EQ(s->gross_load(3), 12500.0f);
  EXPECT_EQ(t.main_gear_wheels(3), 2);
  EXPECT_EQ(t.stress_coefficient(2, 3, 1), 826.991f);
}

TEST(AircraftFile, ReadsTheSuppliedSampleData) {
  std::ifstream file(std::string(SAMPLE_DATA_DIR) + "/RCRAFT.OKT");
  ASSERT_TRUE(file.is_open());
  const AircraftList list = read_aircraft_list(file, "RCRAFT.OKT");
  const AircraftList* s = &list;
  // These checks hold for a readable sample of 1 to 30 aircraft, so they do not depend on its
  // figures.
  EXPECT_GT(s->count, 0);
  EXPECT_FALSE(s->cut);
}

TEST(AircraftFile, AnAircraftCutShortByTheEndOfTheFileIsNotCounted) {
  // Each tail ends before its aircraft is complete: after the name, after 7 of the 9 numbers,
  // before record C, and after one of the three numbers of C. It is dropped without an error
  // because DUAL 100K before it is complete.
  const std::string cut_short[] = {
      "LAST ONE\n",                                        // name only
      "LAST ONE\n  50000. 1000. 0.95 5.0 1 2 -1107.70\n",  // record B incomplete
      "DTANDEM 400K\n  400000. 4000. 0.95 1.8 3 8 -1531.75 878.104 10.1106\n",  // no record C
      "DTANDEM 400K\n  400000. 4000. 0.95 1.8 3 8 -1531.75 878.104 10.1106\n -1654.29\n",
  };
  for (const std::string& tail : cut_short) {
    auto s = read(kHeadings + kDual + tail);
    EXPECT_EQ(s->count, 1) << tail;
    EXPECT_FALSE(s->cut);
  }
}

TEST(AircraftFile, MissingHeadingsAndEmptyListsEndTheRun) {
  EXPECT_EQ(error_of(""), "RCRAFT.OKT, line 1: expected a heading line, found the end of the file");
  EXPECT_EQ(error_of("RIGID DATA\n"),
            "RCRAFT.OKT, line 2: expected a heading line, found the end of the file");
  EXPECT_EQ(error_of(kHeadings),
            "RCRAFT.OKT, line 3: expected an aircraft record, found the end of the file");
  EXPECT_EQ(error_of(kHeadings + "LONELY NAME\n"),
            "RCRAFT.OKT, line 4: expected an aircraft record, found the end of the file");
}

TEST(AircraftFile, UnreadableNumbersNameTheFileLineAndField) {
  struct Case {
    std::string tail;
    std::string message;
  };
  const Case cases[] = {
      {"DUAL 200K\n  2OOOOO. 2000. 0.95 3.4 2 4 -1252.50 718.015 8.2673\n",
       "RCRAFT.OKT, line 6: aircraft 2 (DUAL 200K), gross load: expected a number above 0, found "
       "\"2OOOOO.\""},
      {"DUAL 200K\n  200000. 2000. 0.95 3.4 2.5 4 -1252.50 718.015 8.2673\n",
       "RCRAFT.OKT, line 6: aircraft 2 (DUAL 200K), gear class: expected an integer from 1 to 3, "
       "found \"2.5\""},
      {"DUAL 200K\n  200000. 2000. 0.95 3.4 2\n\n 4.0 -1252.50 718.015 8.2673\n",
       "RCRAFT.OKT, line 8: aircraft 2 (DUAL 200K), main-gear wheels: expected an integer of 1 or "
       "more, found \"4.0\""},
      {"DUAL 200K\n  200000. 2000. 0.95 3.4 2 4 -1252.50 ,, 8.2673\n",
       "RCRAFT.OKT, line 6: aircraft 2 (DUAL 200K), stress coefficient 2: expected a number, found "
       "a missing value"},
      {"DTANDEM 400K\n  400000. 4000. 0.95 1.8 3 8 -1531.75 878.104 10.1106\n -1654.29 X 10.9\n",
       "RCRAFT.OKT, line 7: aircraft 2 (DTANDEM 400K), angled-gear stress coefficient 2: expected "
       "a number, found \"X\""},
  };
  for (const Case& c : cases) EXPECT_EQ(error_of(kHeadings + kDual + c.tail), c.message);
}

TEST(AircraftFile, ValuesNoComputationCanUseEndTheRun) {
  // Record B of aircraft 2 (line 6) with one value changed; "(no error)" where it is taken.
  auto record_b = [](const std::string& load, const std::string& divisor,
                     const std::string& fraction, const std::string& ratio, const std::string& gear,
                     const std::string& wheels) {
    // The text stops at the end of record B, so an accepted case with gear class 3 must add its
    // own record C, as the last one does with 1 2 3.
    return "DUAL 200K\n " + load + " " + divisor + " " + fraction + " " + ratio + " " + gear + " " +
           wheels + " -1252.50 718.015 8.2673\n";
  };
  const std::string at = "RCRAFT.OKT, line 6: aircraft 2 (DUAL 200K), ";
  struct Case {
    std::string tail;
    std::string message;
  };
  // Refused values sit at or just past the limits: fraction 0 and 1.01, gear class 0 and 4, wheels
  // 0. Fraction 1 is still taken, and 1E-3 shows that the exponent form is read.
  const Case cases[] = {
      {record_b("0.", "2000.", "0.95", "3.4", "2", "4"),
       at + "gross load: expected a number above 0, found \"0.\""},
      {record_b("-100000.", "2000.", "0.95", "3.4", "2", "4"),
       at + "gross load: expected a number above 0, found \"-100000.\""},
      {record_b("200000.", "0", "0.95", "3.4", "2", "4"),
       at + "gear load divisor: expected a number above 0, found \"0\""},
      {record_b("200000.", "2000.", "0", "3.4", "2", "4"),
       at + "main-gear load fraction: expected a number above 0 and at most 1, found \"0\""},
      {record_b("200000.", "2000.", "1.01", "3.4", "2", "4"),
       at + "main-gear load fraction: expected a number above 0 and at most 1, found \"1.01\""},
      {record_b("200000.", "2000.", "0.95", "0.", "2", "4"),
       at + "pass-to-coverage ratio: expected a number above 0, found \"0.\""},
      {record_b("200000.", "2000.", "0.95", "3.4", "2", "0"),
       at + "main-gear wheels: expected an integer of 1 or more, found \"0\""},
      {record_b("200000.", "2000.", "0.95", "3.4", "0", "4"),
       at + "gear class: expected an integer from 1 to 3, found \"0\""},
      {record_b("200000.", "2000.", "0.95", "3.4", "4", "4"),
       at + "gear class: expected an integer from 1 to 3, found \"4\""},
      {record_b("200000.", "2000.", "0.95", "3.4", "9", "4"),
       at + "gear class: expected an integer from 1 to 3, found \"9\""},
      // An overlong unreadable value is quoted by its start and its length only.
      {record_b(std::string(100000, '1') + "X", "2000.", "0.95", "3.4", "2", "4"),
       at + "gross load: expected a number above 0, found "
            "\"11111111111111111111111111111111\"... (100001 characters)"},
      // Control characters of a name become blanks; those of a value are shown escaped.
      {"DUAL\x1b[2J200\n 200000. 2000. 0.95 3.4 2 4\x07 -1252.50 718.015 8.2673\n",
       "RCRAFT.OKT, line 6: aircraft 2 (DUAL [2J200), main-gear wheels: expected an integer of 1 "
       "or more, found \"4\\x07\""},
      // The edges of each range are values a design can use.
      {record_b("0.5", "0.001", "1", "0.01", "1", "1"), "(no error)"},
      {record_b("0.5", "0.001", "1E-3", "0.01", "3", "1") + " 1 2 3\n", "(no error)"},
  };
  for (const Case& c : cases) EXPECT_EQ(error_of(kHeadings + kDual + c.tail), c.message) << c.tail;
}

TEST(AircraftFile, TheProgramRefusesADamagedFileAtStartWithOneLine) {
  MemoryPlatform files;
  files.write("RCRAFT.OKT", kHeadings + kDual +
                                "DUAL 200K\n  200000. 2000. 0.95 0. 2 4 -1252.50 718.015 8.2673\n");
  // The input goes on past the start prompt with further answers, so the absence of the aircraft
  // question below comes from the refused file and not from a lack of input.
  ProgramRun run = run_in_memory(run_rigid_program, files, "\n1\n0\n1200\n0\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors,
            "KTZ412M: RCRAFT.OKT, line 6: aircraft 2 (DUAL 200K), pass-to-coverage ratio: expected "
            "a number above 0, found \"0.\"\n");
  EXPECT_EQ(run.screen.find("WHICH AIRCRAFT"), std::string::npos);
}

TEST(AircraftFile, AControlSequenceInANameDoesNotReachTheTerminal) {
  MemoryPlatform files;
  // The substr keeps record B of kDual and puts it under a new name. The escape byte becomes a
  // blank and the rest stays, which makes exactly 12 characters: DUAL [2J100K.
  files.write("RCRAFT.OKT", kHeadings + "DUAL\x1b[2J100K\n" + kDual.substr(kDual.find('\n') + 1));
  ProgramRun run = run_in_memory(run_rigid_program, files, "\n");
  EXPECT_NE(run.screen.find(" 1  DUAL [2J100K"), std::string::npos) << run.screen;
  // Without the escape byte a terminal shows [2J as plain characters instead of clearing the
  // screen.
  EXPECT_EQ(run.screen.find('\x1b'), std::string::npos);
}

TEST(AircraftFile, OnlyTheFirstThirtyAircraftAreRead) {
  std::string thirty = kHeadings;
  for (int k = 1; k <= 30; ++k) {
    // Gear class 1 needs no record C, so an aircraft takes two lines here. The load of k times
    // 1000 tells them apart: 30000 for the last.
    thirty += "AIRCRAFT " + std::to_string(k) + "\n " + std::to_string(k * 1000) +
              ". 1000. 0.95 5.0 1 2 -1107.70 635.010 7.3116\n";
  }
  // Blank lines after the thirtieth aircraft do not count as a 31st, so cut stays false.
  auto full = read(thirty + "\n\n");
  EXPECT_EQ(full->count, 30);
  EXPECT_FALSE(full->cut);

  // The 31st aircraft, even a damaged one, is not read: only its presence is noted.
  auto cut = read(thirty + kDual + "DUAL 200K\n  ABC\n");
  EXPECT_EQ(cut->count, 30);
  EXPECT_TRUE(cut->cut);
  EXPECT_EQ(cut->aircraft_name(30).view(), "AIRCRAFT 30 ");
  EXPECT_EQ(cut->gross_load(30), 30000.0f);
}

}  // namespace

}  // namespace ktz::rigid
