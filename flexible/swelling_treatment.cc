/*
 * Adds two ratings into one treatment number: 2 and 2 give 3.
 */
#include "flexible/swelling_treatment.h"

namespace ktz::flexible {

int swelling_treatment_number(int swell_potential, int moisture_potential) {
  return swell_potential + moisture_potential - 1;
}

}  // namespace ktz::flexible
