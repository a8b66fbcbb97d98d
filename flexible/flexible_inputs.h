#pragma once

#include <optional>

#include "common/indexed_table.h"
#include "flexible/aircraft_table.h"

namespace ktz::flexible {

/// Frost code of the subgrade or of a subbase. A frost group designs on the reduced
/// strength of its soil, the frost support index, in place of the CBR.
enum class FrostCode : int {
  kNotConsidered = -1,
  kDepthComputed = 0,  ///< the depth of frost penetration is computed, the CBR used
  kGroup1 = 1,         ///< FG-1 to FG-4
  kGroup2 = 2,
  kGroup3 = 3,
  kGroup4 = 4,
};
constexpr int code_number(FrostCode code) {
  return static_cast<int>(code);
}
constexpr bool is_frost_group(FrostCode code) {
  return code_number(code) >= 1;
}

/// The base-course material by its item number, as the review menu and the report show it.
/// The aggregate base (P-208) is weaker than the crushed one: a section on it takes one
/// more inch of surface.
enum class BaseCourse : int { kCrushedAggregate = 209, kAggregate = 208 };
inline constexpr int kCrushedAggregateBaseItem = 209;
inline constexpr int kAggregateBaseItem = 208;

/// The subgrade type of the compaction requirements.
enum class CompactionSubgrade : int { kNotAsked = 0, kCohesionless = 1, kCohesive = 2 };
inline constexpr int kCohesionlessSubgrade = 1;
inline constexpr int kCohesiveSubgrade = 2;

/// The ratings of the swelling-subgrade advice.
enum class SwellPotential : int { kLow = 1, kMedium = 2, kHigh = 3 };
enum class MoisturePotential : int { kLow = 1, kHigh = 2 };

/// The aircraft the engineer selected, indexed by mix entry i.
struct MixInputs {
  int count = 0;
  common::IndexedTable<int, kMaxMixEntries> aircraft;             ///< file position k of entry i
  common::IndexedTable<float, kMaxMixEntries> design_load;        ///< pounds
  common::IndexedTable<float, kMaxMixEntries> annual_departures;  ///< above 0
};

/// The stabilized layers as their dialogue takes them: any whole type (one outside 1 to 6
/// stands for the first material), a factor above 0 for the base and, on subbases, one for
/// every subbase.
struct StabilizationInputs {
  int base_type = 0;
  float base_factor = 0;
  int subbase_type = 0;  ///< with subbases only
  float subbase_factor = 0;
  /// The type entered last: a report repeats the section only when it is not 0.
  int last_type = 0;
};

struct SwellingInputs {
  SwellPotential swell = SwellPotential::kLow;
  MoisturePotential moisture = MoisturePotential::kLow;
};

/// Everything the dialogues and the review menu gather for one flexible design, the
/// optional sections of the end-of-run menu included.
struct FlexibleInputs {
  MixInputs mix;
  FrostCode subgrade_frost_code = FrostCode::kNotConsidered;
  float subgrade_cbr = 0;  ///< the CBR, or the frost support index of a frost group
  /// The frost inputs have been entered (the depth of frost penetration is then looked up).
  bool frost_entered = false;
  float degree_days = 0;  ///< freezing index, degree days
  float dry_density = 0;  ///< subgrade dry density, pcf
  int subbase_count = 0;  ///< 0 to 3; subbase 1 lies on the subgrade
  common::IndexedTable<FrostCode, kMaxSubbases> subbase_frost_code;
  common::IndexedTable<float, kMaxSubbases> subbase_cbr;  ///< CBR, or frost support index
  BaseCourse base_course = BaseCourse::kCrushedAggregate;
  std::optional<StabilizationInputs> stabilization;
  CompactionSubgrade compaction = CompactionSubgrade::kNotAsked;
  std::optional<SwellingInputs> swelling;
};

}  // namespace ktz::flexible
