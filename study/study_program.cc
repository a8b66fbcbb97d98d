#include "study/study_program.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "common/fatal_error.h"
#include "ktz_version.h"
#include "study/design_curves.h"
#include "study/design_runner.h"
#include "study/result_output.h"

namespace ktz::study {

namespace {

/// An error as one line: a control character of the text it quotes (a TOML string may hold
/// a line break, the parser's message quotes the character it saw) shown as \xHH.
std::string one_line(const std::string& message) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string line;
  for (const char ch : message) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x20 || byte == 0x7F) {
      line += "\\x";
      line += kHex[byte >> 4U];
      line += kHex[byte & 0xFU];
    } else {
      line += ch;
    }
  }
  return line;
}

int error(StudyEnvironment& env, const std::string& message, int status) {
  env.out.flush();
  env.err << "ktz-study: " << one_line(message) << '\n';
  env.err.flush();
  return status;
}

int default_jobs() {
  const unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : static_cast<int>(n);
}

void make_folder(common::Platform& platform, const std::string& dir) {
  const int failure = platform.make_folder(dir);
  if (failure != 0) {
    throw common::FatalError(dir + ": cannot create the folder: " + std::strerror(failure));
  }
}

int finish(StudyEnvironment& env, std::size_t done, std::size_t total) {
  env.out.flush();
  if (!env.out) return error(env, "cannot write the standard output", kBadInput);
  if (done < total) {
    return error(env,
                 "interrupted: " + std::to_string(done) + " of " + std::to_string(total) +
                     " designs written",
                 kInterrupted);
  }
  return 0;
}

RunOptions run_options(StudyEnvironment& env, int jobs) {
  RunOptions options;
  options.jobs = jobs;
  options.platform = &env.platform;
  options.progress = env.progress;
  options.stop = env.stop;
  return options;
}

/// The points of a study checked as designs, on the workers, without computing them.
void check_points(StudyStream& stream, const Study& study, const RunOptions& options) {
  const std::size_t n = StudyStream::point_count(study);
  std::size_t given = 0;
  run_stream(
      options, 0,
      [&](StreamItem& item) {
        if (given == n) return false;
        item.point = given++;
        return true;
      },
      [&](StreamItem& item) { (void)stream.point(study, item.point); },
      [](StreamItem&) { return std::size_t{0}; });
}

int run_command(StudyEnvironment& env, const std::string& file, bool json,
                const std::string& reports, int jobs) {
  AircraftCache aircraft(env.platform);
  StudyStream stream(env.platform, file, aircraft, env.limits);
  if (!reports.empty()) make_folder(env.platform, reports);
  const RunOptions options = run_options(env, jobs);
  // The heading goes out with the first row, so that a file refused at its first design
  // writes nothing.
  bool heading = json;
  const std::size_t done = run_stream(
      options, stream.design_headers(), [&](StreamItem& item) { return stream.next(item.piece); },
      [&](StreamItem& item) {
        item.designs = stream.read(item.piece);
        for (const Design& d : item.designs.designs) {
          const DesignResult r = compute_design(d);
          for (const ResultRow& row : r.rows) {
            if (json) {
              append_json_row(item.text, row);
            } else {
              append_csv_row(item.text, row);
            }
          }
        }
        // Dropped here, on the worker, unless their reports are still to be written.
        if (reports.empty()) item.designs.designs.clear();
      },
      [&](StreamItem& item) {
        stream.accept(item.piece, item.designs);
        if (!heading && !item.text.empty()) {
          env.out << csv_header();
          heading = true;
        }
        env.out << item.text;
        // The reports are written in order, once the design's name is known to be its own.
        for (const Design& d : item.designs.designs) {
          if (!reports.empty()) {
            write_design_report(d, env.platform, reports + "/" + d.report_name + ".txt");
          }
        }
        return item.designs.names.size();
      });
  if (env.stop != nullptr && env.stop->load()) {
    return finish(env, done, std::max(stream.design_headers(), done));
  }
  Study study;
  while (stream.next_study(study)) check_points(stream, study, options);
  if (!heading) env.out << csv_header();
  return finish(env, done, done);
}

void write_file(common::Platform& platform, const std::string& path, const std::string& text) {
  int failure = 0;
  const std::unique_ptr<common::OutputChannel> file =
      platform.open_output(path, common::OpenPolicy::kReplace, failure);
  if (file == nullptr || file->write(text) != 0 || file->close() != 0) {
    throw common::FatalError(path + ": cannot write the file");
  }
}

