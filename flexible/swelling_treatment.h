#pragma once

namespace ktz::flexible {

/// Treatment 1 to 4 for a swell potential S (1 low, 2 medium, 3 high) and a potential for
/// moisture fluctuation M (1 low, 2 high): S + M - 1. A higher swell or a wetter subgrade
/// each call for the next, deeper treatment.
int swelling_treatment_number(int swell_potential, int moisture_potential);

}  // namespace ktz::flexible
