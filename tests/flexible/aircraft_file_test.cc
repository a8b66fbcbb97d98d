/*
 * Feeds small data files, built as strings, to the record reader and to the function that fills
 * the design state's aircraft table. A file is two headings followed by records of a name and 21
 * numbers, and the headings must be read before the first record. The tests separate three
 * endings: a clean end, a record cut short by the end of the file, which is dropped, and a damaged
 * value, which raises an error that names its place.
 */
#include "flexible/aircraft_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "common/fatal_error.h"

namespace ktz::flexible {

using namespace ktz::common;

namespace {

const char* const kHeadings = "FLEXIBLE     TEST DATA\nCOLUMNS:     NUMBERS\n";

/// The message of the FatalError that reading `text` ends with, or "" when none.
std::string read_error(const std::string& text) {
  // Reads to the end of the text with one record used over and over, since only the error matters
  // here. An empty result means that the file ended without an error, be it after a complete
  // record or inside one.
  std::istringstream in(text);
  AircraftFileReader reader(in, "FCRAFT.OKT");
  try {
    reader.read_headings();
    AircraftRecord r;
    while (read_aircraft_record(reader, r)) {
    }
  } catch (const FatalError& e) {
    return e.what();
  }
  return "";
}

// The first record's numbers run over three filled lines: 4 on the first, 10 on the next and 7 of
// the last, which makes 21. The two 99s after them are left out. Commas and blanks separate alike,
// and a real may lack digits before or after its point.
TEST(FlexibleAircraftFileReader, ReadsFreeFormRecordsOverSeveralLines) {
  std::istringstream in(std::string(kHeadings) +
                        "DUAL 100K   AND A LONG TAIL\n"
                        "4, 2, 2 0.95\n"
                        "\n"
                        "2 158.0 100000. 3.5 3.4 4 2 .5 .58 .66\n"
                        ".73 .79 .84 .88 .91 .94 0.96 99 99\n"
                        "LIGHT AC\n"
                        "2 1 1 0.95 1 80 12500 5.2 5.0 2 1 1 1 1 1 1 1 1 1 1 1\n");
  AircraftFileReader reader(in, "FCRAFT.OKT");
  reader.read_headings();
  AircraftRecord r;
  ASSERT_TRUE(read_aircraft_record(reader, r));
  EXPECT_EQ(r.name.view(), "DUAL 100K   ");
  EXPECT_EQ(r.main_gear_wheels, 4);
  EXPECT_EQ(r.alpha_row, 2);
  EXPECT_EQ(r.gear_wheel_multiplier, 2);
  EXPECT_FLOAT_EQ(r.main_gear_load_fraction, 0.95f);
  EXPECT_EQ(r.gear_class, 2);
  EXPECT_FLOAT_EQ(r.contact_area, 158.0f);
  EXPECT_FLOAT_EQ(r.gross_load, 100000.0f);
  EXPECT_FLOAT_EQ(r.pass_to_coverage, 3.5f);
  EXPECT_FLOAT_EQ(r.alternate_pass_to_coverage, 3.4f);
  EXPECT_EQ(r.nominal_surface_thickness, 4);
  EXPECT_EQ(r.minimum_base_category, 2);
  // Depth factors count from 0 in the record, but from 1 in the table that read_aircraft_file
  // fills.
  EXPECT_FLOAT_EQ(r.depth_factors[0], 0.5f);
  EXPECT_FLOAT_EQ(r.depth_factors[9], 0.96f);
  // The values after the 21st number are not read: the next line is the next name.
  ASSERT_TRUE(read_aircraft_record(reader, r));
  EXPECT_TRUE(r.name.equals("LIGHT AC"));
  EXPECT_FLOAT_EQ(r.gross_load, 12500.0f);
  EXPECT_FALSE(read_aircraft_record(reader, r));
}

// The second record has 8 of its 21 numbers. Meeting the end of the file there returns false as a
// normal end does, without an error.
TEST(FlexibleAircraftFileReader, RecordCutShortByTheEndOfTheFileIsNotARecord) {
  std::istringstream in(std::string(kHeadings) +
                        "SINGLE 30K\n2 1 1 0.95 1 142.5 30000 5.2 5.0 3 1 1 1 1 1 1 1 1 1 1 1\n"
                        "SINGLE 60K\n2 1 1 0.95 1 190 60000 5.0\n");
  AircraftFileReader reader(in, "FCRAFT.OKT");
  reader.read_headings();
  AircraftRecord r;
  EXPECT_TRUE(read_aircraft_record(reader, r));
  EXPECT_FALSE(read_aircraft_record(reader, r));
}

TEST(FlexibleAircraftFileReader, DamagedFileNamesFileLineAircraftFieldAndWhatWasExpected) {
  const std::string good_numbers = "2 1 1 0.95 1 142.5 30000 5.2 5.0 3 1 1 1 1 1 1 1 1 1 1 1\n";
  const std::string h = kHeadings;
  struct Case {
    std::string text;
    std::string message;
  } cases[] = {
      {"", "FCRAFT.OKT, line 1: expected a heading line, found the end of the file"},
      {"ONE HEADING\n", "FCRAFT.OKT, line 2: expected a heading line, found the end of the file"},
      {h + "A\n" + good_numbers + "B\n2.0 1 1",
       "FCRAFT.OKT, line 6: aircraft 2 (B), number of main-gear wheels: expected an integer of 1 "
       "or more, found \"2.0\""},
      {h + "A\n2 9 1",
       "FCRAFT.OKT, line 4: aircraft 1 (A), load-repetition row: expected an integer from 1 to 8, "
       "found \"9\""},
      {h + "A\n2 1 0",
       "FCRAFT.OKT, line 4: aircraft 1 (A), wheel-load multiplier: expected an integer of 1 or "
       "more, found \"0\""},
      {h + "A\n2 1 1 0.95 6",
       "FCRAFT.OKT, line 4: aircraft 1 (A), gear class: expected an integer from 1 to 5, found "
       "\"6\""},
      {h + "A\n2 1 1 0.95 1\n0 30000",
       "FCRAFT.OKT, line 5: aircraft 1 (A), tire contact area: expected a number above 0, found "
       "\"0\""},
      {h + "A\n2 1 1 0.95 1 142.5 -30000",
       "FCRAFT.OKT, line 4: aircraft 1 (A), gross load: expected a number above 0, found "
       "\"-30000\""},
      {h + "A\n2 1 1 0.95 1 142.5 30000 5.2 5.0 3.5",
       "FCRAFT.OKT, line 4: aircraft 1 (A), nominal surface thickness: expected an integer, "
       "found \"3.5\""},
      {h + "A\n2 1 1 0.95 1 142.5 30000 5.2 5.0 3 1 1 1 X",
       "FCRAFT.OKT, line 4: aircraft 1 (A), depth factor 3: expected a number, found \"X\""},
      // An overlong unreadable value is quoted by its start and its length only.
      {h + "A\n2 1 1 0.95 1 142.5 " + std::string(5000, '9') + "Q",
       "FCRAFT.OKT, line 4: aircraft 1 (A), gross load: expected a number above 0, found "
       "\"99999999999999999999999999999999\"... (5001 characters)"},
      // Control characters reach neither the terminal nor the name.
      {h + "DUAL\x1b[2J100K\n2 1 1 0.95 1 1\x1b[2J",
       "FCRAFT.OKT, line 4: aircraft 1 (DUAL [2J100K), tire contact area: expected a number "
       "above 0, found \"1\\x1B[2J\""},
  };
  // The whole text is printed on a failure, since the cases have no names.
  for (const Case& c : cases) EXPECT_EQ(read_error(c.text), c.message) << c.text;
}

/// A data file of `complete` records, the last one optionally followed by a record cut
/// short by the end of the file.
std::string file_of(int complete, bool cut_short_record) {
  // Record k carries a gross load of 1000 times k, so that a table entry can be traced back to its
  // record. Its 21 numbers are split 11 and 10 over two lines, the second holding the ten depth
  // factors.
  std::string text = kHeadings;
  for (int k = 1; k <= complete; ++k) {
    text += "AIRCRAFT " + std::to_string(k) + "\n";
    text += "2 1 1 0.95 1 142.5 " + std::to_string(1000 * k) + " 5.2 5.0 3 1\n";
    text += ".1 .2 .3 .4 .5 .6 .7 .8 .9 1\n";
  }
  if (cut_short_record) text += "SHORT\n2 1 1\n";
  return text;
}

// The list counts as cut only when a complete record follows the thirtieth: 30 records and a short
// one leave the flag false, while 31 set it. Records past the thirtieth do not raise the count.
TEST(ReadAircraftFile, FillsTheTableAndKeepsTheFirstThirty) {
  const struct {
    int complete;
    bool cut_short;
    int count;
    bool list_cut;
  } cases[] = {
      {3, true, 3, false}, {30, true, 30, false}, {31, false, 30, true}, {35, true, 30, true}};
  for (const auto& c : cases) {
    // A new state for each case keeps the count, the flag and the table of one case from showing
    // up in the next.
    auto s = std::make_unique<FlexibleDesignState>();
    std::istringstream in(file_of(c.complete, c.cut_short));
    read_aircraft_file(*s, in, "FCRAFT.OKT");
    EXPECT_EQ(s->run.aircraft_count, c.count) << c.complete;
    EXPECT_EQ(s->run.aircraft_list_cut, c.list_cut) << c.complete;
    // The last entry kept is the telling one: for 31 or 35 records it must still be aircraft 30
    // with a load of 30000, which shows that the surplus records did not overwrite it.
    const int k = c.count;
    EXPECT_TRUE(s->aircraft.aircraft_name(k).equals("AIRCRAFT " + std::to_string(k)));
    EXPECT_FLOAT_EQ(s->aircraft.gross_load(k), 1000.0f * static_cast<float>(k));
    EXPECT_FLOAT_EQ(s->aircraft.depth_factors(k)(1), 0.1f);
    EXPECT_FLOAT_EQ(s->aircraft.depth_factors(k)(10), 1.0f);
    EXPECT_FLOAT_EQ(s->aircraft.contact_area(k), 142.5f);
    EXPECT_EQ(s->aircraft.minimum_base_category(k), 1);
  }
}

TEST(ReadAircraftFile, FileWithoutACompleteRecordIsRefused) {
  auto s = std::make_unique<FlexibleDesignState>();
  std::istringstream in(file_of(0, true));
  try {
    read_aircraft_file(*s, in, "FCRAFT.OKT");
    ADD_FAILURE() << "no error";
  } catch (const FatalError& e) {
    EXPECT_STREQ(e.what(),
                 "FCRAFT.OKT, line 5: expected an aircraft record, found the end of the file");
  }
}

TEST(ReadAircraftFile, SampleDataIsReadable) {
  auto s = std::make_unique<FlexibleDesignState>();
  std::ifstream in(std::string(SAMPLE_DATA_DIR) + "/FCRAFT.OKT");
  // Tells a file that cannot be opened apart from one that cannot be read.
  ASSERT_TRUE(in.is_open());
  read_aircraft_file(*s, in, "FCRAFT.OKT");
  // Stops the test on a wrong count, before entry 7 is looked up.
  ASSERT_EQ(s->run.aircraft_count, 7);
  EXPECT_TRUE(s->aircraft.aircraft_name(7).equals("LIGHT AC"));
}

}  // namespace

}  // namespace ktz::flexible
