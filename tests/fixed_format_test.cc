#include "common/fixed_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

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

// The writer forms the digits of the fields in integers, with the C library's "%#.*f" the
// rule it must reproduce: float bit patterns spread over the whole range (every exponent,
// subnormals, both signs) and the ties of each decimal count, in a field wide enough to hold
// the text, for every d the layouts use and beyond.
TEST(FixedFormat, AgreesWithTheCLibraryOverTheFloatRange) {
  const auto reference = [](float value, int d) {
    char text[96];
    const int len = std::snprintf(text, sizeof text, "%#.*f", d, static_cast<double>(value));
    return std::string(static_cast<std::size_t>(60 - len), ' ') + text;
  };
  std::vector<float> values;
  for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 65521) {
    const auto f = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    if (std::isfinite(f) && std::fabs(f) < 1e12f) values.push_back(f);
  }
  for (int k = 0; k < 2000; ++k) {  // exact ties: k/2, k/8, k/32, k/128 and their negatives
    for (float scale : {0.5f, 0.125f, 0.03125f, 0.0078125f}) {
      values.push_back(static_cast<float>(k) * scale);
      values.push_back(-static_cast<float>(k) * scale);
    }
  }
  values.push_back(-0.0f);
  values.push_back(std::numeric_limits<float>::denorm_min());
  for (float value : values) {
    for (int d = 0; d <= 12; ++d) {
      ASSERT_EQ(fixed_field(value, 60, d), reference(value, d))
          << std::bit_cast<std::uint32_t>(value) << " in F60." << d;
    }
  }
}

TEST(IntegerFormat, WritesTheWholeInt64Range) {
  EXPECT_EQ(integer_field(std::numeric_limits<std::int64_t>::min(), 20), "-9223372036854775808");
  EXPECT_EQ(integer_field(std::numeric_limits<std::int64_t>::max(), 20), " 9223372036854775807");
  EXPECT_EQ(integer_field(0, 3), "  0");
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
