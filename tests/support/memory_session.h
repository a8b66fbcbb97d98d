#pragma once

// A whole program session run in this process on the in-memory platform: the same screen,
// reports and printer bytes as the program run in a folder, without a process or a file.

#include <sstream>
#include <string>

#include "common/memory_platform.h"
#include "tests/support/transcript.h"

namespace ktz::test {

using ProgramEntry = int (*)(common::Platform&, std::istream&, std::ostream&, std::ostream&, bool);

/// Runs `program` on `files` with `input` typed at its prompts, line breaks echoed as when
/// the input is not a terminal.
inline ProgramRun run_in_memory(ProgramEntry program, common::MemoryPlatform& files,
                                const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  ProgramRun run;
  run.status = program(files, in, out, err, true);
  run.screen = out.str();
  run.errors = err.str();
  return run;
}

}  // namespace ktz::test
