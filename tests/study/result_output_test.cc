// The number a CSV cell of a real reads as, found without writing its text: the same double
// as reading the text ktz-study writes, for every rule of decimals the columns use.

#include "study/result_output.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace ktz::study {
namespace {

double read_back(float v, std::size_t column) {
  std::string text;
  append_cell(text, Cell{v}, column);
  double number = 0;
  std::from_chars(text.data(), text.data() + text.size(), number);
  return number;
}

// A column of each rule: 0, 1 and 2 decimals, 6 significant digits, a column of counts.
const std::vector<std::size_t> kRuleColumns = {col("design_load"), col("design_k"),
                                               col("frost_penetration"),
                                               col("equivalent_coverages"), col("non_closures")};

void expect_same(float v) {
  for (std::size_t c : kRuleColumns) {
    const double expected = read_back(v, c);
    const double got = csv_number(v, c);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(expected))
        << "value " << v << " column " << kColumns[c] << ": " << got << " for " << expected;
  }
}

// Ties of each rounding (half to even on the exact value), values that round to a negative
// zero, the smallest and largest reals, a value past 6 digits before the point, and those
// that are not finite.
TEST(CsvNumber, IsTheValueOfTheCellsText) {
  const float kMax = std::numeric_limits<float>::max();
  for (float v : {0.0f,
                  -0.0f,
                  0.5f,
                  1.5f,
                  2.5f,
                  -2.5f,
                  0.25f,
                  0.125f,
                  0.05f,
                  -0.04f,
                  -0.004f,
                  0.15f,
                  18.5f,
                  1.0e-9f,
                  1.2345678e-7f,
                  9.999995e-6f,
                  123456.7f,
                  999999.5f,
                  1234567.8f,
                  16777217.0f,
                  1.0e20f,
                  -3.0e38f,
                  kMax,
                  1.0e-45f,
                  std::numeric_limits<float>::infinity(),
                  -std::numeric_limits<float>::infinity(),
                  std::numeric_limits<float>::quiet_NaN()}) {
    expect_same(v);
  }
}

TEST(CsvNumber, IsTheValueOfTheTextForRandomReals) {
  std::mt19937 bits(412);
  std::uniform_real_distribution<float> spread(-4.0f, 6.0f);
  for (int i = 0; i < 20000; ++i) {
    // Any bit pattern, and values of the sizes designs give (with two decimals or fewer).
    const float any = std::bit_cast<float>(static_cast<std::uint32_t>(bits()));
    const float usual = std::pow(10.0f, spread(bits)) * (i % 2 == 0 ? 1.0f : -1.0f);
    const float hundredths = std::round(usual * 100.0f) / 100.0f + 0.005f;
    for (float v : {any, usual, hundredths}) expect_same(v);
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace ktz::study
