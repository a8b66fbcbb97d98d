#include "flexible/light_aircraft_chart.h"

#include <cmath>
#include <cstddef>

#include "common/log_chart.h"

namespace ktz::flexible {

namespace {

using common::LogChart;

constexpr std::size_t kCbrPoints = 5;
constexpr std::size_t kLoadPoints = 7;

/// CBR of the supporting layer, ascending. The last point lies just above 20 so that a
/// CBR of 20 falls inside the chart.
constexpr float kChartCbr[kCbrPoints] = {3.5f, 6.0f, 9.0f, 14.0f, 20.1f};
/// Aircraft load, pounds, descending.
constexpr float kChartLoad[kLoadPoints] = {30000.0f, 24000.0f, 20000.0f, 16000.0f,
                                           12000.0f, 8000.0f,  4000.0f};
/// Total thickness, inches, by CBR row and load column.
constexpr float kChartThickness[kCbrPoints][kLoadPoints] = {
    {23.0f, 19.0f, 17.0f, 16.0f, 14.5f, 14.0f, 13.0f},
    {15.5f, 14.0f, 13.0f, 12.0f, 11.0f, 10.4f, 9.6f},
    {12.2f, 11.0f, 10.1f, 9.2f, 8.2f, 7.8f, 7.1f},
    {9.6f, 8.2f, 7.3f, 6.6f, 5.8f, 5.2f, 5.0f},
    {7.8f, 6.7f, 5.8f, 5.0f, 5.0f, 5.0f, 5.0f},
};

constexpr float kHighestCbr = 20.0f;
constexpr float kThickestSection = 25.0f;  ///< inches; the chart is not read beyond it

/// The chart on the logarithms of CBR and thickness.
const LogChart<kCbrPoints, kLoadPoints>& log_chart() {
  static const LogChart<kCbrPoints, kLoadPoints> chart = [] {
    LogChart<kCbrPoints, kLoadPoints> c{};
    for (std::size_t m = 0; m < kCbrPoints; ++m) {
      c.log_rows[m] = std::log10(kChartCbr[m]);
      for (std::size_t n = 0; n < kLoadPoints; ++n) {
        c.log_values[m][n] = std::log10(kChartThickness[m][n]);
      }
    }
    for (std::size_t n = 0; n < kLoadPoints; ++n) c.columns[n] = kChartLoad[n];
    return c;
  }();
  return chart;
}

}  // namespace

LightChartReading light_aircraft_chart(float cbr, float load) {
  if (cbr > kHighestCbr) cbr = kHighestCbr;
  const auto& chart = log_chart();
  // A CBR of 0 or less has no logarithm: there is nothing to read from the chart.
  if (!(cbr > 0.0f)) return {};
  const float x = std::log10(cbr);

  // CBR interval m - 1 .. m; a CBR below the chart extrapolates along the first one.
  std::size_t m = 1;
  while (m < kCbrPoints - 1 && chart.log_rows[m] < x) ++m;
  // Load interval n - 1 .. n; a load above the chart extrapolates along the first one.
  std::size_t n = 1;
  while (n < kLoadPoints && kChartLoad[n] > load) ++n;
  if (n == kLoadPoints) return {};

  float total = chart.read(m, n, x, load);
  if (total > kThickestSection) total = kThickestSection;
  return {true, total};
}

}  // namespace ktz::flexible
