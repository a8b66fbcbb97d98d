#include "flexible/stabilized_section.h"

#include <algorithm>

#include "common/half_inch.h"

namespace ktz::flexible {

namespace {

constexpr StabilizationMaterial kMaterials[6] = {
    {"P-401,BITUMINOUS SURFACE", "1.2 TO 1.6", "1.7 TO 2.3"},
    {"P-215, COLD LAID BIT. BASE", "1.0 TO 1.2", "1.5 TO 1.7"},
    {"P-216, MIXED IN-PLACE BASE", "1.0 TO 1.2", "1.5 TO 1.7"},
    {"P-304, CEMENT TREATED BASE", "1.2 TO 1.6", "1.6 TO 2.3"},
    {"P-301, SOIL CEMENT BASE", "    N/A", "1.5 TO 2.0"},
    {"P-209, CRUSHED AGGREGATE BASE", "    1.0", "1.4 TO 2.0"},
};

/// The minimum total pavement is the one a subgrade of CBR 20 requires.
constexpr float kMinimumSectionCbr = 20.0f;
}  // namespace

const StabilizationMaterial& stabilization_material(int type) {
  return kMaterials[type >= 1 && type <= 6 ? type - 1 : 0];
}

float stabilized_thickness(float granular, float equivalency_factor) {
  // A factor so small that the layer would pass a million inches (any positive factor is
  // taken) is shown as an overflowing field all the same; holding the layer there keeps the
  // sums of the edge row finite.
  constexpr float kLargestLayer = 1.0e6f;
  return common::round_to_half_inch(std::min(granular / equivalency_factor, kLargestLayer));
}

CbrSolution minimum_stabilized_total(const AircraftTable& a, int k, float load,
                                     float equivalent_coverages) {
  return cbr_thickness(a, equivalent_coverages, a.alpha_row(k), kMinimumSectionCbr, k, load);
}

StabilizedSection stabilized_section(const StabilizationInputs& inputs, const LayerThicknesses& l,
                                     int subbase_count, const CbrSolution& minimum_total) {
  StabilizedSection section;
  section.base_material = &stabilization_material(inputs.base_type);
  if (subbase_count > 0) section.subbase_material = &stabilization_material(inputs.subbase_type);
  section.non_closures.note(minimum_total.closed, minimum_total.thickness);
  section.minimum_total_thickness = minimum_total.thickness;
  section.layers.base = stabilized_thickness(l.base_thickness, inputs.base_factor);
  for (int j = 1; j <= subbase_count && j <= kMaxSubbases; ++j) {
    section.layers.subbase(j) = stabilized_thickness(l.subbase_thickness(j), inputs.subbase_factor);
  }
  section.rows = stabilized_area_rows(l.surface_thickness, section.layers, subbase_count);
  return section;
}

}  // namespace ktz::flexible
