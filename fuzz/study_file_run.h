#pragma once

// One study file run through ktz-study on the in-memory platform, with the checks shared by
// the fuzz target and the corpus replay test: `run` (with reports) and `curves` each end
// with status 0 and nothing on standard error, or status 1 and one error line; no row,
// report or chart holds a non-finite number.

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/memory_platform.h"
#include "fuzz/nonfinite_guard.h"
#include "fuzz/output_check.h"
#include "study/study_program.h"

namespace ktz_fuzz {

/// The designs and study points of one fuzzed file at most: enough for every rule, few
/// enough that each input runs in milliseconds in bounded memory.
inline constexpr std::size_t kMostStudyDesigns = 200;

/// What went wrong with `toml` as the study file, with `rigid_data` and `flexible_data` as
/// the aircraft data files the designs name by default; empty when every run ended soundly.
inline std::string study_file_fault(const std::string& rigid_data, const std::string& flexible_data,
                                    const std::string& toml) {
  const std::vector<std::vector<const char*>> commands = {
      {"ktz-study", "run", "-j", "1", "--reports", "reports", "in.toml"},
      {"ktz-study", "curves", "-j", "1", "-o", "charts", "in.toml"}};
  for (const std::vector<const char*>& argv : commands) {
    ktz::common::MemoryPlatform platform;
    platform.write("RCRAFT.OKT", rigid_data);
    platform.write("FCRAFT.OKT", flexible_data);
    platform.write("in.toml", toml);
    reset_nonfinite_fields();
    std::ostringstream out;
    std::ostringstream err;
    ktz::study::StudyEnvironment env{platform, out, err, nullptr, false, {}, nullptr};
    env.limits.designs = kMostStudyDesigns;
    const int status = ktz::study::run_study(static_cast<int>(argv.size()), argv.data(), env);
    const std::string errors = err.str();
    const std::string command = std::string(argv[1]) + ": ";
    if (status == 0 && !errors.empty()) return command + "status 0 with errors: " + errors;
    if (status == 1 && (errors.rfind("ktz-study: ", 0) != 0 || errors.back() != '\n' ||
                        errors.find('\n') != errors.size() - 1)) {
      return command + "status 1 without one error line: " + errors;
    }
    if (status != 0 && status != 1) return command + "exit status " + std::to_string(status);
    // The study's texts may show up as they were written.
    const std::string shown = out.str();
    if (std::string_view w = nonfinite_word(shown, toml); !w.empty()) {
      return command + "\"" + std::string(w) + "\" on standard output";
    }
    for (const auto& [name, content] : platform.files()) {
      if (name == "in.toml" || name == "RCRAFT.OKT" || name == "FCRAFT.OKT") continue;
      if (std::string_view w = nonfinite_word(content, toml); !w.empty()) {
        return command + "\"" + std::string(w) + "\" in " + name;
      }
    }
    if (nonfinite_field_count() > 0) {
      return command + std::to_string(nonfinite_field_count()) +
             " report field(s) formatted from " + std::to_string(last_nonfinite_value());
    }
  }
  return {};
}

}  // namespace ktz_fuzz
