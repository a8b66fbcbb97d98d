#include "flexible/stabilized_section.h"

#include <algorithm>

#include "common/half_inch.h"

namespace ktz::flexible {

using namespace ktz::common;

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
  return round_to_half_inch(std::min(granular / equivalency_factor, kLargestLayer));
}

StabilizedSection stabilized_section(const FlexibleDesignState& s) {
  const LayerThicknesses& l = s.layers;
  const StabilizationData& d = s.stabilization;
  StabilizedSection section;
  // The light-aircraft design has no minimum total thickness of its own.
  if (s.mix.light_aircraft_mode == 0) {
    const TrafficConversion& t = s.traffic;
    const int kc = t.controlling_aircraft;
    const CbrSolution minimum =
        cbr_thickness(s, t.equivalent_coverages, s.aircraft.alpha_row(kc), kMinimumSectionCbr, kc,
                      t.mix_design_load(t.controlling_entry));
    section.non_closures.note(minimum.closed, minimum.thickness);
    section.minimum_total_thickness = minimum.thickness;
  }
  section.layers.base = stabilized_thickness(l.base_thickness, d.base_equivalency_factor);
  for (int j = 1; j <= s.params.subbase_count && j <= kMaxSubbases; ++j) {
    section.layers.subbase(j) =
        stabilized_thickness(l.subbase_thickness(j), d.subbase_equivalency_factor);
  }
  return section;
}

}  // namespace ktz::flexible
