// Fuzz target: the fuzzed bytes are the keyboard input of one whole session of the flexible
// program, run in-process on the sample aircraft file inside the sandbox (where the pause's
// command line finds no shell). Any crash, sanitizer report, uncaught exception, wrong exit
// or non-finite number printed is a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "flexible/flexible_program.h"
#include "fuzz/sandbox.h"
#include "fuzz/session_fuzzer.h"

using namespace ktz::common;
using namespace ktz::flexible;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  ktz_fuzz::enter_sandbox(argc, argv, "FCRAFT.OKT", KTZ_FLEXIBLE_FIXTURE);
  ktz_fuzz::abort_on_nonfinite_field(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ktz_fuzz::fuzz_session(run_flexible_program,
                         std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
