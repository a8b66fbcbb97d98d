// Designs per second of ktz-study in process, for a mix of rigid and flexible designs (new
// pavements, overlays, frost codes, bases, steel, 0 to 3 subbases): one core, and every core
// through the same runner the program uses. Each design is a whole design: the state filled
// from the checked input, the computation steps, the result rows.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_support.h"
#include "common/posix_platform.h"
#include "study/design_runner.h"
#include "study/result_output.h"
#include "study/study_file.h"

namespace {

using namespace ktz::study;

/// Twelve designs that between them take every path of the two programs' computations.
const char* const kDesigns = R"(
[[design]]
program = "rigid"
name = "r1"
traffic = [{ aircraft = "DUAL 200K", departures = 3000 }, { aircraft = "DTANDEM 400K", load = 380000, departures = 1200 }, { aircraft = "SINGLE 60K", departures = 6000 }]
subgrade_k = 100
granular_base_thickness = 6
stabilized_base_thickness = 4
concrete_strength = 650
[[design]]
program = "rigid"
name = "r2"
traffic = [{ aircraft = "DTANDEM 800K", departures = 2500 }]
design_option = 2
frost_code = 2
degree_days = 1500
dry_density = 120
nonfrost_base_thickness = 8
concrete_strength = 700
slab_length = 25
steel_type = 3
[[design]]
program = "rigid"
name = "r3"
pavement_type = 2
traffic = [{ aircraft = "DUAL 100K", departures = 8000 }, { aircraft = "SINGLE 30K", departures = 20000 }]
subgrade_k = 150
concrete_strength = 700
base_slab_thickness = 10
existing_slab_strength = 600
rigid_condition_index = 0.8
flexible_condition_index = 0.9
steel_area = 0.2
steel_type = 1
[[design]]
program = "rigid"
name = "r4"
traffic = [{ aircraft = "SINGLE 30K", departures = 50000 }]
frost_code = 0
degree_days = 3000
dry_density = 130
subgrade_k = 300
concrete_strength = 600
[[design]]
program = "rigid"
name = "r5"
pavement_type = 2
traffic = [{ aircraft = "DTANDEM 400K", departures = 1000 }, { aircraft = "DUAL 200K", departures = 4000 }]
frost_code = 4
degree_days = 800
dry_density = 110
concrete_strength = 750
base_slab_thickness = 12
existing_slab_strength = 650
rigid_condition_index = 0.5
flexible_condition_index = 0.7
[[design]]
program = "rigid"
name = "r6"
traffic = [{ aircraft = "DUAL 100K", departures = 12000 }, { aircraft = "DTANDEM 800K", departures = 600 }, { aircraft = "SINGLE 60K", departures = 9000 }, { aircraft = "DUAL 200K", departures = 2000 }]
subgrade_k = 50
granular_base_thickness = 9
granular_base_type = 2
concrete_strength = 680
[[design]]
program = "flexible"
name = "f1"
traffic = [{ aircraft = "DUAL 100K", departures = 1200 }, { aircraft = "SINGLE 30K", departures = 5000 }]
subgrade_cbr = 6
subbase_cbr = [12, 25]
[[design]]
program = "flexible"
name = "f2"
traffic = [{ aircraft = "DTANDEM 400K", departures = 800 }]
subgrade_frost_code = 0
degree_days = 1200
dry_density = 115
subgrade_cbr = 5
subbase_cbr = [15]
base_item = 208
[[design]]
program = "flexible"
name = "f3"
traffic = [{ aircraft = "DTANDEM 600K", departures = 3000 }, { aircraft = "DUAL 200K", departures = 6000 }, { aircraft = "SINGLE 60K", departures = 10000 }]
subgrade_frost_code = 3
subbase_cbr = [20, 0, 40]
subbase_frost_code = [0, 2, -1]
[[design]]
program = "flexible"
name = "f4"
traffic = [{ aircraft = "SINGLE 60K", departures = 25000 }]
subgrade_cbr = 12
[[design]]
program = "flexible"
name = "f5"
traffic = [{ aircraft = "DUAL 200K", load = 210000, departures = 4000 }, { aircraft = "DTANDEM 400K", departures = 900 }]
subgrade_cbr = 3.5
subbase_cbr = [10, 20, 30]
[[design]]
program = "flexible"
name = "f6"
traffic = [{ aircraft = "DUAL 100K", departures = 30000 }]
subgrade_frost_code = 1
degree_days = 2500
dry_density = 125
)";

