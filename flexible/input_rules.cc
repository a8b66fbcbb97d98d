/*
 * Gives the strength that stands in for the CBR of each frost group; groups 3 and 4 share 3.5.
 */
#include "flexible/input_rules.h"

namespace ktz::flexible {

float frost_support_index(int frost_code) {
  switch (frost_code) {
    case 1:
      return 9.0f;
    case 2:
      return 6.5f;
    case 3:
    case 4:
      return 3.5f;
    default:
      return 0.0f;
  }
}

}  // namespace ktz::flexible
