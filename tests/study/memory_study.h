#pragma once

// ktz-study run in this process on the in-memory platform: the input file and the sample
// aircraft data files are files in memory, and so are the reports and charts it writes.

#include <atomic>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/memory_platform.h"
#include "study/study_program.h"

namespace ktz::test {

/// What one run showed.
struct StudyRun {
  int status = -1;
  std::string out;
  std::string err;
};

/// The bytes of a file of the source tree.
inline std::string source_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class MemoryStudy {
 public:
  MemoryStudy() {
    platform.write("RCRAFT.OKT", source_file(KTZ_RIGID_FIXTURE));
    platform.write("FCRAFT.OKT", source_file(KTZ_FLEXIBLE_FIXTURE));
  }

  /// ktz-study with `args` (after the program's name).
  StudyRun run(const std::vector<std::string>& args, const study::StudyLimits& limits = {}) {
    std::vector<const char*> argv = {program.c_str()};
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::ostringstream out;
    std::ostringstream err;
    std::istringstream in(input);
    study::StudyEnvironment env{platform, out, err, stop, false, limits, &in};
    StudyRun r;
    r.status = study::run_study(static_cast<int>(argv.size()), argv.data(), env);
    r.out = out.str();
    r.err = err.str();
    return r;
  }

  /// `ktz-study run in.toml` with `toml` as in.toml.
  StudyRun run_file(const std::string& toml, const study::StudyLimits& limits = {}) {
    platform.write("in.toml", toml);
    return run({"run", "-j", "1", "in.toml"}, limits);
  }

  common::MemoryPlatform platform;
  std::string program = "ktz-study";  ///< argv[0]
  std::string input;                  ///< the standard input
  const std::atomic<bool>* stop = nullptr;
};

/// The rows of a CSV without quoted fields, each by column name.
using CsvRow = std::map<std::string, std::string>;

inline std::vector<std::string> csv_fields(const std::string& line) {
  std::vector<std::string> out(1);
  for (char ch : line) {
    if (ch == ',') {
      out.emplace_back();
    } else {
      out.back() += ch;
    }
  }
  return out;
}

inline std::vector<CsvRow> csv_rows(const std::string& csv) {
  std::istringstream in(csv);
  std::string line;
  std::getline(in, line);
  const std::vector<std::string> header = csv_fields(line);
  std::vector<CsvRow> rows;
  while (std::getline(in, line)) {
    const std::vector<std::string> fields = csv_fields(line);
    CsvRow row;
    for (std::size_t i = 0; i < header.size() && i < fields.size(); ++i) row[header[i]] = fields[i];
    rows.push_back(row);
  }
  return rows;
}

}  // namespace ktz::test
