#include "flexible/light_aircraft_chart.h"

#include <cmath>

namespace ktz::flexible {

namespace {

constexpr int kCbrPoints = 5;
constexpr int kLoadPoints = 7;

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

/// The chart with its CBR axis and thicknesses as common logarithms, the form in which it
/// is interpolated.
struct LogChart {
  float cbr[kCbrPoints];
  float thickness[kCbrPoints][kLoadPoints];
};

const LogChart& log_chart() {
  static const LogChart chart = [] {
    LogChart c{};
    for (int m = 0; m < kCbrPoints; ++m) {
      c.cbr[m] = std::log10(kChartCbr[m]);
      for (int n = 0; n < kLoadPoints; ++n) c.thickness[m][n] = std::log10(kChartThickness[m][n]);
    }
    return c;
  }();
  return chart;
}

}  // namespace

LightChartReading light_aircraft_chart(float cbr, float load) {
  if (cbr > kHighestCbr) cbr = kHighestCbr;
  const LogChart& chart = log_chart();
  // A CBR of 0 or less has no logarithm: there is nothing to read from the chart.
  if (!(cbr > 0.0f)) return {};
  const float x = std::log10(cbr);

  // CBR interval m - 1 .. m; a CBR below the chart extrapolates along the first one.
  int m = 1;
  while (m < kCbrPoints - 1 && chart.cbr[m] < x) ++m;
  // Load interval n - 1 .. n; a load above the chart extrapolates along the first one.
  int n = 1;
  while (n < kLoadPoints && kChartLoad[n] > load) ++n;
  if (n == kLoadPoints) return {};

  const float along_cbr = (x - chart.cbr[m - 1]) / (chart.cbr[m] - chart.cbr[m - 1]);
  const auto at_column = [&](int column) {
    const float low = chart.thickness[m - 1][column];
    return low + (chart.thickness[m][column] - low) * along_cbr;
  };
  const float a = at_column(n - 1);
  const float b = at_column(n);
  const float along_load = (load - kChartLoad[n - 1]) / (kChartLoad[n] - kChartLoad[n - 1]);
  float total = std::pow(10.0f, a + (b - a) * along_load);
  if (total > kThickestSection) total = kThickestSection;
  return {true, total};
}

}  // namespace ktz::flexible
