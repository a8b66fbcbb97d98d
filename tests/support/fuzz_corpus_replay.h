#pragma once

// Replay of the fuzz seed corpus (fuzz/corpus/) through a program in-process on the
// in-memory platform, with the checks of the fuzz targets.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/session_fuzzer.h"

namespace ktz::test {

namespace fuzz_replay {

namespace fs = std::filesystem;

/// The bytes of a file.
inline std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

/// The files of fuzz/corpus/<target>/, in name order.
inline std::vector<fs::path> corpus_files(const std::string& target) {
  std::vector<fs::path> files;
  for (const fs::directory_entry& e : fs::directory_iterator(fs::path(FUZZ_CORPUS_DIR) / target)) {
    if (e.is_regular_file()) files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

/// One program run on `input` with `data` as its aircraft file `data_file_name`; an empty
/// string when it ended soundly, else what went wrong.
inline std::string replay(ktz_fuzz::ProgramEntry program, const std::string& data_file_name,
                          const std::string& data, const std::string& input) {
  return ktz_fuzz::session_fault(program, data_file_name, data, input);
}

/// Every session of `target` on the program's sample aircraft file.
inline void replay_sessions(const std::string& target, ktz_fuzz::ProgramEntry program,
                            const std::string& data_file_name, const std::string& fixture) {
  const std::string data = read_file(fixture);
  const std::vector<fs::path> files = corpus_files(target);
  ASSERT_FALSE(files.empty()) << target;
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    EXPECT_EQ(replay(program, data_file_name, data, read_file(file)), "");
  }
}

}  // namespace fuzz_replay

}  // namespace ktz::test
