/*
 * Turns the layout for n entries into one line of text, row by row, and compares it with a table
 * of expected layouts from an empty list to thirty entries.
 */
#include "common/aircraft_list.h"

#include <gtest/gtest.h>

#include <string>

namespace ktz::test {

using namespace ktz::common;

namespace {

/// The list rows of n entries, entries blank-separated and rows '/'-separated.
std::string rows_of(int n) {
  const AircraftListLayout list(n);
  std::string text;
  for (int r = 1; r <= list.rows(); ++r) {
    if (r > 1) text += " / ";
    for (int col = 1; col <= 3; ++col) {
      const int k = list.entry(r, col);
      // Entry 0 marks an empty place. It is skipped before the separator is added, so a short row
      // ends without a trailing blank.
      if (k == 0) continue;
      if (col > 1) text += ' ';
      text += std::to_string(k);
    }
  }
  return text;
}

// Entries left over after dividing by three lengthen the leftmost columns: 7 gives columns of 3, 2
// and 2, and 11 gives 4, 4 and 3.
TEST(AircraftListLayout, RunsDownThreeColumnsWithAShortLastRow) {
  const struct {
    int n;
    const char* rows;
  } cases[] = {
      {0, ""},
      {1, "1"},
      {2, "1 2"},
      {3, "1 2 3"},
      {4, "1 3 4 / 2"},
      {5, "1 3 5 / 2 4"},
      {6, "1 3 5 / 2 4 6"},
      {7, "1 4 6 / 2 5 7 / 3"},
      {11, "1 5 9 / 2 6 10 / 3 7 11 / 4 8"},
      {30,
       "1 11 21 / 2 12 22 / 3 13 23 / 4 14 24 / 5 15 25 / 6 16 26 / 7 17 27 / 8 18 28 / "
       "9 19 29 / 10 20 30"},
  };
  for (const auto& t : cases) EXPECT_EQ(rows_of(t.n), t.rows) << t.n;
}

}  // namespace

}  // namespace ktz::test
