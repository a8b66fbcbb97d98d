// Entry point of the benchmark programs: refuses to report allocation figures when the
// counting operator new is not in place.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/allocation_counter.h"
#include "bench/bench_support.h"

namespace {

/// Reference for the allocation counter: one text too long for the short-string buffer
/// per iteration must show as allocs/iter=1.
void BM_ReferenceOneAllocation(benchmark::State& state) {
  run_counting_allocations(state, [] {
    std::string text(100, 'x');
    benchmark::DoNotOptimize(text.data());
  });
}
BENCHMARK(BM_ReferenceOneAllocation);

}  // namespace

int main(int argc, char** argv) {
  if (!allocation_counter_works()) {
    std::fputs("the counting operator new is not linked in: allocation figures would be wrong\n",
               stderr);
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
