// Fuzz target: the fuzzed bytes are a ktz-study input file, run with `run --reports` and
// with `curves` in-process on the in-memory platform with the sample aircraft files. Any
// crash, sanitizer report, uncaught exception, exit other than a clean result or one error
// line, or non-finite number written is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/session_fuzzer.h"
#include "fuzz/study_file_run.h"

namespace {

std::string g_rigid_data;
std::string g_flexible_data;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  g_rigid_data = ktz_fuzz::file_content(KTZ_RIGID_FIXTURE);
  g_flexible_data = ktz_fuzz::file_content(KTZ_FLEXIBLE_FIXTURE);
  if (g_rigid_data.empty() || g_flexible_data.empty()) {
    std::fprintf(stderr, "ktz-fuzz: cannot read the sample aircraft files\n");
    std::abort();
  }
  ktz_fuzz::abort_on_nonfinite_field(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string fault = ktz_fuzz::study_file_fault(
      g_rigid_data, g_flexible_data, std::string(reinterpret_cast<const char*>(data), size));
  if (!fault.empty()) {
    std::fprintf(stderr, "ktz-fuzz: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
