#pragma once

#include <string_view>

#include "common/report_output.h"
#include "flexible/flexible_design_state.h"

namespace ktz::flexible {

using namespace ktz::common;

/// A stabilized material with the allowable ranges of its equivalency factor as a base and
/// as a subbase.
struct StabilizationMaterial {
  std::string_view material;       ///< as shown and reported, within 45 columns
  std::string_view base_range;     ///< within 10 columns
  std::string_view subbase_range;  ///< within 10 columns
};

/// The material of a type entry 1 to 6; any other entry gives the first material.
const StabilizationMaterial& stabilization_material(int type);

/// Thickness of a stabilized layer replacing `granular` inches of granular material: the
/// granular thickness divided by the equivalency factor, to the nearest half inch.
float stabilized_thickness(float granular, float equivalency_factor);

/// Stabilized base and subbases for the output request (first, last). On the screen the
/// materials and factors are asked first; a report reuses those of the last dialogue. Then
/// the summary with the minimum total thickness (the thickness over CBR 20), the pause,
/// the stabilized thickness table and, for a report, the closing note. The printer copy
/// starts on a new page.
void stabilized_layers(FlexibleDesignState& s, ReportOutput& out, int first, int last);

/// "THICKNESSES FOR STABILIZATION": materials and minimum total thickness on each
/// destination, then the standard pause on the screen.
void stabilization_summary(const FlexibleDesignState& s, ReportOutput& out, int first, int last);

/// The note that points to the guidance on soil stabilization, on each destination.
void stabilization_note(ReportOutput& out, int first, int last);

}  // namespace ktz::flexible
