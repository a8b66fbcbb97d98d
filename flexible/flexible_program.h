#pragma once

#include <istream>
#include <ostream>

#include "common/platform.h"

namespace ktz::flexible {

/// The flexible pavement design program on `platform`: reads "FCRAFT.OKT", writes the
/// printer to "LPT1" and report files by name. Returns the exit status: 0 after the normal
/// stop, 1 (or 128 + a stop signal) after a fatal error, reported on `err`.
int run_flexible_program(ktz::common::Platform& platform, std::istream& in, std::ostream& out,
                         std::ostream& err, bool echo_newlines);

}  // namespace ktz::flexible
