#pragma once

// One whole program session on the in-memory platform, with the checks shared by the fuzz
// targets and the corpus replay test: the run ends as the programs define, no output holds
// a non-finite number, and the only commands are lines typed at the pause (recorded by the
// platform, never run).

#include <cstdio>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/memory_platform.h"
#include "fuzz/nonfinite_guard.h"
#include "fuzz/output_check.h"

namespace ktz_fuzz {

using ProgramEntry = int (*)(ktz::common::Platform&, std::istream&, std::ostream&, std::ostream&,
                             bool);

/// True when `line` is one of the lines of `input`.
inline bool typed_line(const std::string& input, const std::string& line) {
  std::istringstream lines(input);
  std::string typed;
  while (std::getline(lines, typed)) {
    if (!typed.empty() && typed.back() == '\r') typed.pop_back();
    if (typed == line) return true;
  }
  return false;
}

/// Runs `program` with `input` typed at its prompts and `data` as its data file
/// `data_file_name`; an empty string when it ended soundly, else what went wrong.
inline std::string session_fault(ProgramEntry program, const std::string& data_file_name,
                                 const std::string& data, const std::string& input) {
  ktz::common::MemoryPlatform platform;
  platform.write(data_file_name, data);
  reset_nonfinite_fields();
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int status = program(platform, in, out, err, true);
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& [name, content] : platform.files()) {
    if (name != data_file_name) files.emplace_back(name, content);
  }
  // Texts of the input and of the aircraft names may show up as they were typed.
  std::string fault = run_fault(status, out.str(), err.str(), files, input + data);
  for (const std::string& command : platform.commands()) {
    if (fault.empty() && !typed_line(input, command)) {
      fault = "a command that was not typed: " + command;
    }
  }
  if (fault.empty() && nonfinite_field_count() > 0) {
    fault = std::to_string(nonfinite_field_count()) + " field(s) formatted from " +
            std::to_string(last_nonfinite_value()) + ", width " +
            std::to_string(last_nonfinite_width());
  }
  return fault;
}

/// The fuzz target's form: any fault aborts the process (a finding with its input).
inline void fuzz_session(ProgramEntry program, const std::string& data_file_name,
                         const std::string& data, const std::string& input) {
  const std::string fault = session_fault(program, data_file_name, data, input);
  if (!fault.empty()) {
    std::fprintf(stderr, "ktz-fuzz: %s\n", fault.c_str());
    std::abort();
  }
}

/// The content of `path`; empty when it cannot be read.
inline std::string file_content(const char* path) {
  std::FILE* f = std::fopen(path, "rb");
  std::string content;
  if (f == nullptr) return content;
  char buf[4096];
  std::size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) content.append(buf, n);
  std::fclose(f);
  return content;
}

}  // namespace ktz_fuzz
