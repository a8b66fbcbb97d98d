// The reading of aircraft data files that both programs share: lists of numbers over
// lines, names, rules of range and kind, and how a refusal quotes the file.
#include "common/aircraft_file_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>

#include "common/fatal_error.h"

namespace ktz::test {

using namespace ktz::common;

namespace {

// Rules and values pair up by position: v[0] answers to "row", v[1] to "fraction" and v[2] to
// "factor", so a reordered rule needs the matching indexes changed in the tests below.
constexpr std::array<FieldRule, 3> kRules = {
    integer_in("row", 1, 8),
    real_above_up_to("fraction", 0, 1),
    any_real("factor"),
};

// The first list is 8, 1 and -2.5E1, spread over three lines with a blank one between. The comma
// after 8 ends that value and does not announce a missing one at the line break. Once three values
// are found the rest of the line, "7 ignored", is dropped, so the next list begins at "3 .5 0".
TEST(AircraftFileReader, ListsRunOverLinesAndTheNextListStartsOnTheNextLine) {
  std::istringstream in(
      "HEADING 1\nHEADING 2\r\n"
      "NAME\twith a tab and a long tail\r\n"
      "  8,\n"
      "\n"
      " 1 , -2.5E1 7 ignored\n"
      "3 .5 0\n"
      "SECOND\n");
  AircraftFileReader r(in, "DATA.OKT");
  r.read_headings();
  FixedText<12> name;
  ASSERT_TRUE(r.read_name(name));
  // The tab counts as one blank, and the name is cut at the twelfth character, which here is the
  // blank after "a".
  EXPECT_EQ(name.view(), "NAME with a ");
  std::array<FieldValue, 3> v{};
  ASSERT_TRUE(r.read_fields(kRules, v));
  EXPECT_EQ(v[0].integer, 8);
  // An integer field fills the real member too, so a caller may use either.
  EXPECT_EQ(v[0].real, 8.0f);
  EXPECT_EQ(v[1].real, 1.0f);
  EXPECT_EQ(v[2].real, -25.0f);
  ASSERT_TRUE(r.read_fields(kRules, v));
  EXPECT_EQ(v[0].integer, 3);
  EXPECT_EQ(v[1].real, 0.5f);
  ASSERT_TRUE(r.read_name(name));
  // The number counts the names read, not the lists: two lists were read under the first name.
  EXPECT_EQ(r.aircraft_number(), 2);
  EXPECT_TRUE(name.equals("SECOND"));
  EXPECT_FALSE(r.read_fields(kRules, v));  // the file ends inside the list
  EXPECT_FALSE(r.read_name(name));
}

TEST(AircraftFileReader, RefusalsNameTheLineTheAircraftTheFieldAndWhatWasExpected) {
  const std::string at = "DATA.OKT, line 4: aircraft 1 (A), ";
  const struct {
    const char* numbers;
    std::string message;
  } cases[] = {
      {"0", at + "row: expected an integer from 1 to 8, found \"0\""},
      {"9", at + "row: expected an integer from 1 to 8, found \"9\""},
      {"1.", at + "row: expected an integer from 1 to 8, found \"1.\""},
      {"1 0", at + "fraction: expected a number above 0 and at most 1, found \"0\""},
      {"1 1.0001", at + "fraction: expected a number above 0 and at most 1, found \"1.0001\""},
      {"1 1,,", at + "factor: expected a number, found a missing value"},
      {"1 1 \x1b[2J", at + "factor: expected a number, found \"\\x1B[2J\""},
  };
  for (const auto& c : cases) {
    std::istringstream in(std::string("H1\nH2\nA\n") + c.numbers + "\n");
    AircraftFileReader r(in, "DATA.OKT");
    r.read_headings();
    FixedText<12> name;
    std::array<FieldValue, 3> v{};
    ASSERT_TRUE(r.read_name(name));
    try {
      // Values are checked in the order of the rules and the first bad one ends the reading: "1 0"
      // passes as row and is refused as fraction. "1." is no integer despite its whole value, and
      // the two commas in "1 1,," enclose a missing value, which is an error here and not a
      // default.
      r.read_fields(kRules, v);
      // Without this line a case that raises no error would pass unnoticed.
      ADD_FAILURE() << "no error for " << c.numbers;
    } catch (const FatalError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

TEST(AircraftFileReader, QuotedTextIsCutAndShowsNoControlCharacter) {
  // A text of exactly the limit is quoted whole; two characters more give the cut form with the
  // full length, 34. A backslash in the file is doubled, so a literal \x1B cannot be mistaken for
  // an escaped control character.
  const std::string thirty_two(kQuotedLength, 'x');
  const struct {
    std::string text;
    std::string quoted;
  } cases[] = {
      {"12O.5", "\"12O.5\""},
      {thirty_two, "\"" + thirty_two + "\""},
      {thirty_two + "yz", "\"" + thirty_two + "\"... (34 characters)"},
      {"a\x1b[2Jb\x7f\t", "\"a\\x1B[2Jb\\x7F\\x09\""},
      {"\\x1B \xc3\xa9", "\"\\\\x1B \\xC3\\xA9\""},
  };
  for (const auto& c : cases) EXPECT_EQ(quote_file_text(c.text), c.quoted);

  // A 50 MB value gives a message of a few dozen characters.
  std::string escapes;
  // The limit counts characters of the file, not of the message: 32 of them are shown, each as a
  // four-character escape.
  for (std::size_t i = 0; i < kQuotedLength; ++i) escapes += "\\x1B";
  EXPECT_EQ(quote_file_text(std::string(50'000'000, '\x1b')),
            "\"" + escapes + "\"... (50000000 characters)");
}

}  // namespace

}  // namespace ktz::test
