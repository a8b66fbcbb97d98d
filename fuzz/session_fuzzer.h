#pragma once

// One fuzzed keyboard session of a whole program, run in-process in the sandbox.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <sstream>
#include <string>

#include "fuzz/nonfinite_guard.h"
#include "fuzz/output_check.h"
#include "fuzz/sandbox.h"

namespace ktz_fuzz {

using ProgramEntry = int (*)(std::istream&, std::ostream&, std::ostream&, bool);

/// Runs `program` with `input` typed at its prompts, in a fresh run folder holding the data
/// file (`data`, or the fixture), and aborts on any fault of the run.
inline void fuzz_session(ProgramEntry program, const std::string& input,
                         const std::string* data = nullptr) {
  reset_run_folder(data);
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int status = program(in, out, err, true);
  // Texts of the input and of the aircraft names may show up as they were typed.
  const std::string typed = data != nullptr ? input + *data : input;
  const std::string fault = run_fault(status, out.str(), err.str(), files_left(), typed);
  if (!fault.empty()) {
    std::fprintf(stderr, "ktz-fuzz: %s\n", fault.c_str());
    std::abort();
  }
}

}  // namespace ktz_fuzz
