#pragma once

namespace ktz::common {

/// The aircraft list of the selection screens: entries 1 to n run down three columns of
/// equal height; a short last row leaves out column 3, and column 2 as well when only one
/// entry is left over.
class AircraftListLayout {
 public:
  explicit AircraftListLayout(int n)
      : n_(n), rows_((n + 2) / 3), second_column_(n % 3 == 1 ? rows_ - 1 : rows_) {}

  int rows() const { return rows_; }

  /// The entry in `row` (1 to rows()) and `column` (1 to 3); 0 where the place is empty.
  int entry(int row, int column) const {
    const int third_column = n_ - rows_ - second_column_;
    switch (column) {
      case 1:
        return row;
      case 2:
        return row <= second_column_ ? rows_ + row : 0;
      default:
        return row <= third_column ? rows_ + second_column_ + row : 0;
    }
  }

 private:
  int n_;
  int rows_;
  int second_column_;
};

}  // namespace ktz::common
