#pragma once

#include <string_view>

#include "flexible/cbr_thickness.h"
#include "flexible/flexible_inputs.h"
#include "flexible/traffic_area_rows.h"

namespace ktz::flexible {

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
  /// The materials of the types entered; no subbase material without subbases.
  const StabilizationMaterial* base_material = nullptr;
  const StabilizationMaterial* subbase_material = nullptr;
  /// Inches: the total a layer of CBR 20 needs under the controlling aircraft; 0 in the
  /// light-aircraft design.
  float minimum_total_thickness = 0;
  /// The design's base and subbases, each divided by its equivalency factor.
  StabilizedThicknesses layers;
  /// The table's rows: the surface with the stabilized base and subbases as the critical area.
  TrafficAreaRows rows;
  common::NonClosures non_closures;
};

/// The stabilized section of a design split into `layers` with `subbase_count` subbases,
/// for the materials and factors of `inputs`; `minimum_total` is the thickness over CBR 20
/// (0 in the light-aircraft design, with no iteration).
StabilizedSection stabilized_section(const StabilizationInputs& inputs,
                                     const LayerThicknesses& layers, int subbase_count,
                                     const CbrSolution& minimum_total);

/// The thickness over CBR 20 that a stabilized section keeps at least: the section the
/// controlling aircraft `k` at `load` pounds and `equivalent_coverages` needs there.
CbrSolution minimum_stabilized_total(const AircraftTable& a, int k, float load,
                                     float equivalent_coverages);

}  // namespace ktz::flexible
