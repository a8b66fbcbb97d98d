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

/// How a column's reals are written: with the decimals of the report field that prints
/// the value (its Fw.d), trailing zeros and a trailing point dropped; kSignificant for a
/// value no report prints (6 significant digits); kNotReal for texts and counts.
inline constexpr int kSignificant = -1;
inline constexpr int kNotReal = -2;

struct ColumnSpec {
  std::string_view name;
  int decimals;
};

/// The columns of a result row, in the order the CSV shows them, with the decimals of the
/// report field each is printed in (the rigid report's tables, the flexible thickness table,
/// the traffic tables, the frost and compaction lines). A row leaves empty what its program
/// or pavement type does not compute.
inline constexpr std::array<ColumnSpec, 49> kColumnSpecs = {{
    {"design", kNotReal},
    {"program", kNotReal},
    {"area", kNotReal},
    {"controlling_aircraft", kNotReal},
    {"design_load", 0},
    {"design_departures", 0},
    {"equivalent_coverages", kSignificant},
    {"equivalent_departures", 0},
    {"design_k", 1},
    {"frost_penetration", 2},
    {"slab_thickness", 1},
    {"computed_slab_thickness", 1},
    {"unrounded_slab_thickness", kSignificant},
    {"steel_area", 2},
    {"slab_length", 0},
    {"joint_spacing", kNotReal},
    {"dowel_diameter", 2},
    {"dowel_length", 1},
    {"dowel_spacing", 1},
    {"required_thickness", 2},
    {"partially_bonded_thickness", 2},
    {"partially_bonded_steel_area", 2},
    {"partially_bonded_slab_length", 2},
    {"unbonded_thickness", 2},
    {"unbonded_steel_area", 2},
    {"unbonded_slab_length", 2},
    {"flexible_overlay_thickness", 2},
    {"surface_thickness", 1},
    {"base_thickness", 1},
    {"computed_base_thickness", 1},
    {"subbase_1_thickness", 1},
    {"subbase_2_thickness", 1},
    {"subbase_3_thickness", 1},
    {"total_thickness", 1},
    {"unrounded_total_thickness", kSignificant},
    {"compaction_category", kNotReal},
    {"compaction_depth_1", 1},
    {"compaction_depth_2", 1},
    {"compaction_depth_3", 1},
    {"compaction_depth_4", 1},
    {"base_stabilized_thickness", 1},
    {"subbase_1_stabilized_thickness", 1},
    {"subbase_2_stabilized_thickness", 1},
    {"subbase_3_stabilized_thickness", 1},
    {"minimum_total_thickness", 1},
    {"swelling_treatment", kNotReal},
    {"lime_depth", kNotReal},
    {"non_closures", kNotReal},
    {"lookup_failure", kNotReal},
}};

/// The column names alone.
inline constexpr std::array<std::string_view, kColumnSpecs.size()> kColumns = [] {
  std::array<std::string_view, kColumnSpecs.size()> names{};
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = kColumnSpecs[i].name;
  return names;
}();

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
