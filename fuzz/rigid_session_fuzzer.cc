// Fuzz target: the fuzzed bytes are the keyboard input of one whole session of the rigid
// program, run in-process on the sample aircraft file inside the sandbox. Any crash,
// sanitizer report, uncaught exception, wrong exit or non-finite number printed is a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/sandbox.h"
#include "fuzz/session_fuzzer.h"
#include "rigid/rigid_program.h"

using namespace ktz::common;
using namespace ktz::rigid;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  ktz_fuzz::enter_sandbox(argc, argv, "RCRAFT.OKT", KTZ_RIGID_FIXTURE);
  ktz_fuzz::abort_on_nonfinite_field(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ktz_fuzz::fuzz_session(run_rigid_program, std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
