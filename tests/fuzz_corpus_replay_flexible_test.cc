// Replays the flexible program's fuzz seed corpus (fuzz/corpus/flexible_*) in-process: every
// session and every aircraft file must end as the program defines, with no non-finite number
// on the screen, in a report or on the printer, and no line handed to the shell.
#include <memory>

#include "common/fatal_error.h"
#include "flexible/aircraft_file.h"
#include "flexible/flexible_design_state.h"
#include "flexible/flexible_program.h"
#include "fuzz/flexible_file_sessions.h"
#include "tests/support/fuzz_corpus_replay.h"

namespace ktz::test {

using namespace ktz::common;
using namespace ktz::flexible;

namespace {

using fuzz_replay::fs::path;

TEST(FuzzCorpusReplay, FlexibleSessions) {
  fuzz_replay::replay_sessions("flexible_session", run_flexible_program, "FCRAFT.OKT",
                               KTZ_FLEXIBLE_FIXTURE);
}

TEST(FuzzCorpusReplay, FlexibleAircraftFiles) {
  const std::vector<path> files = fuzz_replay::corpus_files("flexible_aircraft_file");
  ASSERT_FALSE(files.empty());
  for (const path& file : files) {
    SCOPED_TRACE(file.filename().string());
    const std::string data = fuzz_replay::read_file(file);
    auto s = std::make_unique<FlexibleDesignState>();
    std::istringstream in(data);
    try {
      read_aircraft_file(*s, in, "FCRAFT.OKT");
    } catch (const FatalError&) {
      continue;
    }
    EXPECT_GE(s->run.aircraft_count, 1);
    EXPECT_LE(s->run.aircraft_count, kMaxAircraft);
    for (const char* session : ktz_fuzz::kFlexibleFileSessions) {
      EXPECT_EQ(fuzz_replay::replay(run_flexible_program, "FCRAFT.OKT", data, session), "");
    }
  }
}

}  // namespace

}  // namespace ktz::test
