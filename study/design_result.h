#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "study/design_input.h"

namespace ktz::study {

/// The columns of a result row, in the order the CSV shows them. A row leaves empty what
/// its program or pavement type does not compute.
inline constexpr std::array<std::string_view, 47> kColumns = {
    "design",
    "program",
    "area",
    "controlling_aircraft",
    "design_load",
    "design_departures",
    "equivalent_coverages",
    "equivalent_departures",
    "design_k",
    "frost_penetration",
    "slab_thickness",
    "computed_slab_thickness",
    "steel_area",
    "slab_length",
    "joint_spacing",
    "dowel_diameter",
    "dowel_length",
    "dowel_spacing",
    "required_thickness",
    "partially_bonded_thickness",
    "partially_bonded_steel_area",
    "partially_bonded_slab_length",
    "unbonded_thickness",
    "unbonded_steel_area",
    "unbonded_slab_length",
    "flexible_overlay_thickness",
    "surface_thickness",
    "base_thickness",
    "computed_base_thickness",
    "subbase_1_thickness",
    "subbase_2_thickness",
    "subbase_3_thickness",
    "total_thickness",
    "compaction_category",
    "compaction_depth_1",
    "compaction_depth_2",
    "compaction_depth_3",
    "compaction_depth_4",
    "base_stabilized_thickness",
    "subbase_1_stabilized_thickness",
    "subbase_2_stabilized_thickness",
    "subbase_3_stabilized_thickness",
    "minimum_total_thickness",
    "swelling_treatment",
    "lime_depth",
    "non_closures",
    "lookup_failure",
};

/// Position of a column in kColumns, found while compiling: a name that is no column does
/// not compile.
consteval std::size_t col(std::string_view name) {
  for (std::size_t i = 0; i < kColumns.size(); ++i)
    if (kColumns[i] == name) return i;
  throw "no such column";
}

/// Position of a column named at run time (a study's layers); kColumns.size() for none.
std::size_t column(std::string_view name);

/// A cell: empty, a 32-bit real as the programs hold it, a count, or a text.
using Cell = std::variant<std::monostate, float, int, std::string>;

/// One traffic area of one design: the numbers as plain fields, the texts in one buffer, so
/// that a row costs a few allocations and its text is written straight from it.
class ResultRow {
 public:
  enum class Kind : unsigned char { kEmpty, kReal, kCount, kText };

  /// Sets a column to a real (float), a count (an integer) or a text.
  template <class T>
  void set(std::size_t index, const T& value) {
    Slot& slot = slots_.at(index);
    if constexpr (std::is_same_v<T, float>) {
      slot.kind = Kind::kReal;
      slot.real = value;
    } else if constexpr (std::is_integral_v<T>) {
      static_assert(!std::is_same_v<T, bool>, "a flag is written as a count, 0 or 1");
      slot.kind = Kind::kCount;
      slot.count = static_cast<int>(value);
    } else {
      const std::string_view text(value);
      slot.kind = Kind::kText;
      slot.text = {static_cast<std::uint32_t>(texts_.size()),
                   static_cast<std::uint32_t>(text.size())};
      texts_ += text;
    }
  }

  Kind kind(std::size_t index) const { return slots_.at(index).kind; }
  float real(std::size_t index) const { return slots_[index].real; }
  int count(std::size_t index) const { return slots_[index].count; }
  std::string_view text(std::size_t index) const {
    const Slot& slot = slots_[index];
    return std::string_view(texts_).substr(slot.text.at, slot.text.size);
  }
  /// The cell of a column named at run time.
  Cell get(std::string_view name) const { return cell(column(name)); }
  /// The cell of column `index`.
  Cell cell(std::size_t index) const;

 private:
  struct Span {
    std::uint32_t at = 0;
    std::uint32_t size = 0;
  };
  struct Slot {
    Kind kind = Kind::kEmpty;
    float real = 0;
    int count = 0;
    Span text;
  };
  std::array<Slot, kColumns.size()> slots_{};
  std::string texts_;
};

/// The rows of one design: CRITICAL, NONCRIT and EDGE.
struct DesignResult {
  std::vector<ResultRow> rows;
  int non_closures = 0;         ///< thickness solutions that did not close
  bool lookup_failure = false;  ///< the frost penetration lookup failed
};

/// The quantities a study may draw for a program (columns of the rows).
std::vector<std::string> plotted_layers(Program program);

}  // namespace ktz::study
