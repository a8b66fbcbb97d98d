// Fuzz target: the fuzzed bytes are a rigid aircraft data file. The reader must accept it or
// end with FatalError, never overrun the 30-aircraft table; an accepted file then carries
// two fixed sessions (a new pavement to disk and printer, a frost overlay) run in-process on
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
#include "fuzz/rigid_file_sessions.h"
#include "fuzz/session_fuzzer.h"
#include "rigid/aircraft_file.h"
#include "rigid/rigid_design_state.h"
#include "rigid/rigid_program.h"

using namespace ktz::common;
using namespace ktz::rigid;

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  ktz_fuzz::abort_on_nonfinite_field(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file(reinterpret_cast<const char*>(data), size);
  AircraftList list;
  std::istringstream in(file);
  try {
    list = read_aircraft_list(in, "RCRAFT.OKT");
  } catch (const FatalError&) {
    return 0;
  }
  if (list.count < 1 || list.count > kMaxAircraft) {
    std::fprintf(stderr, "ktz-fuzz: aircraft count %d\n", list.count);
    std::abort();
  }
  for (const char* session : ktz_fuzz::kRigidFileSessions) {
    ktz_fuzz::fuzz_session(run_rigid_program, "RCRAFT.OKT", file, session);
  }
  return 0;
}
