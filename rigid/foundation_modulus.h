#pragma once

#include <array>

#include "rigid/rigid_design_state.h"

namespace ktz::rigid {

/// Modulus of reaction (pci) on top of a base layer of `thickness` inches placed on a
/// foundation of modulus `k`; `base_type` 1 is crushed aggregate, any other value
/// uncrushed. Capped at 500 pci.
float k_on_top_of_base(float k, float thickness, int base_type);

/// The foundation modulus raised by the base layers, layer by layer.
struct BaseModulus {
  float k = 0;                     ///< pci, on top of every base layer
  int layer_count = 0;             ///< layers that raised the modulus, 0 to 2
  std::array<float, 2> layer_k{};  ///< pci, on top of each raising layer in turn
};

/// The foundation step of a computation pass: design_k raised by the granular base (over
/// 0.05 in) and then by the stabilized base (over 1.0 in, as crushed base of twice its
/// thickness).
BaseModulus k_on_top_of_bases(const DesignParameters& p);

}  // namespace ktz::rigid
