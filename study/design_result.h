#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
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

/// One traffic area of one design.
struct ResultRow {
  std::array<Cell, kColumns.size()> cells;
  void set(std::size_t index, Cell value) { cells.at(index) = std::move(value); }
  const Cell& get(std::string_view name) const { return cells.at(column(name)); }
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
