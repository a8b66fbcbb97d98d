// Fuzz target: the fuzzed bytes are the keyboard input of one whole session of the flexible
// program, run in-process on the in-memory platform with the sample aircraft file: report
// files and the printer stay in memory, and a command typed at the pause is recorded, never
// run. Any crash, sanitizer report, uncaught exception, wrong exit or non-finite number
// printed is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "flexible/flexible_program.h"
#include "fuzz/session_fuzzer.h"

using namespace ktz::common;
using namespace ktz::flexible;

namespace {

std::string g_data_file;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  g_data_file = ktz_fuzz::file_content(KTZ_FLEXIBLE_FIXTURE);
  if (g_data_file.empty()) {
    std::fprintf(stderr, "ktz-fuzz: cannot read %s\n", KTZ_FLEXIBLE_FIXTURE);
    std::abort();
  }
  ktz_fuzz::abort_on_nonfinite_field(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ktz_fuzz::fuzz_session(run_flexible_program, "FCRAFT.OKT", g_data_file,
                         std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
