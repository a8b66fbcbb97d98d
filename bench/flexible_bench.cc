// Speed and heap use of the flexible design: one CBR thickness solution, and whole compute
// steps over a mix of 30 aircraft to the disk file and printer and to the screen.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "bench/bench_support.h"
#include "common/console.h"
#include "common/posix_platform.h"
#include "common/report_output.h"
#include "flexible/cbr_thickness.h"
#include "flexible/compaction.h"
#include "flexible/compute_step.h"
#include "flexible/flexible_design_state.h"
#include "flexible/flexible_report.h"
#include "flexible/stabilized_layers.h"
#include "flexible/swelling_subgrade.h"
#include "flexible/traffic_area_table.h"
#include "flexible/traffic_conversion.h"

using namespace ktz::common;
using namespace ktz::flexible;

namespace {

/// One kind of aircraft of the illustrative data, as the aircraft file gives it.
struct AircraftKind {
  const char* name;
  int wheels;
  int alpha_row;
  int multiplier;
  float fraction;
  int gear_class;
  float contact_area;
  float gross_load;
  float pass_to_coverage;
  int surface;
  int base_category;
  std::array<float, kDepthFactorCount> depth_factors;
};

constexpr AircraftKind kKinds[] = {
    {"SINGLE", 2, 1, 1, 0.95f, 1, 142.5f, 30000.0f, 5.2f, 3, 1, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {"SINGLE", 2, 1, 1, 0.95f, 1, 190.0f, 60000.0f, 5.0f, 4, 6, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {"DUAL",
     4,
     2,
     2,
     0.95f,
     2,
     158.0f,
     100000.0f,
     3.5f,
     4,
     2,
     {0.50f, 0.58f, 0.66f, 0.73f, 0.79f, 0.84f, 0.88f, 0.91f, 0.94f, 0.96f}},
    {"DUAL",
     4,
     2,
     2,
     0.95f,
     2,
     264.0f,
     200000.0f,
     3.4f,
     4,
     3,
     {0.50f, 0.56f, 0.63f, 0.70f, 0.76f, 0.81f, 0.85f, 0.89f, 0.92f, 0.94f}},
    {"DTANDEM",
     8,
     4,
     4,
     0.95f,
     3,
     264.0f,
     400000.0f,
     1.8f,
     4,
     4,
     {0.25f, 0.31f, 0.38f, 0.45f, 0.52f, 0.58f, 0.63f, 0.68f, 0.72f, 0.76f}},
    {"DTANDEM",
     8,
     4,
     4,
     0.95f,
     3,
     356.0f,
     600000.0f,
     1.7f,
     4,
     5,
     {0.25f, 0.29f, 0.35f, 0.41f, 0.47f, 0.53f, 0.58f, 0.63f, 0.67f, 0.71f}},
};
constexpr int kKindCount = static_cast<int>(sizeof kKinds / sizeof kKinds[0]);

/// A full table of 30 aircraft (each kind at five weights, 80 % to 120 % of its load),
/// every one of them in the mix at its own weight with its own departures; subgrade CBR 6
/// with frost code 0, three subbases of CBR 8, 12 and 20, crushed aggregate base.
void fill_thirty_aircraft_design(FlexibleDesignState& s) {
  AircraftTable& a = s.aircraft;
  for (int k = 1; k <= kMaxAircraft; ++k) {
    const AircraftKind& kind = kKinds[(k - 1) % kKindCount];
    const float weight = 0.8f + 0.1f * static_cast<float>((k - 1) / kKindCount);
    const float load = kind.gross_load * weight;
    char name[32];
    std::snprintf(name, sizeof name, "%s %.0fK", kind.name, static_cast<double>(load / 1000.0f));
    a.aircraft_name(k) = name;
    a.main_gear_wheels(k) = kind.wheels;
    a.alpha_row(k) = kind.alpha_row;
    a.gear_wheel_multiplier(k) = kind.multiplier;
    a.main_gear_load_fraction(k) = kind.fraction;
    a.gear_class(k) = kind.gear_class;
    a.contact_area(k) = kind.contact_area;
    a.gross_load(k) = load;
    a.pass_to_coverage(k) = kind.pass_to_coverage;
    a.alternate_pass_to_coverage(k) = kind.pass_to_coverage;
    a.nominal_surface_thickness(k) = kind.surface;
    a.minimum_base_category(k) = kind.base_category;
    for (int d = 1; d <= kDepthFactorCount; ++d) {
      a.depth_factors(k)(d) = kind.depth_factors[static_cast<std::size_t>(d - 1)];
    }
  }
  s.run.aircraft_count = kMaxAircraft;
  s.mix.mix_count = kMaxMixEntries;
  for (int i = 1; i <= kMaxMixEntries; ++i) {
    s.mix.mix_aircraft(i) = i;
    s.mix.design_load(i) = a.gross_load(i);
    s.mix.annual_departures(i) = 200.0f + 150.0f * static_cast<float>(i);
  }
  s.mix.design_for_text = "MIXED AIRCRAFT";
  s.files.project_title = "THIRTY AIRCRAFT BENCHMARK";

  DesignParameters& p = s.params;
  p.subgrade_frost_code = 0;
  p.subgrade_cbr = 6.0f;
  p.subbase_count = 3;
  const float subbase_cbr[] = {8.0f, 12.0f, 20.0f};
  for (int j = 1; j <= kMaxSubbases; ++j) {
    p.subbase_frost_code(j) = 0;
    p.subbase_cbr(j) = subbase_cbr[j - 1];
  }
  p.base_item = 209;
  s.frost.degree_days = 1500.0f;
  s.frost.dry_density = 125.0f;
  s.frost.frost_penetration = 73.93f;
}

/// The optional sections as their screen dialogues leave them, so that a report repeats
/// them: stabilized base and subbases, a cohesionless subgrade, a medium swell potential.
void add_optional_sections(FlexibleDesignState& s) {
  s.sections.stabilization_type = 1;
  s.stabilization.base_type = 1;
  s.stabilization.subbase_type = 2;
  s.stabilization.base_equivalency_factor = 1.4f;
  s.stabilization.subbase_equivalency_factor = 1.6f;
  s.sections.compaction_subgrade_type = kCohesionlessSubgrade;
  s.sections.swelling_done = 1;
  s.swelling.swell_potential = 2;
  s.swelling.moisture_potential = 2;
}

/// The bench design of the flexible program: 30 aircraft, three subbases.
struct FlexibleBench : DesignBench<FlexibleDesignState> {
  FlexibleBench(int first, int last) : DesignBench(first, last, fill_thirty_aircraft_design) {}
};

/// Empty when one screen compute step of `design` closes every thickness and reaches the
/// closing note; otherwise what is wrong with the fixture.
std::string fixture_fault(const FlexibleDesignState& design) {
  auto copy = std::make_unique<FlexibleDesignState>(design);
  copy->run.destinations.first = kScreenUnit;
  copy->run.destinations.last = kScreenUnit;
  std::istringstream in(std::string(64, '\n'));
  std::ostringstream screen;
  PosixPlatform posix_platform;
  Console console(in, screen, false);
  ReportOutput out(console, posix_platform);
  run_compute_step(*copy, out);
  const std::string text = screen.str();
  if (text.find("WILL NOT CLOSE") != std::string::npos) return "a thickness does not close";
  if (text.find("CONTROLLING AIRCRAFT") == std::string::npos)
    return "no controlling aircraft block";
  if (text.find("ADDITIONAL NOTE") == std::string::npos) return "the step did not reach its note";
  return {};
}

void BM_CbrThickness(benchmark::State& state) {
  FlexibleBench b(kDiskUnit, kPrinterUnit);
  FlexibleDesignState& s = b.s;
  // Coverages and loads of the mix as the compute step has them.
  const TrafficConversion t =
      equivalent_traffic(mix_inputs_of(s.mix), s.aircraft, s.params.subgrade_cbr);
  int i = 0;
  run_counting_allocations(state, [&] {
    i = i % kMaxMixEntries + 1;
    const int k = s.mix.mix_aircraft(i);
    const CbrSolution h = cbr_thickness(s.aircraft, t.coverages(i), s.aircraft.alpha_row(k),
                                        s.params.subgrade_cbr, k, t.mix_design_load(i));
    benchmark::DoNotOptimize(h);
  });
}
BENCHMARK(BM_CbrThickness);

void BM_EquivalentTraffic(benchmark::State& state) {
  FlexibleBench b(kDiskUnit, kPrinterUnit);
  const MixInputs mix = mix_inputs_of(b.s.mix);
  run_counting_allocations(state, [&] {
    const TrafficConversion t = equivalent_traffic(mix, b.s.aircraft, b.s.params.subgrade_cbr);
    benchmark::DoNotOptimize(t.equivalent_coverages);
  });
}
BENCHMARK(BM_EquivalentTraffic);

/// A whole compute step; range(0) selects the destinations (0 screen, 1 disk and printer),
/// range(1) = 1 runs it as a report run does: the report header first and the optional
/// sections after the step.
void BM_FlexibleComputeStep(benchmark::State& state) {
  const bool report = state.range(0) == 1;
  const bool full_report = state.range(1) == 1;
  FlexibleBench b(report ? kDiskUnit : kScreenUnit, report ? kPrinterUnit : kScreenUnit);
  if (full_report) add_optional_sections(b.s);
  const std::string fault = fixture_fault(b.s);
  if (!fault.empty()) {
    state.SkipWithError(fault.c_str());
    return;
  }
  state.SetLabel(std::string(report ? "disk+printer" : "screen") +
                 (full_report ? ", header + step + optional sections" : ", step"));
  run_counting_allocations(state, [&] {
    if (full_report) write_state_report_header(b.s, b.out);
    run_compute_step(b.s, b.out);
  });
}
BENCHMARK(BM_FlexibleComputeStep)->Args({1, 0})->Args({0, 0})->Args({1, 1});

}  // namespace
