#include "flexible/swelling_treatment.h"

namespace ktz::flexible {

namespace {

/// Texts of the swell potential: its name and the percent swell (ASTM D-1883) it stands for.
struct SwellLevel {
  std::string_view name;
  std::string_view percent_swell;
};
constexpr SwellLevel kSwellLevels[3] = {
    {"LOW", "3 - 5"}, {"MEDIUM", "6 - 10"}, {"HIGH", "OVER 10"}};
constexpr std::string_view kMoistureLevels[2] = {"LOW", "HIGH"};

/// Inches of lime stabilization by treatment 1 to 4.
constexpr int kLimeDepth[4] = {0, 6, 12, 18};

}  // namespace

int swelling_treatment_number(int swell_potential, int moisture_potential) {
  return swell_potential + moisture_potential - 1;
}

SwellingAdvice swelling_advice(int swell_potential, int moisture_potential) {
  SwellingAdvice a;
  a.swell_potential = swell_potential;
  a.moisture_potential = moisture_potential;
  a.treatment = swelling_treatment_number(swell_potential, moisture_potential);
  a.lime_depth = a.treatment >= 1 && a.treatment <= 4 ? kLimeDepth[a.treatment - 1] : 0;
  if (swell_potential >= 1 && swell_potential <= 3) {
    a.swell_text = kSwellLevels[swell_potential - 1].name;
    a.percent_swell_text = kSwellLevels[swell_potential - 1].percent_swell;
  }
  if (moisture_potential >= 1 && moisture_potential <= 2) {
    a.moisture_text = kMoistureLevels[moisture_potential - 1];
  }
  return a;
}

}  // namespace ktz::flexible
