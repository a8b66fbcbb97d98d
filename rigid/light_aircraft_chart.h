#pragma once

#include "rigid/rigid_design_state.h"

namespace ktz::rigid {

/// Heaviest light aircraft the fixed-thickness rule covers, pounds.
inline constexpr float kMaxLightLoad = 30000.0f;

/// Concrete thickness (in) for a light aircraft of `load` pounds: 5.0 up to 12500 lb,
/// 6.0 above.
float light_slab_thickness_for(float load);

/// Whether the 4-inch minimum subbase applies: always on the fine-grained soils (13 to 16);
/// above 12500 lb up to 30000 lb also on frost-susceptible or poorly drained granular soils
/// (8, 10 to 12).
bool light_subbase_required(int soil_condition, float load);

/// Classification, drainage and frost texts of soil condition 1 to 16.
LightSoilTexts light_soil_texts_for(int soil_condition);

}  // namespace ktz::rigid
