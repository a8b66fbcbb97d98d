#pragma once

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <streambuf>

#include "bench/allocation_counter.h"
#include "common/console.h"
#include "common/posix_platform.h"
#include "common/report_output.h"

using namespace ktz::common;

/// An output buffer that discards what it is given, as a buffered terminal stream would
/// take it: characters go into a small array that is emptied when full.
class DiscardingBuffer : public std::streambuf {
 public:
  DiscardingBuffer() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

 protected:
  int_type overflow(int_type c) override {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return traits_type::not_eof(c);
  }
  int sync() override {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return 0;
  }

 private:
  std::array<char, 4096> buffer_{};
};

/// An input buffer that never ends: every line it serves is empty, so every pause of a
/// report on the screen is answered at once.
class EmptyLinesBuffer : public std::streambuf {
 public:
  EmptyLinesBuffer() {
    buffer_.fill('\n');
    setg(buffer_.data(), buffer_.data(), buffer_.data() + buffer_.size());
  }

 protected:
  int_type underflow() override {
    setg(buffer_.data(), buffer_.data(), buffer_.data() + buffer_.size());
    return traits_type::to_int_type('\n');
  }

 private:
  std::array<char, 4096> buffer_{};
};

/// The screen of a benchmark: output discarded, every answer an empty line.
struct NullTerminal {
  DiscardingBuffer out_buffer;
  EmptyLinesBuffer in_buffer;
  std::ostream out{&out_buffer};
  std::istream in{&in_buffer};
};

/// Runs the timed loop of `state`, calling `run` once per iteration, and reports the
/// heap allocations made per iteration as the counter "allocs/iter".
template <typename F>
void run_counting_allocations(benchmark::State& state, F&& run) {
  const std::uint64_t before = allocation_count();
  for (auto _ : state) run();
  const std::uint64_t made = allocation_count() - before;
  state.counters["allocs/iter"] =
      benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
}

/// A design state with the program's channels: a null screen and, for a report, the disk
/// file and the printer opened on /dev/null. `fill` sets up the design.
template <typename State>
struct DesignBench {
  NullTerminal terminal;
  PosixPlatform posix_platform;
  Console console{terminal.in, terminal.out, true};
  ReportOutput out{console, posix_platform};
  std::unique_ptr<State> state = std::make_unique<State>();
  State& s = *state;

  DesignBench(int first, int last, void (*fill)(State&)) {
    fill(s);
    s.run.destinations.first = first;
    s.run.destinations.last = last;
    if (last >= kDiskUnit) {
      out.disk().open("/dev/null", OpenPolicy::kReplace);
      s.run.disk_file_open = 1;
    }
    if (last >= kPrinterUnit) out.printer().open("/dev/null");
  }
  ~DesignBench() { out.close_all(); }
};