/// A file written as it is made, a megabyte at a time.
class FileWriter {
 public:
  FileWriter(common::Platform& platform, std::string path) : path_(std::move(path)) {
    int failure = 0;
    file_ = platform.open_output(path_, common::OpenPolicy::kReplace, failure);
    if (file_ == nullptr) throw common::FatalError(path_ + ": cannot write the file");
  }
  void write(const std::string& text) {
    buffer_ += text;
    if (buffer_.size() >= kFlushBytes) flush();
  }
  void close() {
    flush();
    if (file_->close() != 0) throw common::FatalError(path_ + ": cannot write the file");
  }

 private:
  static constexpr std::size_t kFlushBytes = std::size_t{1} << 20;
  void flush() {
    if (!buffer_.empty() && file_->write(buffer_) != 0) {
      throw common::FatalError(path_ + ": cannot write the file");
    }
    buffer_.clear();
  }
  std::string path_;
  std::unique_ptr<common::OutputChannel> file_;
  std::string buffer_;
};

/// The designs of the file checked, on the workers, without computing them.
void check_designs(StudyStream& stream, const RunOptions& options) {
  run_stream(
      options, 0, [&](StreamItem& item) { return stream.next(item.piece); },
      [&](StreamItem& item) { item.designs = stream.read(item.piece); },
      [&](StreamItem& item) {
        stream.accept(item.piece, item.designs);
        return std::size_t{0};
      });
}

int curves_command(StudyEnvironment& env, const std::string& file, const std::string& out_dir,
                   int jobs) {
  AircraftCache aircraft(env.platform);
  StudyStream stream(env.platform, file, aircraft, env.limits);
  const RunOptions options = run_options(env, jobs);
  check_designs(stream, options);
  std::size_t done = 0;
  std::size_t total = 0;
  bool any = false;
  Study study;
  while (stream.next_study(study)) {
    if (!any) make_folder(env.platform, out_dir);
    any = true;
    const std::size_t n = StudyStream::point_count(study);
    total += n;
    if (env.stop != nullptr && env.stop->load()) continue;
    // The points are computed and written as they come; the chart keeps what it draws.
    StudyChart chart(study, stream.point(study, 0));
    const std::string path = out_dir + '/' + file_name_of(study.name);
    FileWriter csv(env.platform, path + ".csv");
    csv.write(study_csv_header(study));
    std::size_t given = 0;
    const std::size_t computed = run_stream(
        options, n,
        [&](StreamItem& item) {
          if (given == n) return false;
          item.point = given++;
          return true;
        },
        [&](StreamItem& item) {
          DesignResult r = compute_design(stream.point(study, item.point));
          item.text = study_csv_rows(study, item.point, r);
          chart.keep(r, item.values, item.marks);
        },
        [&](StreamItem& item) {
          csv.write(item.text);
          chart.add(item.values, item.marks);
          return std::size_t{1};
        });
    csv.close();
    done += computed;
    if (computed < n) continue;  // interrupted: only the studies computed whole are drawn
    write_file(env.platform, path + ".svg", study_svg(study, chart));
    env.out << path << ".svg\n";
  }
  if (!any) throw InputError(file + ": no [[study]] table");
  return finish(env, done, total);
}

}  // namespace

int run_study(int argc, const char* const* argv, StudyEnvironment& env) {
  CLI::App app{
      "ktz-study: many rigid and flexible pavement designs, and design curves, from one TOML "
      "file"};
  app.set_version_flag("--version", std::string("ktz-study ") + KTZ_VERSION_TEXT);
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
  const std::string most_help = "the most designs and study points the file may hold (default: " +
                                std::to_string(env.limits.designs) + ")";
  run->add_option("--max-designs", env.limits.designs, most_help)->check(CLI::PositiveNumber);

  CLI::App* curves =
      app.add_subcommand("curves", "a CSV and an SVG chart for each [[study]] of the file");
  curves->add_option("FILE", file, "the TOML input file")->required();
  curves->add_option("-o,--output", out_dir, "folder of the charts (default: .)")->type_name("DIR");
  curves->add_option("-j,--jobs", jobs, "designs computed at once (default: every core)")
      ->check(CLI::PositiveNumber);
  curves->add_option("--max-designs", env.limits.designs, most_help)->check(CLI::PositiveNumber);

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e, env.out, env.err);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e, env.out, env.err);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e, env.out, env.err);
  } catch (const CLI::ParseError& e) {
    const std::string what = e.what();
    return error(env, what + " (ktz-study --help)", kBadUsage);
  }

  try {
    if (run->parsed()) return run_command(env, file, json, reports, jobs);
    return curves_command(env, file, out_dir, jobs);
  } catch (const InputError& e) {
    return error(env, e.what(), kBadInput);
  } catch (const common::FatalError& e) {
    return error(env, e.what(), kBadInput);
  } catch (const std::exception& e) {
    return error(env, e.what(), kBadInput);
  }
}

}  // namespace ktz::study
