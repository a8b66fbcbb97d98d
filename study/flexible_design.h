#pragma once

#include <string>

#include "common/platform.h"
#include "flexible/flexible_inputs.h"
#include "study/design_input.h"
#include "study/design_result.h"

namespace ktz::study {

/// The inputs of `d` as the dialogues and the review menu leave them, its traffic as the
/// mix (a load of 0 is the gross load of the data file).
flexible::FlexibleInputs flexible_inputs_of(const Design& d);

/// The critical, noncritical and edge rows of a flexible design, computed by the
/// program's own design function.
DesignResult compute_flexible(const Design& d);

/// The disk report of `d` into `path` on `platform`, as the program writes it for an output
/// to disk.
void write_flexible_report(const Design& d, common::Platform& platform, const std::string& path);

}  // namespace ktz::study
