#pragma once

#include "flexible/aircraft_table.h"
#include "flexible/flexible_inputs.h"

namespace ktz::flexible {

/// The rule of every flexible input, once: the prompts re-ask by it and ktz-study refuses
/// a design file's value by it.

/// A whole answer from `low` to `high`, as a menu takes it.
struct WholeRange {
  int low;
  int high;
  constexpr bool holds(int v) const { return v >= low && v <= high; }
};

/// Frost codes of the subgrade and of a subbase of a frost group design. The subgrade's
/// menu has one more choice, which shows the table of soil frost groups.
inline constexpr WholeRange kFrostCodes{0, 4};
inline constexpr int kFrostGroupTableChoice = 5;
inline constexpr WholeRange kSubbaseCounts{0, kMaxSubbases};
/// The base-course menu: 1 crushed aggregate base (P-209), 2 aggregate base (P-208).
inline constexpr WholeRange kBaseCourseChoices{1, 2};
inline constexpr WholeRange kCompactionSubgradeTypes{kCohesionlessSubgrade, kCohesiveSubgrade};
inline constexpr WholeRange kSwellPotentials{1, 3};
inline constexpr WholeRange kMoisturePotentials{1, 2};

/// A subbase's frost code in a frost group design: -1 when frost is not considered for it.
constexpr bool subbase_frost_code_accepted(int code) {
  return code == code_number(FrostCode::kNotConsidered) || kFrostCodes.holds(code);
}
constexpr bool base_item_accepted(int item) {
  return item == kCrushedAggregateBaseItem || item == kAggregateBaseItem;
}
constexpr int base_item_of_choice(int choice) {
  return choice == 1 ? kCrushedAggregateBaseItem : kAggregateBaseItem;
}
/// A CBR of 0 or less has no thickness.
constexpr bool cbr_accepted(float cbr) {
  return cbr > 0.0f;
}
/// A factor of 0 or less gives no stabilized thickness.
constexpr bool equivalency_factor_accepted(float factor) {
  return factor > 0.0f;
}

/// Frost support index that replaces the CBR of a soil of frost group 1 to 4; 0 otherwise.
float frost_support_index(int frost_code);

}  // namespace ktz::flexible
