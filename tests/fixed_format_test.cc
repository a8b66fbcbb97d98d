/*
 * Checks the fixed-width number fields against tables of reference output and the record that
 * joins such fields into a line. Table rows are read as text and converted, and the field produced
 * must match the expected one character for character, blanks included.
 */
#include "common/fixed_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "common/record.h"
#include "tests/support/golden_table.h"

namespace ktz::test {

using namespace ktz::common;

namespace {

// Builds the float from its bit pattern in hexadecimal, so the tested value is exact and owes
// nothing to the rounding of a decimal reading.
float float_from_bits(const std::string& hex) {
  std::uint32_t bits = static_cast<std::uint32_t>(std::stoul(hex, nullptr, 16));
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

TEST(FixedFormat, MatchesEveryRowOfTheReferenceTable) {
  auto rows = read_golden_table("fixed-point.tsv");
  // Guards against an empty or shortened table, with which the loop would pass having compared
  // little or nothing.
  ASSERT_GT(rows.size(), 3000u);
  for (const auto& row : rows) {
    ASSERT_EQ(row.size(), 5u);
    float value = float_from_bits(row[0]);
    int w = std::stoi(row[2]);
    int d = std::stoi(row[3]);
    // Column 1 serves the failure message; the value itself comes from the bits in column 0.
    EXPECT_EQ(fixed_field(value, w, d), unquote(row[4])) << row[1] << " in F" << w << "." << d;
  }
}

TEST(FixedFormat, NonFiniteValuesNeverPrintAsNumbers) {
  EXPECT_EQ(fixed_field(std::numeric_limits<float>::quiet_NaN(), 6, 2), "******");
  EXPECT_EQ(fixed_field(std::numeric_limits<float>::infinity(), 4, 1), "****");
}

TEST(IntegerFormat, MatchesEveryRowOfTheReferenceTable) {
  auto rows = read_golden_table("integer.tsv");
  ASSERT_GT(rows.size(), 40u);
  for (const auto& row : rows) {
    ASSERT_EQ(row.size(), 3u);
    EXPECT_EQ(integer_field(std::stoll(row[0]), std::stoi(row[1])), unquote(row[2]))
        << row[0] << " in I" << row[1];
  }
}

TEST(Record, BuildsFieldsLeftToRight) {
  Record r;
  // Fields are right-aligned and text too long for its field keeps its start: "B-2" in 5 gives two
  // leading blanks, "TOOLONG" in 4 gives "TOOL". With no decimals the point still prints, as in
  // "1250.".
  r.blanks(2).text("FOR ").field("B-2", 5).fixed(1250.0f, 8, 0).integer(3, 2).field("TOOLONG", 4);
  EXPECT_EQ(r.view(), "  FOR   B-2   1250. 3TOOL");
}

TEST(Record, IsCutAtItsCapacityInsteadOfOverflowing) {
  Record r;
  // Three places remain for a field of eight, so the cut falls inside the field and the later text
  // adds nothing.
  r.repeat('x', Record::kCapacity - 3).fixed(1.5f, 8, 2).text("tail");
  EXPECT_EQ(r.view().size(), static_cast<std::size_t>(Record::kCapacity));
}

}  // namespace

}  // namespace ktz::test
