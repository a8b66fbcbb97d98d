#pragma once

#include <string>

#include "common/platform.h"
#include "rigid/rigid_design_state.h"
#include "study/design_input.h"
#include "study/design_result.h"

namespace ktz::study {

/// The rigid design state as the dialogues and the review menu leave it for `d`, ready for
/// a computation pass. False when the frost penetration lookup failed (the dialogue's
/// "INTERPOLATION ROUTINE FAILURE").
bool fill_rigid_state(const Design& d, rigid::RigidDesignState& s);

/// The critical, noncritical and edge rows of a rigid design, computed by the program's
/// own computation steps.
DesignResult compute_rigid(const Design& d);

/// The disk report of `d` into `path` on `platform`, as the program writes it for an output
/// to disk.
void write_rigid_report(const Design& d, common::Platform& platform, const std::string& path);

}  // namespace ktz::study
