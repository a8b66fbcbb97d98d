#include "study/design_runner.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "common/fatal_error.h"
#include "study/flexible_design.h"
#include "study/rigid_design.h"

namespace ktz::study {

namespace {

/// Runs shorter than this show no progress bar: it would only flicker.
constexpr auto kProgressDelay = std::chrono::milliseconds(500);
constexpr auto kProgressInterval = std::chrono::milliseconds(100);
constexpr int kBarWidth = 40;
/// The most items a stream makes on the calling thread alone: so little work that starting
/// the threads would cost more than it.
constexpr std::size_t kInlineItems = 64;

void draw_progress(std::size_t done, std::size_t total) {
  // 50 of 200 designs fill 10 of the 40 places, and resize pads the rest with dots. An empty run
  // counts as full, which avoids 0 / 0.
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

LoadingBar::LoadingBar(bool shown, std::chrono::steady_clock::time_point started) {
  if (!shown) return;
  try {
    drawer_ = std::thread([this, started] {
      std::unique_lock<std::mutex> lock(mutex_);
      if (wake_.wait_until(lock, started + kProgressDelay, [this] { return done_; })) return;
      drawn_ = true;
      do {
        std::fprintf(stderr, "\r[%s] 0/? designs", std::string(kBarWidth, '.').c_str());
        std::fflush(stderr);
      } while (!wake_.wait_for(lock, kProgressInterval, [this] { return done_; }));
    });
  } catch (const std::system_error&) {
    // No thread to draw with: the bar shows once the designs come.
  }
}

LoadingBar::~LoadingBar() {
  if (!drawer_.joinable()) return;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    done_ = true;
  }
  wake_.notify_all();
  drawer_.join();
  // Wiped, so that an error line starts on a line of its own; the run's bar follows at once.
  if (drawn_) std::fprintf(stderr, "\r%*s\r", kBarWidth + 20, "");
}

void ProgressBar::update(std::size_t done) {
  if (!shown_) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - started_ >= kProgressDelay && now - last_drawn_ >= kProgressInterval) {
    draw_progress(std::min(done, total_), total_);
    drawn_ = true;
    last_drawn_ = now;
  }
}

void ProgressBar::draw_when_long() {
  drawn_ = drawn_ || (shown_ && std::chrono::steady_clock::now() - started_ >= kProgressDelay);
}

void ProgressBar::end(std::size_t done) {
  if (!drawn_) return;
  draw_progress(std::min(done, total_), total_);
  std::fputs("\n", stderr);
  drawn_ = false;
}

void ProgressBar::abandon() {
  if (drawn_) std::fputs("\n", stderr);
  drawn_ = false;
}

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

std::size_t run_stream(const RunOptions& options, std::size_t total,
                       const std::function<bool(StreamItem&)>& next,
                       const std::function<void(StreamItem&)>& work,
                       const std::function<std::size_t(StreamItem&)>& take) {
  const std::size_t jobs = static_cast<std::size_t>(std::max(options.jobs, 1));
  // Enough items in flight that no worker waits on another's slow piece, few enough that
  // the memory stays a few megabytes.
  const std::size_t window =
      options.window != 0 ? options.window : std::clamp<std::size_t>(jobs * 512, 4096, 65536);
  const std::size_t chunk = std::clamp<std::size_t>(window / (8 * jobs), 1, 256);
  enum class Slot : unsigned char { kEmpty, kFilled, kDone };
  // A stream starts with the few items it may make alone; the whole window is made only
  // for a stream that goes on to the threads.
  std::vector<StreamItem> ring(std::min(kInlineItems, window));
  std::vector<Slot> state(window, Slot::kEmpty);
  std::mutex mutex;
  std::condition_variable space;   // the reader waits for an empty slot
  std::condition_variable filled;  // the workers wait for items
  std::condition_variable done;    // the caller waits for the next item in order
  std::size_t read = 0;            // items given by the reader
  std::size_t claimed = 0;         // items claimed by the workers
  std::size_t taken = 0;           // items taken by the caller
  bool read_all = false;
  bool halt = false;  // a failure taken or a stop: every thread ends

  auto reader = [&] {
    for (;;) {
      std::size_t first = 0;
      std::size_t count = 0;
      {
        std::unique_lock<std::mutex> lock(mutex);
        // Woken when a quarter of the window is free, not for each slot.
        space.wait(lock, [&] { return halt || read - taken <= window - window / 4; });
        if (halt) return;
        first = read;
        count = std::min(window - (read - taken), chunk * jobs);
      }
      std::size_t given = 0;
      bool last = false;
      for (; given < count; ++given) {
        StreamItem& item = ring[(first + given) % window];
        try {
          if (!next(item)) {
            last = true;
            break;
          }
        } catch (...) {
          item.failure = std::current_exception();
          ++given;
          last = true;
          break;
        }
      }
      {
        const std::lock_guard<std::mutex> lock(mutex);
        for (std::size_t k = 0; k < given; ++k) state[(first + k) % window] = Slot::kFilled;
        read += given;
        read_all = last;
      }
      filled.notify_all();
      if (last) return;
    }
  };

  auto worker = [&] {
    for (;;) {
      std::size_t first = 0;
      std::size_t count = 0;
      {
        std::unique_lock<std::mutex> lock(mutex);
        filled.wait(lock, [&] { return halt || claimed < read || read_all; });
        if (halt || (claimed == read && read_all)) return;
        first = claimed;
        count = std::min(read - claimed, chunk);
        claimed += count;
      }
      std::size_t made = 0;  // of the chunk, handed over
      auto hand_over = [&](std::size_t end) {
        {
          const std::lock_guard<std::mutex> lock(mutex);
          for (std::size_t k = made; k < end; ++k) state[(first + k) % window] = Slot::kDone;
        }
        done.notify_all();
        made = end;
      };
      for (std::size_t k = 0; k < count; ++k) {
        StreamItem& item = ring[(first + k) % window];
        if (item.slow && k > made) hand_over(k);
        if (item.failure) continue;
        try {
          work(item);
        } catch (...) {
          item.failure = std::current_exception();
        }
      }
      hand_over(count);
    }
  };

  auto stopped = [&] { return options.stop != nullptr && options.stop->load(); };
  ProgressBar bar(options.progress, options.started, total);
  std::size_t written = 0;
  // A short stream (a small file, a short study): the items are made and taken on the
  // calling thread, with no thread started for so little work. A longer stream hands the
  // items read so far to the threads, which go on from there.
  {
    std::size_t given = 0;
    bool last = false;
    for (; given < std::min(kInlineItems, window) && !last; ++given) {
      try {
        last = !next(ring[given]);
      } catch (...) {
        ring[given].failure = std::current_exception();
        last = true;
      }
    }
    if (last && !ring[given - 1].failure) --given;  // the call that found no item
    if (last) {
      try {
        for (std::size_t k = 0; k < given && !stopped(); ++k) {
          StreamItem& item = ring[k];
          if (item.failure) std::rethrow_exception(item.failure);
          work(item);
          written += take(item);
          item.reset();
          bar.update(written);
        }
      } catch (...) {
        bar.abandon();
        throw;
      }
      // A run that took long, the reading included, shows where it ended.
      bar.draw_when_long();
      bar.end(written);
      return written;
    }
    ring.resize(window);
    for (std::size_t k = 0; k < given; ++k) state[k] = Slot::kFilled;
    read = given;
  }

  std::vector<std::thread> threads;
  auto stop_all = [&] {
    {
      const std::lock_guard<std::mutex> lock(mutex);
      halt = true;
    }
    space.notify_all();
    filled.notify_all();
    for (std::thread& t : threads) t.join();
    threads.clear();
  };
  threads.reserve(jobs + 1);
  try {
    threads.emplace_back(reader);
    for (std::size_t j = 0; j < jobs; ++j) threads.emplace_back(worker);
  } catch (const std::system_error& e) {
    // Where the system cannot make as many threads as asked (a limit on threads or on
    // memory for their stacks), the run goes on with the workers there are; with none, it
    // ends as one line.
    if (threads.size() < 2) {
      stop_all();
      throw common::FatalError(std::string("cannot start a thread: ") + e.what());
    }
  }

  try {
    for (;;) {
      // The items done in order since the last look, taken under one lock.
      std::size_t ready = 0;
      {
        std::unique_lock<std::mutex> lock(mutex);
        done.wait_for(lock, kProgressInterval, [&] {
          return state[taken % window] == Slot::kDone || (read_all && taken == read) || stopped();
        });
        if (stopped() || (read_all && taken == read)) break;
        while (ready < window && taken + ready < read &&
               state[(taken + ready) % window] == Slot::kDone) {
          ++ready;
        }
      }
      std::size_t freed = 0;
      auto free_slots = [&] {
        bool room = false;
        {
          const std::lock_guard<std::mutex> lock(mutex);
          for (std::size_t k = 0; k < freed; ++k) state[(taken + k) % window] = Slot::kEmpty;
          taken += freed;
          room = read - taken <= window - window / 4;
        }
        freed = 0;
        if (room) space.notify_one();
      };
      for (std::size_t k = 0; k < ready && !stopped(); ++k) {
        StreamItem& item = ring[(taken + freed) % window];
        if (item.failure) std::rethrow_exception(item.failure);
        written += take(item);
        item.reset();
        // The slots go back to the reader a chunk at a time.
        if (++freed == chunk) free_slots();
      }
      if (freed > 0) free_slots();
      bar.update(written);
    }
  } catch (...) {
    stop_all();
    bar.abandon();
    throw;
  }
  stop_all();
  bar.end(written);
  return written;
}

}  // namespace ktz::study
