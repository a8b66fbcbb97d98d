#pragma once

#include <string_view>

#include "flexible/cbr_thickness.h"
#include "flexible/flexible_design_state.h"
#include "flexible/traffic_area_rows.h"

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

/// The stabilized design of the critical area.
struct StabilizedSection {
  /// Inches: the total a layer of CBR 20 needs under the controlling aircraft; 0 in the
  /// light-aircraft design.
  float minimum_total_thickness = 0;
  /// The design's base and subbases, each divided by its equivalency factor.
  StabilizedThicknesses layers;
  NonClosures non_closures;
};

/// The stabilized section of the state's design (its layers as split for the critical
/// area) with the equivalency factors of the last stabilization dialogue.
StabilizedSection stabilized_section(const FlexibleDesignState& s);

}  // namespace ktz::flexible
