#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "common/platform.h"
#include "study/design_input.h"
#include "study/design_result.h"

namespace ktz::study {

/// Computes one design by its program's core.
DesignResult compute_design(const Design& d);

/// Writes the disk report of one design into `path` on `platform`.
void write_design_report(const Design& d, common::Platform& platform, const std::string& path);

struct RunOptions {
  int jobs = 1;             ///< worker threads
  std::string reports_dir;  ///< empty: no reports
  /// Where the reports are written; called from every worker thread.
  common::Platform* platform = nullptr;
  bool progress = false;                    ///< a progress bar on standard error
  const std::atomic<bool>* stop = nullptr;  ///< set (by a signal) to stop early
};

/// Computes `designs` on `jobs` threads. `format` turns each result into its output text
/// on the worker thread that computed it; `take` gets the texts in input order, on the
/// calling thread. After a stop, the texts already handed over stay complete and nothing
/// further is handed over. Returns the number of designs handed over. A report that cannot
/// be written ends the run with that error (FatalError or InputError).
std::size_t run_designs(const std::vector<const Design*>& designs, const RunOptions& options,
                        const std::function<std::string(std::size_t, DesignResult&)>& format,
                        const std::function<void(std::size_t, const std::string&)>& take);

}  // namespace ktz::study
