#include "rigid/light_aircraft_chart.h"

namespace ktz::rigid {

using namespace ktz::common;

namespace {

/// Up to this load a 5-inch slab suffices, above it a 6-inch slab.
constexpr float kLightLoadLimit = 12500.0f;

}  // namespace

float light_slab_thickness_for(float load) {
  return load <= kLightLoadLimit ? 5.0f : 6.0f;
}

bool light_subbase_required(int soil_condition, float load) {
  const bool heavy = load > kLightLoadLimit && load <= kMaxLightLoad;
  if (soil_condition >= 13) return true;
  return heavy && (soil_condition == 8 || (soil_condition >= 10 && soil_condition <= 16));
}

LightSoilTexts light_soil_texts_for(int soil_condition) {
  const int n = soil_condition;
  LightSoilTexts texts;
  if (n <= 4) {
    texts.soil_class_text = "         GW";
  } else if (n <= 8) {
    texts.soil_class_text = "         GP";
  } else if (n <= 12) {
    texts.soil_class_text = " GM, GC, SW";
  } else {
    texts.soil_class_text = "CH,MH,OH,OL";
  }
  texts.frost_text = n % 2 == 0 ? "YES" : " NO";
  // Within each classification the first two numbers are the well-drained soils.
  texts.drainage_text = (n - 1) % 4 < 2 ? "GOOD" : "POOR";
  return texts;
}

}  // namespace ktz::rigid
