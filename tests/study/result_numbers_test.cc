// The numbers of a result row as the CSV and JSON write them: a value no report prints keeps
// six significant digits, exactly as printf rounds the float (half to even on its binary
// value), however the digits are formed.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "study/design_result.h"
#include "study/result_output.h"

namespace ktz::test {

namespace {

/// Six significant digits by printf, the trailing zeros and point dropped.
std::string printf_significant(float v) {
  const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(static_cast<double>(v)))));
  const int decimals = 5 - magnitude;
  char text[96];
  if (decimals >= 0) {
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(v));
  } else {
    const double scale = std::pow(10.0, -decimals);
    std::snprintf(text, sizeof text, "%.0f",
                  std::nearbyint(static_cast<double>(v) / scale) * scale);
  }
  std::string s = text;
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s;
}

}  // namespace

TEST(ResultNumbers, SixSignificantDigitsAsPrintfRoundsThem) {
  const std::size_t column = study::col("equivalent_coverages");
  // Ties of the sixth digit (12345.25, 123456.5), their neighbours, and floats of every
  // magnitude from 1e-7 to 1e12, both signs.
  std::vector<float> values = {12345.25f, 12345.75f, 123456.5f, 123457.5f, 0.5f,     2.5f,
                               1.0f,      999999.5f, 0.1f,      1e-5f,     99999.95f};
  for (int k = 0; k < 100; ++k) values.push_back(100000.5f + static_cast<float>(k));
  std::mt19937 rng(18);
  std::uniform_int_distribution<std::uint32_t> mantissa(0, 0x7FFFFF);
  std::uniform_int_distribution<std::uint32_t> exponent(127 - 24, 127 + 40);
  for (int i = 0; i < 200000; ++i) {
    const std::uint32_t sign = (i % 2 == 0) ? 0 : 0x80000000U;
    values.push_back(std::bit_cast<float>(sign | (exponent(rng) << 23) | mantissa(rng)));
  }
  for (const float v : values) {
    for (const float u : {v, std::nextafter(v, 0.0f), std::nextafter(v, 2 * v)}) {
      ASSERT_EQ(study::report_number(u, column), printf_significant(u)) << u;
    }
  }
}

TEST(ResultNumbers, ZeroKeepsItsSign) {
  const std::size_t column = study::col("equivalent_coverages");
  EXPECT_EQ(study::report_number(0.0f, column), "0");
  EXPECT_EQ(study::report_number(-0.0f, column), "-0");
}

}  // namespace ktz::test
