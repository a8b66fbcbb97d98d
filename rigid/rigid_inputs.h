#pragma once

#include "common/bounded_list.h"

namespace ktz::rigid {

enum class PavementType { kNew = 1, kOverlay = 2 };
/// Standard: the gear parallel to the joint; optional: dual-tandem gear angled to it.
enum class DesignOption { kStandard = 1, kOptional = 2 };
enum class GranularBaseType { kNone = 0, kCrushed = 1, kUncrushed = 2 };

/// Capacity of the traffic mix.
inline constexpr int kMaxMixEntries = 30;

/// One aircraft of the traffic mix.
struct MixInput {
  int aircraft = 0;             ///< position k in the aircraft list
  float design_load = 0;        ///< pounds
  float annual_departures = 0;  ///< above 0
};

/// What the dialogues and the review menu gather for one rigid design, as the design is
/// computed from it.
struct RigidInputs {
  common::BoundedList<MixInput, kMaxMixEntries> mix;
  DesignOption design_option = DesignOption::kStandard;
  PavementType pavement_type = PavementType::kNew;
  bool frost_considered = false;
  int frost_code = 0;     ///< 0 normal design; 1 to 4 frost groups FG-1 to FG-4
  float degree_days = 0;  ///< freezing index
  float dry_density = 0;  ///< pcf
  /// Inches: the depth the frost dialogue last found; stands when a new lookup fails.
  float frost_penetration = 0;
  /// pci: as entered (at most 500) for frost code 0, else the frost index of reaction.
  float subgrade_k = 0;
  float nonfrost_base_thickness = 0;  ///< inches; frost codes 1 to 4
  float granular_base_thickness = 0;  ///< inches; frost code 0
  GranularBaseType granular_base_type = GranularBaseType::kNone;
  float stabilized_base_thickness = 0;  ///< inches
  float concrete_strength = 0;          ///< psi, flexural strength of the new concrete
  float steel_area = 0;                 ///< sq in per foot; 0 with a slab length or no steel
  float slab_length = 0;                ///< feet; 0 with a steel area or no steel
  float steel_working_stress = 0;       ///< psi; 0 when no steel is used
  float elastic_modulus = 4000000.0f;   ///< psi
  float poisson_ratio = 0.15f;
  // Overlay only.
  float base_slab_thickness = 0;     ///< existing slab, inches
  float existing_slab_strength = 0;  ///< psi
  float rigid_condition_index = 0;
  float flexible_condition_index = 0;
};

}  // namespace ktz::rigid
