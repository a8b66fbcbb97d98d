#pragma once

#include <string>

#include "common/platform.h"
#include "rigid/rigid_inputs.h"
#include "study/design_input.h"
#include "study/design_result.h"

namespace ktz::study {

/// The rigid design inputs of `d`, its traffic made the mix (a load of 0 is the aircraft's
/// gross load, as the dialogue's answer 0).
rigid::RigidInputs rigid_inputs(const Design& d);

/// The critical, noncritical and edge rows of a rigid design, computed by the program's
/// design function.
DesignResult compute_rigid(const Design& d);

/// The disk report of `d` into `path` on `platform`, as the program writes it for an output
/// to disk.
void write_rigid_report(const Design& d, common::Platform& platform, const std::string& path);

}  // namespace ktz::study
