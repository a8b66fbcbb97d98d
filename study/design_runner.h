#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/platform.h"
#include "study/design_input.h"
#include "study/design_result.h"
#include "study/study_file.h"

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
  /// When the run began, reading included: the bar shows from half a second after it.
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
  /// The most items in flight; 0: as many as keep the workers busy on items of a design.
  std::size_t window = 0;
};

/// The progress bar while the file is read, before the designs come: drawn at 0 from half
/// a second after `started`, so that a long run never shows nothing for seconds. Ends when
/// destroyed; the bar of the run draws over it.
class LoadingBar {
 public:
  LoadingBar(bool shown, std::chrono::steady_clock::time_point started);
  ~LoadingBar();
  LoadingBar(const LoadingBar&) = delete;
  LoadingBar& operator=(const LoadingBar&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  bool drawn_ = false;
  std::thread drawer_;
};

/// The progress bar of a run on standard error: drawn from half a second after `started`,
/// ten times a second at most, as the designs are written; ended on a line of its own.
class ProgressBar {
 public:
  ProgressBar(bool shown, std::chrono::steady_clock::time_point started, std::size_t total)
      : shown_(shown), started_(started), last_drawn_(started), total_(total) {}
  /// `done` designs written: drawn when due.
  void update(std::size_t done);
  /// The run ended with `done` written: the bar, where it was drawn, shows where.
  void end(std::size_t done);
  /// The run ended by a failure: the error that follows starts a line of its own.
  void abandon();
  /// Whether the bar was drawn.
  bool drawn() const { return drawn_; }
  /// Counts as drawn when the run has lasted long enough, drawn or not.
  void draw_when_long();

 private:
  bool shown_;
  bool drawn_ = false;
  std::chrono::steady_clock::time_point started_;
  std::chrono::steady_clock::time_point last_drawn_;
  std::size_t total_;
};

/// One item of a streamed run: a piece of the input file or a study's point, with what its
/// worker made of it.
struct StreamItem {
  FilePiece piece;
  std::size_t point = 0;
  PieceDesigns designs;
  std::string text;
  std::vector<ResultRow> rows;       ///< the rows themselves, where a summary keeps them
  std::vector<float> values;         ///< what a chart keeps of its points
  std::vector<unsigned char> marks;  ///< ... and the marks of each
  std::shared_ptr<void> group;       ///< what the items of one group share (a study)
  std::exception_ptr failure;
  /// Set by `next` on an item that takes long to make (a chart): the items made before it
  /// on its worker are handed over first, so that the caller takes them meanwhile.
  bool slow = false;

  /// Empties the item for the next, its texts keeping their memory. The designs are left
  /// to the worker that makes the next item here: assigning its own lets them go on that
  /// thread, not on the taking thread that every item passes through.
  void reset() {
    piece.text.clear();
    piece.fault.clear();
    text.clear();
    rows.clear();
    values.clear();
    marks.clear();
    group = nullptr;
    failure = nullptr;
    slow = false;
  }
};

/// Runs a stream of items in a bounded window, so that the memory does not depend on their
/// number: `next` gives the items in order on a reader thread (false after the last),
/// `work` makes each on one of `jobs` workers, `take` gets each in order on the calling
/// thread and returns the designs it wrote. Reading, working and taking overlap. The first
/// failure in order (of `next`, `work` or `take`) is rethrown once the items before it are
/// taken; a stop hands over nothing further. Returns the designs written; `total` (the
/// designs expected) is for the progress bar only.
std::size_t run_stream(const RunOptions& options, std::size_t total,
                       const std::function<bool(StreamItem&)>& next,
                       const std::function<void(StreamItem&)>& work,
                       const std::function<std::size_t(StreamItem&)>& take);

}  // namespace ktz::study
