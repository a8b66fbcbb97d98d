#pragma once

#include <atomic>
#include <istream>
#include <ostream>

#include "common/platform.h"
#include "study/study_file.h"

namespace ktz::study {

/// What a run of ktz-study reads and writes: the input file, the aircraft data files, the
/// reports and charts through `platform`; the rows and chart names on `out`, the one error
/// line on `err`. `main` gives the process's own, the tests and the fuzzer memory (the
/// reports are written from the worker threads: on `MemoryPlatform` with one job only).
struct StudyEnvironment {
  common::Platform& platform;
  std::ostream& out;
  std::ostream& err;
  const std::atomic<bool>* stop = nullptr;  ///< set (by a signal) to stop early
  bool progress = false;                    ///< a progress bar on standard error
  StudyLimits limits;
  std::istream* in = nullptr;  ///< read as the study file `-`; none: `-` is refused
  /// The signal that set `stop`, if any: named in the line, and the status 128 + its number.
  const std::atomic<int>* stop_signal = nullptr;
};

/// Exit statuses besides 0.
inline constexpr int kBadInput = 1;
inline constexpr int kBadUsage = 2;
/// The shell's status of a run stopped by SIGINT (128 + the signal's number for another).
inline constexpr int kInterrupted = 130;

/// ktz-study with the command line `argv` (argv[0] the program's name): the status it
/// exits with. Every fault ends as one line on `err`.
int run_study(int argc, const char* const* argv, StudyEnvironment& env);

}  // namespace ktz::study