/// The twelve designs, read once with the sample aircraft data.
const std::vector<Design>& designs() {
  // The static local is filled by the first call and kept for the life of the process. Both
  // benchmarks call designs() ahead of their timed loops, so writing, parsing and checking the
  // study text stays out of the measured time.
  static const std::vector<Design> loaded = [] {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "ktz-study-bench";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "designs.toml").string();
    std::string text = kDesigns;
    for (const char* file : {"RCRAFT.OKT", "FCRAFT.OKT"}) {
      // The key takes in the closing quote and the newline, so the inserted aircraft_file line
      // lands directly below the program line and inside the same [[design]] table. For RCRAFT.OKT
      // the first letter selects the rigid designs; the other file goes to the flexible ones.
      std::string key = "program = \"";
      key += file[0] == 'R' ? "rigid" : "flexible";
      key += "\"\n";
      const std::string with_file =
          key + "aircraft_file = \"" + std::string(SAMPLE_DATA_DIR) + "/" + file + "\"\n";
      // The replacement begins with the key itself, so the search has to resume behind the
      // inserted text. Resuming at the match would find the same place again and never end.
      for (std::size_t at = text.find(key); at != std::string::npos;
           at = text.find(key, at + with_file.size())) {
        text.replace(at, key.size(), with_file);
      }
    }
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the loader opens it by path.
    std::ofstream(path) << text;
    ktz::common::PosixPlatform files;
    AircraftCache aircraft(files);
    // The result is a vector of its own, so it outlives the temporary StudyFile and the removal of
    // the folder.
    std::vector<Design> all = StudyFile::load(files, path, aircraft).designs();
    std::filesystem::remove_all(dir);
    return all;
  }();
  return loaded;
}

void BM_DesignsOneCore(benchmark::State& state) {
  const std::vector<Design>& all = designs();
  std::size_t n = 0;
  for (auto _ : state) {
    // The index wraps round the list: with twelve designs, iteration 12 computes design 0 again.
    // Over many iterations the time is therefore an average of the whole mix, not of one design.
    DesignResult r = compute_design(all[n++ % all.size()]);
    benchmark::DoNotOptimize(r.rows.data());
  }
  // One iteration is one design, so the items-per-second figure reads as designs per second.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_DesignsOneCore);

void BM_DesignsAllCores(benchmark::State& state) {
  const std::vector<Design>& all = designs();
  // A multiple of the twelve designs: each is computed 10000 times per batch, so every iteration
  // has the same mix of work.
  constexpr std::size_t kBatch = 120000;
  RunOptions options;
  options.jobs = state.range(0) > 0 ? static_cast<int>(state.range(0))
                                    : static_cast<int>(std::thread::hardware_concurrency());
  std::size_t rows = 0;
  for (auto _ : state) {
    // Declared inside the timed loop so that each iteration hands out a full batch from point 0.
    std::size_t given = 0;
    run_stream(
        options, kBatch,
        [&](StreamItem& item) {
          item.point = given;
          // The comparison uses the value before the increment: points 0 to 119999 are accepted,
          // and the call that finds 120000 returns false. The counter is a plain variable, so this
          // callback depends on its calls not overlapping.
          return given++ < kBatch;
        },
        [&](StreamItem& item) {
          // This step reads the shared design list and writes only to its own item, which lets
          // different items be computed at the same time.
          const DesignResult r = compute_design(all[item.point % all.size()]);
          for (const ResultRow& row : r.rows) append_csv_row(item.text, row);
        },
        [&](StreamItem& item) {
          // Adds up the characters of CSV text, not the number of rows. Like the counter of the
          // first callback, the sum has no lock or atomic, so these calls must not overlap either.
          rows += item.text.size();
          return std::size_t{1};
        });
  }
  // Using the sum after the loop keeps the formatted text from counting as unused work.
  benchmark::DoNotOptimize(rows);
  // Each iteration is a whole batch, so 3 iterations count as 360000 designs. The rate is taken
  // over wall time through UseRealTime, since the CPU time of the benchmark's own thread would not
  // show work done on other threads.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kBatch));
  // Shows the resolved number of jobs, so the run with argument 0 tells how many it asked for.
  state.counters["threads"] = options.jobs;
}
// 0: every core.
BENCHMARK(BM_DesignsAllCores)->Arg(1)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
