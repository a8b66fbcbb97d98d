#include "rigid/foundation_modulus.h"

#include <cmath>
#include <cstddef>

namespace ktz::rigid {

using namespace ktz::common;

namespace {

/// Modulus of reaction held at the top of any base (pci).
constexpr float kMaximumK = 500.0f;
/// Least foundation modulus the rule works from (pci); keeps the logarithm defined.
constexpr float kLeastK = 0.001f;
/// Below this subgrade modulus (pci) the weak-subgrade rule applies.
constexpr float kWeakSubgradeK = 50.0f;
/// Base thickness (in) at which the strong-subgrade rule is tabulated.
constexpr float kReferenceBase = 10.0f;
/// Gain of modulus per inch of base beyond the reference thickness (pci per inch).
constexpr float kGainPerInchBeyondReference = 10.0f;
/// Thinner layers (in) than these do not raise the foundation modulus.
constexpr float kLeastGranularBase = 0.05f;
constexpr float kLeastStabilizedBase = 1.0f;

}  // namespace

float k_on_top_of_base(float k, float thickness, int base_type) {
  if (!(k >= kLeastK)) k = kLeastK;
  const bool crushed = base_type == 1;
  const float log_k = std::log10(k);
  if (k < kWeakSubgradeK) {
    // A weak subgrade's logarithm is drawn toward a limiting value, the more the thicker
    // the base: log10 720 on crushed, log10 500 on uncrushed aggregate.
    const float limit = crushed ? 2.85733f : 2.69897f;
    const float decay = crushed ? 0.013f : 0.01466f;
    const float raised_log = limit + (log_k - limit) * std::pow(10.0f, -decay * thickness);
    k = std::pow(10.0f, raised_log);
  } else {
    // Modulus on 10 in of base; a thinner base lies on the straight line from the
    // subgrade value, a thicker one gains 10 pci per inch.
    const float k10 = crushed ? 332.0f * log_k - 469.0f : 315.0f * log_k - 455.0f;
    if (thickness < kReferenceBase) {
      k = k10 + (thickness - kReferenceBase) * (k10 - k) / kReferenceBase;
    } else {
      k = k10 + kGainPerInchBeyondReference * (thickness - kReferenceBase);
    }
  }
  if (k > kMaximumK) k = kMaximumK;
  return k;
}

BaseModulus k_on_top_of_bases(const DesignParameters& p) {
  BaseModulus m;
  m.k = p.design_k;
  auto raise = [&m](float thickness, int base_type) {
    m.k = k_on_top_of_base(m.k, thickness, base_type);
    m.layer_k[static_cast<std::size_t>(m.layer_count++)] = m.k;
  };
  if (p.granular_base_thickness > kLeastGranularBase) {
    raise(p.granular_base_thickness, p.granular_base_type);
  }
  // A stabilized base counts as crushed aggregate of twice its thickness.
  if (p.stabilized_base_thickness > kLeastStabilizedBase) {
    raise(2.0f * p.stabilized_base_thickness, 1);
  }
  return m;
}

}  // namespace ktz::rigid
