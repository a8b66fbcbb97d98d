// Speed and heap use of the rigid design: one slab thickness solution, and whole
// computation passes over a mix of 30 aircraft to the disk file and printer and to the
// screen.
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
#include "rigid/computation_pass.h"
#include "rigid/design.h"
#include "rigid/rigid_design_state.h"
#include "rigid/slab_thickness.h"
#include "rigid/traffic_conversion.h"

using namespace ktz::common;
using namespace ktz::rigid;

namespace {

/// One kind of aircraft of the illustrative data: gross load (lb), gear load divisor,
/// main-gear load fraction, pass-to-coverage ratio, gear class, main-gear wheels and the
/// edge-stress coefficients parallel to and angled at the joint.
struct AircraftKind {
  const char* name;
  float gross_load;
  float divisor;
  float fraction;
  float pass_to_coverage;
  int gear_class;
  int wheels;
  std::array<float, 3> parallel;
  std::array<float, 3> angled;
};

constexpr AircraftKind kKinds[] = {
    {"SINGLE",
     30000.0f,
     1000.0f,
     0.95f,
     5.2f,
     1,
     2,
     {-1442.59f, 826.991f, 9.5221f},
     {-1442.59f, 826.991f, 9.5221f}},
    {"SINGLE",
     60000.0f,
     1000.0f,
     0.95f,
     5.0f,
     1,
     2,
     {-1107.70f, 635.010f, 7.3116f},
     {-1107.70f, 635.010f, 7.3116f}},
    {"DUAL",
     100000.0f,
     2000.0f,
     0.95f,
     3.5f,
     2,
     4,
     {-1760.81f, 1009.416f, 11.6225f},
     {-1760.81f, 1009.416f, 11.6225f}},
    {"DUAL",
     200000.0f,
     2000.0f,
     0.95f,
     3.4f,
     2,
     4,
     {-1252.50f, 718.015f, 8.2673f},
     {-1252.50f, 718.015f, 8.2673f}},
    {"DTANDEM",
     400000.0f,
     4000.0f,
     0.95f,
     1.8f,
     3,
     8,
     {-1531.75f, 878.104f, 10.1106f},
     {-1654.29f, 948.352f, 10.9194f}},
    {"DTANDEM",
     800000.0f,
     4000.0f,
     0.93f,
     1.7f,
     3,
     16,
     {-978.08f, 560.701f, 6.4560f},
     {-1056.33f, 605.557f, 6.9725f}},
};
constexpr int kKindCount = static_cast<int>(sizeof kKinds / sizeof kKinds[0]);

/// A full table of 30 aircraft (each kind at five weights, 80 % to 120 % of its load),
/// every one of them in the mix at its own weight with its own departures; a new pavement
/// with frost code 0 on k 200 with 6 in of crushed base and 4 in of stabilized base.
void fill_thirty_aircraft_design(RigidDesignState& s) {
  AircraftTraffic& t = s.traffic;
  AircraftList& a = s.aircraft;
  for (int k = 1; k <= kMaxAircraft; ++k) {
    const AircraftKind& kind = kKinds[(k - 1) % kKindCount];
    const float weight = 0.8f + 0.1f * static_cast<float>((k - 1) / kKindCount);
    const float load = kind.gross_load * weight;
    char name[32];
    std::snprintf(name, sizeof name, "%s %.0fK", kind.name, static_cast<double>(load / 1000.0f));
    s.aircraft.aircraft_name(k) = name;
    s.aircraft.gross_load(k) = load;
    a.gear_load_divisor(k) = kind.divisor;
    a.main_gear_load_fraction(k) = kind.fraction;
    a.pass_to_coverage(k) = kind.pass_to_coverage;
    a.gear_class(k) = kind.gear_class;
    a.main_gear_wheels(k) = kind.wheels;
    a.stress_coefficients[0](k) = kind.parallel;
    a.stress_coefficients[1](k) = kind.angled;
  }
  s.aircraft.count = kMaxAircraft;
  t.mix_count = kMaxMixEntries;
  for (int i = 1; i <= kMaxMixEntries; ++i) {
    t.mix_aircraft(i) = i;
    s.loads.design_load(i) = s.aircraft.gross_load(i);
    t.annual_departures(i) = 200.0f + 150.0f * static_cast<float>(i);
  }
  s.texts.design_type_text = "STANDARD";
  s.names.project_title = "THIRTY AIRCRAFT BENCHMARK";

  DesignParameters& p = s.params;
  p.design_option = 1;
  p.pavement_type = 1;
  p.frost_code = 0;
  p.subgrade_k = 200.0f;
  p.design_k = p.subgrade_k;
  p.granular_base_thickness = 6.0f;
  p.granular_base_type = 1;
  p.stabilized_base_thickness = 4.0f;
  p.concrete_strength = 650.0f;
  p.steel_working_stress = 40000.0f;
  s.run.steel_area_input = 0.1f;
  s.run.slab_length_input = 0.0f;
  s.frost.degree_days = 1500.0f;
  s.frost.dry_density = 125.0f;
  s.frost.frost_penetration = 73.93f;
}

/// The same mix over an existing 10 in slab of weaker concrete in fair condition.
void make_overlay(RigidDesignState& s) {
  DesignParameters& p = s.params;
  p.pavement_type = 2;
  p.base_slab_thickness = 10.0f;
  p.existing_slab_strength = 600.0f;
  p.rigid_condition_index = 0.8f;
  p.flexible_condition_index = 0.5f;
}

/// The bench design of the rigid program: 30 aircraft on k 200 with both bases.
struct RigidBench : DesignBench<RigidDesignState> {
  RigidBench(int first, int last) : DesignBench(first, last, fill_thirty_aircraft_design) {}

