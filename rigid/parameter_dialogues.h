#pragma once

#include <string_view>

#include "common/console.h"
#include "rigid/rigid_design_state.h"

namespace ktz::rigid {

// The editors of the design parameters. A value that would leave the stiffness ratio or the
// allowable stress undefined (k, modulus or strength not above 0, Poisson's ratio outside
// 0 to below 1) or a negative thickness is refused with a message and asked again.

void run_design_option_dialogue(RigidDesignState& s, common::Console& console);
void run_pavement_type_dialogue(RigidDesignState& s, common::Console& console);
void run_subgrade_k_dialogue(RigidDesignState& s, common::Console& console);
void run_granular_base_dialogue(RigidDesignState& s, common::Console& console);
void run_stabilized_base_dialogue(RigidDesignState& s, common::Console& console);
void run_base_slab_thickness_dialogue(RigidDesignState& s, common::Console& console);
/// label "NEW CONCRETE" sets concrete_strength, "BASE SLAB   " existing_slab_strength.
void run_flexural_strength_dialogue(RigidDesignState& s, common::Console& console,
                                    std::string_view label);
void run_condition_index_dialogue(RigidDesignState& s, common::Console& console);
void run_elastic_modulus_dialogue(RigidDesignState& s, common::Console& console);
void run_poisson_ratio_dialogue(RigidDesignState& s, common::Console& console);
/// Steel area or slab length, and the steel type.
void run_steel_dialogue(RigidDesignState& s, common::Console& console);

}  // namespace ktz::rigid
