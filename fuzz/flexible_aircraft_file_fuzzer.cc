// Fuzz target: the fuzzed bytes are a flexible aircraft data file. The reader must accept it
// or end with FatalError, never overrun the 30-aircraft table; an accepted file then carries
// two fixed sessions (no subbase to disk, three subbases to the printer) run in-process on
// the in-memory platform, so that odd values in a file cannot crash or print a non-finite
// number.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "common/fatal_error.h"
#include "flexible/aircraft_file.h"
#include "flexible/flexible_design_state.h"
#include "flexible/flexible_program.h"
#include "fuzz/flexible_file_sessions.h"
#include "fuzz/session_fuzzer.h"

using namespace ktz::common;
using namespace ktz::flexible;

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  ktz_fuzz::abort_on_nonfinite_field(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file(reinterpret_cast<const char*>(data), size);
  auto s = std::make_unique<FlexibleDesignState>();
  std::istringstream in(file);
  try {
    read_aircraft_file(*s, in, "FCRAFT.OKT");
  } catch (const FatalError&) {
    return 0;
  }
  if (s->run.aircraft_count < 1 || s->run.aircraft_count > kMaxAircraft) {
    std::fprintf(stderr, "ktz-fuzz: aircraft_count %d\n", s->run.aircraft_count);
    std::abort();
  }
  for (const char* session : ktz_fuzz::kFlexibleFileSessions) {
    ktz_fuzz::fuzz_session(run_flexible_program, "FCRAFT.OKT", file, session);
  }
  return 0;
}
