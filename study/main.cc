// ktz-study: many rigid and flexible designs, and design curves, from one TOML file, computed
// by the design programs' own computation steps.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>

#include "common/fatal_error.h"
#include "common/sample_data_folder.h"
#include "ktz_version.h"
#include "study/design_curves.h"
#include "study/design_runner.h"
#include "study/result_output.h"
#include "study/study_file.h"

namespace {

using namespace ktz::study;

constexpr int kBadInput = 1;
constexpr int kBadUsage = 2;
/// The shell's status of a run stopped by SIGINT.
constexpr int kInterrupted = 130;

std::atomic<bool> g_stop{false};

extern "C" void on_interrupt(int /*signal*/) {
  g_stop.store(true);
}

void catch_interrupt() {
  struct sigaction action {};
  action.sa_handler = on_interrupt;
  sigemptyset(&action.sa_mask);
  // A write to a full pipe goes on after the signal, so that the row it holds is whole.
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

void put(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
}

int error(const std::string& message, int status) {
  std::fflush(stdout);
  std::fprintf(stderr, "ktz-study: %s\n", message.c_str());
  return status;
}

int default_jobs() {
  const unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : static_cast<int>(n);
}

void make_folder(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec || !std::filesystem::is_directory(dir)) {
    throw ktz::common::FatalError(dir + ": cannot create the folder" +
                                  (ec ? ": " + ec.message() : std::string()));
  }
}

int finish(std::size_t done, std::size_t total) {
  std::fflush(stdout);
  if (std::ferror(stdout) != 0) return error("cannot write the standard output", kBadInput);
  if (done < total) {
    return error("interrupted: " + std::to_string(done) + " of " + std::to_string(total) +
                     " designs written",
                 kInterrupted);
  }
  return 0;
}

int run_command(const std::string& file, bool json, const std::string& reports, int jobs) {
  AircraftCache aircraft;
  const StudyFile input = StudyFile::load(file, aircraft);
  if (!reports.empty()) make_folder(reports);
  std::vector<const Design*> designs;
  for (const Design& d : input.designs()) designs.push_back(&d);
  if (!json) put(csv_header());
  RunOptions options;
  options.jobs = jobs;
  options.reports_dir = reports;
  options.progress = isatty(STDERR_FILENO) != 0;
  options.stop = &g_stop;
  const std::size_t done = run_designs(
      designs, options,
      [&](std::size_t, DesignResult& r) {
        std::string text;
        for (const ResultRow& row : r.rows) text += json ? json_row(row) : csv_row(row);
        return text;
      },
      [](std::size_t, const std::string& text) { put(text); });
  return finish(done, designs.size());
}

void write_file(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) throw ktz::common::FatalError(path + ": cannot write the file");
}

int curves_command(const std::string& file, const std::string& out_dir, int jobs) {
  AircraftCache aircraft;
  StudyFile input = StudyFile::load(file, aircraft);
  if (input.studies().empty()) throw InputError(file + ": no [[study]] table");
  make_folder(out_dir);
  std::size_t total = 0;
  std::size_t done = 0;
  std::vector<const Design*> designs;
  for (const Study& s : input.studies())
    for (const Design& d : s.points) designs.push_back(&d);
  total = designs.size();
  std::vector<DesignResult> results(total);
  RunOptions options;
  options.jobs = jobs;
  options.progress = isatty(STDERR_FILENO) != 0;
  options.stop = &g_stop;
  // Each worker keeps the result of its own points; the charts are drawn once all are in.
  done = run_designs(
      designs, options,
      [&](std::size_t i, DesignResult& r) {
        results[i] = std::move(r);
        return std::string();
      },
      [](std::size_t, const std::string&) {});
  std::size_t first = 0;
  for (const Study& s : input.studies()) {
    const std::size_t n = s.points.size();
    if (first + n > done) break;  // interrupted: only the studies computed whole are written
    const std::vector<DesignResult> own(results.begin() + static_cast<std::ptrdiff_t>(first),
                                        results.begin() + static_cast<std::ptrdiff_t>(first + n));
    const std::string name = file_name_of(s.name);
    std::string path = out_dir;
    path += '/';
    path += name;
    write_file(path + ".csv", study_csv(s, own));
    write_file(path + ".svg", study_svg(s, own));
    put(path + ".svg\n");
    first += n;
  }
  return finish(done, total);
}

}  // namespace

int run_main(int argc, char** argv) {
  CLI::App app{
      "ktz-study: many rigid and flexible pavement designs, and design curves, from one TOML "
      "file"};
  app.set_version_flag("--version", std::string("ktz-study ") + KTZ_VERSION_TEXT);
  app.footer(
      "Aircraft data: RCRAFT.OKT and FCRAFT.OKT in the current folder unless a design's\n"
      "aircraft_file names another;\n" +
      ktz::common::sample_data_sentence(" ", false) + ",\nbeside the example airport-study.toml.");
  app.require_subcommand(1);
  int jobs = default_jobs();
  std::string file;
  bool json = false;
  std::string reports;
  std::string out_dir = ".";

  CLI::App* run = app.add_subcommand("run", "one CSV row per design and traffic area on stdout");
  run->add_option("FILE", file, "the TOML input file")->required();
  run->add_flag("--json", json, "JSON Lines instead of CSV");
  run->add_option("--reports", reports, "also write each design's disk report into DIR")
      ->type_name("DIR");
  run->add_option("-j,--jobs", jobs, "designs computed at once (default: every core)")
      ->check(CLI::PositiveNumber);

  CLI::App* curves =
      app.add_subcommand("curves", "a CSV and an SVG chart for each [[study]] of the file");
  curves->add_option("FILE", file, "the TOML input file")->required();
  curves->add_option("-o,--output", out_dir, "folder of the charts (default: .)")->type_name("DIR");
  curves->add_option("-j,--jobs", jobs, "designs computed at once (default: every core)")
      ->check(CLI::PositiveNumber);

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::string what = e.what();
    return error(what + " (ktz-study --help)", kBadUsage);
  }

  catch_interrupt();
  try {
    if (run->parsed()) return run_command(file, json, reports, jobs);
    return curves_command(file, out_dir, jobs);
  } catch (const InputError& e) {
    return error(e.what(), kBadInput);
  } catch (const ktz::common::FatalError& e) {
    return error(e.what(), kBadInput);
  }
}

int main(int argc, char** argv) {
  try {
    return run_main(argc, argv);
  } catch (const std::exception& e) {
    return error(e.what(), kBadInput);
  }
}
