// Replays ktz-study's fuzz seed corpus (fuzz/corpus/study_file) in-process: each file, run
// and charted, ends in a clean result or one error line, with no non-finite number written.
#include "fuzz/study_file_run.h"
#include "tests/support/fuzz_corpus_replay.h"

namespace ktz::test {

namespace {

TEST(FuzzCorpusReplay, StudyFiles) {
  const std::string rigid = fuzz_replay::read_file(KTZ_RIGID_FIXTURE);
  const std::string flexible = fuzz_replay::read_file(KTZ_FLEXIBLE_FIXTURE);
  const std::vector<fuzz_replay::fs::path> files = fuzz_replay::corpus_files("study_file");
  ASSERT_FALSE(files.empty());
  for (const fuzz_replay::fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    EXPECT_EQ(ktz_fuzz::study_file_fault(rigid, flexible, fuzz_replay::read_file(file)), "");
  }
}

}  // namespace

}  // namespace ktz::test
