#pragma once

#include <istream>
#include <ostream>

namespace ktz::rigid {

/// The rigid pavement design program, run in the current directory: reads "RCRAFT.OKT",
/// writes the printer to "LPT1" and report files by name. Returns the exit status: 0 after
/// the normal stop, 1 after a fatal error (reported on `err`).
int run_rigid_program(std::istream& in, std::ostream& out, std::ostream& err, bool echo_newlines);

}  // namespace ktz::rigid
