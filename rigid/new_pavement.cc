/*
 * Derives the critical, noncritical and edge rows of a new pavement from one critical-area
 * thickness. Each area's thickness is scaled, passed to size_reported_slab for its steel and slab
 * length, then rounded and raised to the minimum for the report. The critical row must be filled
 * first, because the edge row takes its slab length from it.
 */
#include "rigid/new_pavement.h"

#include <cstddef>

#include "common/half_inch.h"
#include "rigid/slab_thickness.h"

namespace ktz::rigid {

using namespace ktz::common;

NewPavementRows new_pavement_rows(float design_thickness, float steel_area_input,
                                  float slab_length_input, float working_stress) {
  const float critical = design_thickness;
  const std::array<float, 3> thickness = {critical, kNoncriticalAreaFactor * critical,
                                          kEdgeAreaFactor * critical};
  NewPavementRows rows;
  for (std::size_t a = 0; a < rows.size(); ++a) {
    NewPavementRow& row = rows[a];
    row.area_name = kTrafficAreaNames[a];
    // The edge slabs keep the joint spacing of the critical area; only their steel is sized.
    const ReinforcementPair given = a == 2 ? ReinforcementPair{0.0f, rows[0].slab_length}
                                           : ReinforcementPair{steel_area_input, slab_length_input};
    // Steel is sized for the unrounded thickness. With both steel inputs 0, rows[0].slab_length is
    // 0 too, so the edge slab also stays plain concrete.
    const ReinforcementPair sized = size_reported_slab(thickness[a], given, working_stress);
    row.steel_area = sized.steel_area;
    row.slab_length = sized.slab_length;
    row.unrounded_thickness = thickness[a];
    row.rounded_thickness = round_to_half_inch(thickness[a]);
    row.reported_thickness = row.rounded_thickness < kMinimumSlabThickness ? kMinimumSlabThickness
                                                                           : row.rounded_thickness;
    row.dowels = dowel_and_joint_table(row.rounded_thickness, false);
  }
  return rows;
}

}  // namespace ktz::rigid
