#pragma once

// Replay of the fuzz seed corpus (fuzz/corpus/) through a program in-process, each input in
// a fresh temporary working folder, with the checks of the fuzz targets.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/nonfinite_guard.h"
#include "fuzz/output_check.h"
#include "fuzz/shell_guard.h"
#include "tests/test_dir.h"

namespace ktz::test {

namespace fuzz_replay {

namespace fs = std::filesystem;

using ProgramEntry = int (*)(std::istream&, std::ostream&, std::ostream&, bool);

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

/// A temporary folder made the working folder for the life of the object.
class WorkingFolder {
 public:
  WorkingFolder() : previous_(fs::current_path()) { fs::current_path(dir_.path()); }
  ~WorkingFolder() { fs::current_path(previous_); }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

  const TestDir& dir() const { return dir_; }

 private:
  TestDir dir_;
  fs::path previous_;
};

/// One program run on `input` with `data` as its aircraft file `data_file_name`; an empty
/// string when it ended soundly, else what went wrong.
inline std::string replay(ProgramEntry program, const std::string& data_file_name,
                          const std::string& data, const std::string& input) {
  WorkingFolder folder;
  folder.dir().write(data_file_name, data);
  ktz_fuzz::reset_nonfinite_fields();
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int status = program(in, out, err, true);
  std::vector<std::pair<std::string, std::string>> files;
  for (const fs::directory_entry& e : fs::directory_iterator(folder.dir().path())) {
    const std::string name = e.path().filename().string();
    if (e.is_regular_file() && name != data_file_name)
      files.emplace_back(name, read_file(e.path()));
  }
  std::string fault = ktz_fuzz::run_fault(status, out.str(), err.str(), files, input);
  if (fault.empty() && folder.dir().exists(ktz_fuzz::kShellCommandMarker)) {
    fault = "a line was handed to the shell";
  }
  if (fault.empty() && ktz_fuzz::nonfinite_field_count() > 0) {
    fault = std::to_string(ktz_fuzz::nonfinite_field_count()) + " field(s) formatted from " +
            std::to_string(ktz_fuzz::last_nonfinite_value()) + ", width " +
            std::to_string(ktz_fuzz::last_nonfinite_width());
  }
  return fault;
}

/// Every session of `target` on the program's sample aircraft file. A corpus session names
/// no path (it could reach outside the folder) and holds no line the shell could run.
inline void replay_sessions(const std::string& target, ProgramEntry program,
                            const std::string& data_file_name, const std::string& fixture) {
  const std::string data = read_file(fixture);
  const std::vector<fs::path> files = corpus_files(target);
  ASSERT_FALSE(files.empty()) << target;
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    const std::string input = read_file(file);
    ASSERT_EQ(input.find('/'), std::string::npos) << "a corpus session names a path";
    EXPECT_EQ(replay(program, data_file_name, data, input), "");
  }
}

}  // namespace fuzz_replay

}  // namespace ktz::test
