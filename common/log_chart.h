#pragma once

#include <cmath>
#include <cstddef>

namespace ktz::common {

/// A design chart tabulated on a logarithmic row axis and a linear column axis, whose
/// charted values are read on their logarithms: the frost penetration by degree days and
/// dry density, the light-aircraft thickness by CBR and load. `log_rows` and `log_values`
/// hold common logarithms, prepared once by the chart's owner, so that an input equal to
/// an axis point compares equal to it.
template <std::size_t Rows, std::size_t Columns>
struct LogChart {
  float log_rows[Rows];
  float columns[Columns];
  float log_values[Rows][Columns];

  /// The charted value at `log_row` (the logarithm of the row quantity) and `column`,
  /// interpolated linearly in the cell whose far corner is (`row`, `col`), 1-based upper
  /// points of the two intervals: first along the rows in both columns, then along the
  /// columns, then raised from its logarithm. Outside the cell the lines extend.
  float read(std::size_t row, std::size_t col, float log_row, float column) const {
    const float along_rows = (log_row - log_rows[row - 1]) / (log_rows[row] - log_rows[row - 1]);
    const auto at_column = [&](std::size_t c) {
      const float low = log_values[row - 1][c];
      return low + (log_values[row][c] - low) * along_rows;
    };
    const float a = at_column(col - 1);
    const float b = at_column(col);
    const float along_columns = (column - columns[col - 1]) / (columns[col] - columns[col - 1]);
    return std::pow(10.0f, a + (b - a) * along_columns);
  }
};

}  // namespace ktz::common
