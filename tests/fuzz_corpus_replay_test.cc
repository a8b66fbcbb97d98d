// Replays the rigid program's fuzz seed corpus (fuzz/corpus/rigid_*) in-process: every
// session and every aircraft file must end as the program defines, with no non-finite number
// on the screen, in a report or on the printer. A finding of the fuzzers kept in the corpus
// thus fails here if it comes back.
#include "tests/support/fuzz_corpus_replay.h"

#include <memory>

#include "common/fatal_error.h"
#include "fuzz/rigid_file_sessions.h"
#include "rigid/aircraft_file.h"
#include "rigid/rigid_design_state.h"
#include "rigid/rigid_program.h"

namespace ktz::test {

using namespace ktz::common;
using namespace ktz::rigid;

namespace {

using fuzz_replay::fs::path;

TEST(FuzzCorpusReplay, RigidSessions) {
  fuzz_replay::replay_sessions("rigid_session", run_rigid_program, "RCRAFT.OKT", KTZ_RIGID_FIXTURE);
}

TEST(FuzzCorpusReplay, RigidAircraftFiles) {
  const std::vector<path> files = fuzz_replay::corpus_files("rigid_aircraft_file");
  ASSERT_FALSE(files.empty());
  for (const path& file : files) {
    SCOPED_TRACE(file.filename().string());
    const std::string data = fuzz_replay::read_file(file);
    AircraftList list;
    std::istringstream in(data);
    try {
      list = read_aircraft_list(in, "RCRAFT.OKT");
    } catch (const FatalError&) {
      continue;
    }
    EXPECT_GE(list.count, 1);
    EXPECT_LE(list.count, kMaxAircraft);
    for (const char* session : ktz_fuzz::kRigidFileSessions) {
      EXPECT_EQ(fuzz_replay::replay(run_rigid_program, "RCRAFT.OKT", data, session), "");
    }
  }
}

}  // namespace

}  // namespace ktz::test