  /// One pass as the design loop starts it.
  void pass() { run_computation_pass(s, out); }
};

/// Empty when one screen pass of `s` closes every thickness and reaches the results;
/// otherwise what is wrong with the fixture.
std::string fixture_fault(const RigidDesignState& design) {
  auto copy = std::make_unique<RigidDesignState>(design);
  copy->run.destinations.first = kScreenUnit;
  copy->run.destinations.last = kScreenUnit;
  std::istringstream in(std::string(64, '\n'));
  std::ostringstream screen;
  PosixPlatform posix_platform;
  Console console(in, screen, false);
  ReportOutput out(console, posix_platform);
  run_computation_pass(*copy, out);
  const std::string text = screen.str();
  if (text.find("WILL NOT CLOSE") != std::string::npos) return "a thickness does not close";
  if (text.find("CONTROLLING AIRCRAFT") == std::string::npos)
    return "no controlling aircraft block";
  if (text.find("NOTE: 1)") == std::string::npos) return "the pass did not reach its notes";
  return {};
}

void BM_SolveSlabThickness(benchmark::State& state) {
  RigidBench b(kDiskUnit, kPrinterUnit);
  RigidDesignState& s = b.s;
  // Coverages and loads of the mix as the pass has them, on the raised foundation.
  const RigidDesign d = design(inputs_of(s), s.aircraft);
  s.params.design_k = d.modulus.k;
  s.params.stiffness_ratio = d.stiffness_ratio;
  const TrafficConversion& t = d.traffic;
  int i = 0;
  run_counting_allocations(state, [&] {
    i = i % kMaxMixEntries + 1;
    const SlabSolution h = solve_slab_thickness(s, t.coverages(i), s.params.concrete_strength,
                                                s.traffic.mix_aircraft(i), t.mix_design_load(i));
    benchmark::DoNotOptimize(h.thickness);
  });
}
BENCHMARK(BM_SolveSlabThickness);

void BM_ConvertTraffic(benchmark::State& state) {
  RigidBench b(kDiskUnit, kPrinterUnit);
  const RigidDesign d = design(inputs_of(b.s), b.s.aircraft);
  b.s.params.design_k = d.modulus.k;
  b.s.params.stiffness_ratio = d.stiffness_ratio;
  run_counting_allocations(state, [&] {
    const TrafficConversion converted = convert_traffic(b.s);
    benchmark::DoNotOptimize(converted.non_closures.count);
    benchmark::DoNotOptimize(converted.equivalent_coverages);
  });
}
BENCHMARK(BM_ConvertTraffic);

/// A whole computation pass; range(0) selects the destinations (0 screen, 1 disk and
/// printer), range(1) the pavement (1 new, 2 overlay).
void BM_RigidComputationPass(benchmark::State& state) {
  const bool report = state.range(0) == 1;
  RigidBench b(report ? kDiskUnit : kScreenUnit, report ? kPrinterUnit : kScreenUnit);
  if (state.range(1) == 2) make_overlay(b.s);
  const std::string fault = fixture_fault(b.s);
  if (!fault.empty()) {
    state.SkipWithError(fault.c_str());
    return;
  }
  state.SetLabel(std::string(report ? "disk+printer" : "screen") +
                 (state.range(1) == 2 ? ", overlay" : ", new"));
  run_counting_allocations(state, [&] { b.pass(); });
}
BENCHMARK(BM_RigidComputationPass)->ArgsProduct({{1, 0}, {1, 2}});

}  // namespace
