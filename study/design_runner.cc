#include "study/design_runner.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

#include "study/flexible_design.h"
#include "study/rigid_design.h"

namespace ktz::study {

namespace {

/// Runs shorter than this show no progress bar: it would only flicker.
constexpr auto kProgressDelay = std::chrono::milliseconds(500);
constexpr auto kProgressInterval = std::chrono::milliseconds(100);
constexpr int kBarWidth = 40;
/// Largest chunk of designs a worker claims at once.
constexpr std::size_t kMostPerChunk = 256;

void draw_progress(std::size_t done, std::size_t total) {
  const int filled =
      total == 0
          ? kBarWidth
          : static_cast<int>(static_cast<double>(done) * kBarWidth / static_cast<double>(total));
  std::string bar(static_cast<std::size_t>(filled), '#');
  bar.resize(kBarWidth, '.');
  std::fprintf(stderr, "\r[%s] %zu/%zu designs", bar.c_str(), done, total);
  std::fflush(stderr);
}

}  // namespace

DesignResult compute_design(const Design& d) {
  return d.program == Program::kRigid ? compute_rigid(d) : compute_flexible(d);
}

void write_design_report(const Design& d, common::Platform& platform, const std::string& path) {
  if (d.program == Program::kRigid) {
    write_rigid_report(d, platform, path);
  } else {
    write_flexible_report(d, platform, path);
  }
}

std::size_t run_designs(const std::vector<const Design*>& designs, const RunOptions& options,
                        const std::function<std::string(std::size_t, DesignResult&)>& format,
                        const std::function<void(std::size_t, const std::string&)>& take) {
  const std::size_t total = designs.size();
  std::vector<std::optional<std::string>> slots(total);
  std::mutex mutex;
  std::condition_variable ready;
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::exception_ptr failure;
  auto stopped = [&] { return failed.load() || (options.stop != nullptr && options.stop->load()); };

  // Workers claim designs in chunks and hand a chunk over under one lock, so that the
  // hand-over costs little beside designs of a few microseconds.
  const std::size_t chunk = std::clamp<std::size_t>(
      total / (8 * static_cast<std::size_t>(std::max(options.jobs, 1))), 1, kMostPerChunk);
  auto work = [&] {
    std::vector<std::string> done;
    for (;;) {
      if (stopped()) break;
      const std::size_t first = next.fetch_add(chunk);
      if (first >= total) break;
      const std::size_t last = std::min(first + chunk, total);
      done.clear();
      try {
        for (std::size_t i = first; i < last && !stopped(); ++i) {
          DesignResult result = compute_design(*designs[i]);
          done.push_back(format(i, result));
          if (!options.reports_dir.empty()) {
            write_design_report(*designs[i], *options.platform,
                                options.reports_dir + "/" + designs[i]->report_name + ".txt");
          }
        }
      } catch (...) {
        const std::lock_guard<std::mutex> lock(mutex);
        if (!failure) failure = std::current_exception();
        failed = true;
      }
      {
        const std::lock_guard<std::mutex> lock(mutex);
        for (std::size_t k = 0; k < done.size(); ++k) slots[first + k] = std::move(done[k]);
      }
      ready.notify_all();
    }
    ready.notify_all();
  };

  const int jobs = options.jobs < 1 ? 1 : options.jobs;
  std::vector<std::thread> workers;
  const auto started = std::chrono::steady_clock::now();
  auto last_drawn = started;
  bool bar_shown = false;
  for (int j = 0; j < jobs && static_cast<std::size_t>(j) < total; ++j) workers.emplace_back(work);

  std::size_t handed = 0;
  {
    std::unique_lock<std::mutex> lock(mutex);
    // After a stop the row being written is finished and nothing further is handed over.
    while (handed < total && !stopped()) {
      ready.wait_for(lock, kProgressInterval,
                     [&] { return slots[handed].has_value() || stopped(); });
      while (handed < total && slots[handed].has_value() && !stopped()) {
        const std::string text = std::move(*slots[handed]);
        slots[handed].reset();
        lock.unlock();
        take(handed, text);
        lock.lock();
        ++handed;
      }
      const auto now = std::chrono::steady_clock::now();
      if (options.progress && now - started >= kProgressDelay &&
          now - last_drawn >= kProgressInterval) {
        lock.unlock();
        draw_progress(handed, total);
        bar_shown = true;
        last_drawn = now;
        lock.lock();
      }
    }
  }
  for (std::thread& w : workers) w.join();
  if (bar_shown) {
    draw_progress(handed, total);
    std::fputs("\n", stderr);
  }
  if (failure) std::rethrow_exception(failure);
  return handed;
}

}  // namespace ktz::study
