#pragma once

#include <string_view>

namespace ktz::flexible {

/// Treatment 1 to 4 for a swell potential S (1 low, 2 medium, 3 high) and a potential for
/// moisture fluctuation M (1 low, 2 high): S + M - 1. A higher swell or a wetter subgrade
/// each call for the next, deeper treatment.
int swelling_treatment_number(int swell_potential, int moisture_potential);

/// The advice on a swelling subgrade: the treatment, the depth it stabilizes with lime
/// and the texts that name the ratings.
struct SwellingAdvice {
  int swell_potential = 0;     ///< 1 low, 2 medium, 3 high
  int moisture_potential = 0;  ///< 1 low, 2 high
  int treatment = 0;           ///< 1 to 4
  /// Inches of subgrade treated with lime: 0 for treatment 1, which only compacts the soil
  /// wet of optimum; treatment 4 may instead bury or replace the soil to the same depth.
  int lime_depth = 0;
  std::string_view swell_text;          ///< "LOW", "MEDIUM", "HIGH"
  std::string_view percent_swell_text;  ///< the percent swell (ASTM D-1883) it stands for
  std::string_view moisture_text;       ///< "LOW", "HIGH"
};

/// The advice for a swell potential 1 to 3 and a moisture potential 1 to 2.
SwellingAdvice swelling_advice(int swell_potential, int moisture_potential);

}  // namespace ktz::flexible
