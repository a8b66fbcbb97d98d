#pragma once

#include "common/report_output.h"
#include "rigid/rigid_design_state.h"

namespace ktz::rigid {

using namespace ktz::common;

/// Modulus of reaction (pci) on top of a base layer of `thickness` inches placed on a
/// foundation of modulus `k`; `base_type` 1 is crushed aggregate, any other value
/// uncrushed. Capped at 500 pci.
float k_on_top_of_base(float k, float thickness, int base_type);

/// Raises k in place by one base layer and writes the "<16 >  K AT SURF OF BASE" line to
/// each destination from first to last, unless first is the screen.
void raise_k_by_base(float& k, float thickness, int base_type, ReportOutput& out, int first,
                     int last);

/// The foundation step of a computation pass: raises design_k by the granular base (over
/// 0.05 in) and then by the stabilized base (over 1.0 in, as crushed base of twice its
/// thickness).
void raise_design_k_by_bases(RigidDesignState& s, ReportOutput& out, int first, int last);

}  // namespace ktz::rigid
