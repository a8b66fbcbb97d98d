#include "study/study_program.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/carriage_control.h"
#include "common/fatal_error.h"
#include "common/forwarding_platform.h"
#include "common/sample_data_folder.h"
#include "ktz_version.h"
#include "study/chart_image.h"
#include "study/design_curves.h"
#include "study/design_runner.h"
#include "study/result_output.h"
#include "study/summary_table.h"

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

/// A run stopped early: "interrupted" and how far it got, naming the signal that stopped it;
/// the status is the shell's for that signal.
int interrupted(StudyEnvironment& env, const std::string& how_far) {
  const int signal = env.stop_signal != nullptr ? env.stop_signal->load() : 0;
  const char* name = nullptr;
  switch (signal) {
    case SIGINT:
      name = "SIGINT";
      break;
    case SIGTERM:
      name = "SIGTERM";
      break;
    case SIGHUP:
      name = "SIGHUP";
      break;
    case SIGQUIT:
      name = "SIGQUIT";
      break;
    case SIGUSR1:
      name = "SIGUSR1";
      break;
    default:
      break;
  }
  const std::string cause = name != nullptr ? std::string(" by ") + name : std::string();
  return error(env, "interrupted" + cause + how_far, signal != 0 ? 128 + signal : kInterrupted);
}

/// The jobs a run may take: from 1 to a bound that no machine's cores reach (each is a
/// thread).
constexpr int kMostJobs = 1024;
/// The most designs a summary table holds: it is aligned over all its rows, which are kept
/// until the last design is computed (some 3 KB a design).
constexpr std::size_t kMostSummaryDesigns = 100000;

CLI::Validator jobs_check() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        int n = 0;
        const char* end = text.data() + text.size();
        const auto [at, failure] = std::from_chars(text.data(), end, n);
        if (failure == std::errc() && at == end && n >= 1 && n <= kMostJobs) return {};
        return "must be a whole number from 1 to " + std::to_string(kMostJobs) + " (" + text + ")";
      },
      "1 to " + std::to_string(kMostJobs));
}

using common::ForwardingPlatform;

/// A platform that opens the standard input by the name kName, and everything else through
/// the platform it wraps.
class StandardInputPlatform final : public ForwardingPlatform {
 public:
  static constexpr const char* kName = "<stdin>";

  StandardInputPlatform(common::Platform& base, std::istream* in)
      : ForwardingPlatform(base), in_(in) {}

  /// The standard input is read once, whole, and each opening reads it from its start.
  std::unique_ptr<std::istream> open_input(const std::string& name, int& error) override {
    if (name != kName || in_ == nullptr) return ForwardingPlatform::open_input(name, error);
    if (!held_) {
      std::ostringstream whole;
      whole << in_->rdbuf();
      held_ = whole.str();
    }
    return std::make_unique<std::istringstream>(*held_);
  }

 private:
  std::istream* in_;
  std::optional<std::string> held_;
};

/// A report written as plain text: its records are kept until it is closed, then written with
/// their carriage control applied.
class PlainTextChannel final : public common::OutputChannel {
 public:
  explicit PlainTextChannel(std::unique_ptr<common::OutputChannel> file) : file_(std::move(file)) {}

  int write(std::string_view bytes) override {
    records_ += bytes;
    return 0;
  }
  int lock() override { return file_->lock(); }
  void unlock() override { file_->unlock(); }
  int close() override {
    const int failure = file_->write(common::plain_text(records_));
    const int closing = file_->close();
    return failure != 0 ? failure : closing;
  }
  bool has_name(const std::string& name) const override { return file_->has_name(name); }

 private:
  std::unique_ptr<common::OutputChannel> file_;
  std::string records_;
};

/// A platform that writes the files of the folder `reports` as plain text, and everything
/// through the platform it wraps.
class PlainReportPlatform final : public ForwardingPlatform {
 public:
  PlainReportPlatform(common::Platform& base, const std::string& reports)
      : ForwardingPlatform(base), prefix_(reports + "/") {}

  std::unique_ptr<common::OutputChannel> open_output(const std::string& name,
                                                     common::OpenPolicy policy,
                                                     int& error) override {
    std::unique_ptr<common::OutputChannel> file =
        ForwardingPlatform::open_output(name, policy, error);
    if (file == nullptr || name.rfind(prefix_, 0) != 0) return file;
    return std::make_unique<PlainTextChannel>(std::move(file));
  }

 private:
  std::string prefix_;
};

int default_jobs() {
  const unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : static_cast<int>(std::min(n, static_cast<unsigned>(kMostJobs)));
}

/// The name of the file that tries a folder before the work: written and removed.
constexpr const char* kProbe = "/.ktz-study-probe";

/// Creates the output folder `dir` and tries a file in it, so that a folder that cannot be
/// written is told before anything is computed.
void make_folder(common::Platform& platform, const std::string& dir) {
  int failure = platform.make_folder(dir);
  if (failure != 0) {
    throw common::FatalError(dir + ": cannot create the folder: " + std::strerror(failure));
  }
  const std::string probe = dir + kProbe;
  const std::unique_ptr<common::OutputChannel> file =
      platform.open_output(probe, common::OpenPolicy::kReplace, failure);
  if (file != nullptr) {
    failure = file->close();
    (void)platform.remove_file(probe);
  }
  if (failure != 0) {
    throw common::FatalError(dir + ": cannot write into the folder: " + std::strerror(failure));
  }
}

/// What a file's name ends with while it is written: it takes its own name once whole, so
/// that no file that is not complete stands under its final name.
constexpr const char* kPartial = ".part";

/// The file `path` written whole as `path` + kPartial by `write`, then renamed; on a failure
/// the partial file is removed and the error names `path`.
void write_whole(common::Platform& platform, const std::string& path,
                 const std::function<void(const std::string&)>& write) {
  const std::string part = path + kPartial;
  try {
    write(part);
  } catch (const common::FatalError& e) {
    (void)platform.remove_file(part);
    std::string message = e.what();
    for (std::size_t at = message.find(part); at != std::string::npos;
         at = message.find(part, at + path.size())) {
      message.replace(at, part.size(), path);
    }
    throw common::FatalError(message);
  }
  const int failure = platform.rename_file(part, path);
  if (failure != 0) {
    (void)platform.remove_file(part);
    throw common::FatalError(path + ": cannot write the file: " + std::strerror(failure));
  }
}

/// A failed write to the standard output (a closed pipe, a full disk, a file-size limit)
/// ends the run when it happens, with its cause: the rows before it are out.
std::string output_failure() {
  const int cause = errno;
  return std::string("cannot write the standard output") +
         (cause != 0 ? std::string(": ") + std::strerror(cause) : "");
}

void check_output(StudyEnvironment& env) {
  if (!env.out) throw common::FatalError(output_failure());
}

int finish(StudyEnvironment& env, std::size_t done, std::size_t total) {
  env.out.flush();
  if (!env.out) return error(env, output_failure(), kBadInput);
  if (done < total) {
    return interrupted(
        env, ": " + std::to_string(done) + " of " + std::to_string(total) + " designs written");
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
                const std::string& reports, int jobs, std::optional<TableStyle> table) {
  const RunOptions options = run_options(env, jobs);
  AircraftCache aircraft(env.platform, AircraftCache::Holding::kBorrowed);
  std::optional<LoadingBar> loading(std::in_place, env.progress, options.started);
  StudyStream stream(env.platform, file, aircraft, env.limits,
                     static_cast<std::size_t>(options.jobs));
  loading.reset();
  if (table && stream.design_headers() > kMostSummaryDesigns) {
    throw InputError(file + ": " + std::to_string(stream.design_headers()) +
                     " designs: a summary table holds at most " +
                     std::to_string(kMostSummaryDesigns) + " (--format csv has no such limit)");
  }
  if (!reports.empty()) make_folder(env.platform, reports);
  // The heading goes out with the first row, so that a file refused at its first design
  // writes nothing. A summary is aligned over all its rows: they are kept to the end.
  bool heading = json || table.has_value();
  std::vector<ResultRow> summary_rows;
  const std::size_t done = run_stream(
      options, stream.design_headers(), [&](StreamItem& item) { return stream.next(item.piece); },
      [&](StreamItem& item) {
        stream.read(item.piece, item.designs);
        for (const Design& d : item.designs.designs) {
          DesignResult r = compute_design(d);
          for (ResultRow& row : r.rows) {
            if (table) {
              item.rows.push_back(std::move(row));
            } else if (json) {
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
        check_output(env);
        for (ResultRow& row : item.rows) summary_rows.push_back(std::move(row));
        // The reports are written in order, once the design's name is known to be its own
        // and its rows are out: no report stands without its row.
        if (!item.designs.designs.empty() && !reports.empty()) {
          env.out.flush();
          check_output(env);
        }
        for (const Design& d : item.designs.designs) {
          if (!reports.empty()) {
            write_whole(
                env.platform, reports + "/" + d.report_name + ".txt",
                [&](const std::string& part) { write_design_report(d, env.platform, part); });
          }
        }
        return item.designs.names.size();
      });
  if (table) env.out << summary_table(summary_rows, *table);
  if (env.stop != nullptr && env.stop->load()) {
    return finish(env, done, std::max(stream.design_headers(), done));
  }
  Study study;
  while (stream.next_study(study)) check_points(stream, study, options);
  if (!heading) env.out << csv_header();
  return finish(env, done, done);
}

void write_file(common::Platform& platform, const std::string& path, const std::string& text) {
  write_whole(platform, path, [&](const std::string& part) {
    int failure = 0;
    const std::unique_ptr<common::OutputChannel> file =
        platform.open_output(part, common::OpenPolicy::kReplace, failure);
    if (file == nullptr) failure = failure != 0 ? failure : EIO;
    if (failure == 0) failure = file->write(text);
    const int closing = file != nullptr ? file->close() : 0;
    if (failure == 0) failure = closing;
    if (failure != 0)
      throw common::FatalError(part + ": cannot write the file: " + std::strerror(failure));
  });
}

/// The image formats of the charts besides SVG.
struct ChartFormats {
  bool png = false;
  bool pdf = false;
};

/// A file written as it is made, a megabyte at a time.
class FileWriter {
 public:
  /// Written as `path` + kPartial, renamed by `close`; removed if never closed.
  FileWriter(common::Platform& platform, std::string path)
      : platform_(platform), path_(std::move(path)), part_(path_ + kPartial) {
    int failure = 0;
    file_ = platform.open_output(part_, common::OpenPolicy::kReplace, failure);
    if (file_ == nullptr) fail(failure);
  }
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;
  ~FileWriter() {
    if (file_ == nullptr) return;
    (void)file_->close();
    (void)platform_.remove_file(part_);
  }
  void write(const std::string& text) {
    buffer_ += text;
    if (buffer_.size() >= kFlushBytes) flush();
  }
  void close() {
    flush();
    const int failure = file_->close();
    file_ = nullptr;
    if (failure != 0) fail(failure);
    const int renaming = platform_.rename_file(part_, path_);
    if (renaming != 0) fail(renaming);
  }

 private:
  static constexpr std::size_t kFlushBytes = std::size_t{1} << 20;
  void flush() {
    const int failure = buffer_.empty() ? 0 : file_->write(buffer_);
    if (failure != 0) fail(failure);
    buffer_.clear();
  }
  [[noreturn]] void fail(int failure) {
    if (file_ != nullptr) (void)file_->close();
    file_ = nullptr;
    (void)platform_.remove_file(part_);
    throw common::FatalError(path_ + ": cannot write the file" +
                             (failure != 0 ? std::string(": ") + std::strerror(failure) : ""));
  }
  common::Platform& platform_;
  std::string path_;
  std::string part_;
  std::unique_ptr<common::OutputChannel> file_;
  std::string buffer_;
};

/// The designs of the file checked, on the workers, without computing them: on the calling
/// thread alone when they are so few that starting the workers would take longer.
void check_designs(StudyStream& stream, const RunOptions& options) {
  constexpr std::size_t kFewDesigns = 64;
  RunOptions checking = options;
  if (stream.design_headers() <= kFewDesigns) checking.jobs = 1;
  run_stream(
      checking, 0, [&](StreamItem& item) { return stream.next(item.piece); },
      [&](StreamItem& item) { stream.read(item.piece, item.designs); },
      [&](StreamItem& item) {
        stream.accept(item.piece, item.designs);
        return std::size_t{0};
      });
}

/// The points of a study handed out in runs of this many, so that taking them in order
/// costs little beside computing them.
constexpr std::size_t kPointsPerItem = 32;
/// The runs of points in flight: enough that the workers go on while a study's chart is
/// drawn, few enough that the memory stays a few megabytes.
constexpr std::size_t kItemsInFlight = 384;

/// One study of `curves` while its points are computed: the chart keeps what it draws; the
/// CSV, written as the points come, and the progress bar are the calling thread's. The
/// study's items are its runs of points and then its chart: the chart is drawn on a worker
/// once every point is in its place, while the calling thread closes the CSV.
struct StudyPoints {
  explicit StudyPoints(Study s) : study(std::move(s)), points(StudyStream::point_count(study)) {}
  /// Whether `item` of this study is its chart, not a run of points.
  bool is_chart(const StreamItem& item) const { return item.point == points; }
  Study study;
  std::size_t points;
  std::optional<StudyChart> chart;  ///< each point in its place, by the worker of it
  /// The points not yet in their places (computed, or failed): the chart waits for none.
  std::atomic<std::size_t> left{points};
  std::string svg;
  std::string path;  ///< of its files, without the extension
  std::optional<FileWriter> csv;
  std::optional<ProgressBar> bar;
  std::size_t taken = 0;
};

int curves_command(StudyEnvironment& env, const std::string& file, const std::string& out_dir,
                   int jobs, ChartFormats formats) {
  if ((formats.png || formats.pdf) && !chart_images_available()) {
    throw common::FatalError(std::string(formats.png ? "--png" : "--pdf") +
                             ": this ktz-study was built without librsvg: SVG charts only");
  }
  const RunOptions options = run_options(env, jobs);
  AircraftCache aircraft(env.platform, AircraftCache::Holding::kBorrowed);
  std::optional<LoadingBar> loading(std::in_place, env.progress, options.started);
  StudyStream stream(env.platform, file, aircraft, env.limits,
                     static_cast<std::size_t>(options.jobs));
  loading.reset();
  check_designs(stream, options);
  if (env.stop != nullptr && env.stop->load()) {
    env.out.flush();
    return interrupted(env, " while the file was read: no chart written");
  }
  Study first;
  if (!stream.next_study(first)) throw InputError(file + ": no [[study]] table");
  make_folder(env.platform, out_dir);
  std::size_t studies = 1;
  std::size_t total = StudyStream::point_count(first);
  std::size_t charted = 0;
  // The points of all the studies are one stream, so that the workers go on with the next
  // study while one is written and drawn. A study's rows and chart are written in order on
  // this thread, as its items come: its CSV opened with its first point and closed with its
  // last, its chart (drawn on a worker) written after, each study with a progress bar of
  // its own.
  std::shared_ptr<StudyPoints> reading;  // the study the reader is at
  std::size_t next_point = 0;
  bool chart_given = false;   // the chart item of the study the reader is at
  std::exception_ptr unread;  // a fault of a [[study]] table the reader found
  auto next = [&](StreamItem& item) {
    if (reading != nullptr && next_point == reading->points && !chart_given) {
      item.group = reading;
      item.point = reading->points;
      item.slow = true;
      chart_given = true;
      return true;
    }
    if (reading == nullptr || next_point == reading->points) {
      Study study;
      if (reading == nullptr) {
        study = std::move(first);
      } else {
        try {
          if (!stream.next_study(study)) return false;
        } catch (...) {
          unread = std::current_exception();
          throw;
        }
        ++studies;
        total += StudyStream::point_count(study);
      }
      auto points = std::make_shared<StudyPoints>(std::move(study));
      // The chart's default layers are those of the first point: a fault of it is the
      // study's first.
      points->chart.emplace(points->study, stream.point(points->study, 0));
      points->chart->reserve_points(points->points);
      reading = std::move(points);
      next_point = 0;
      chart_given = false;
    }
    item.group = reading;
    item.point = next_point;
    next_point = std::min(reading->points, next_point + kPointsPerItem);
    return true;
  };
  // The memory of the charts' texts, written and reused, so that a chart drawn on each
  // worker in turn does not leave the memory of one with each.
  std::mutex spare_mutex;
  std::vector<std::string> spare;
  auto spare_text = [&] {
    const std::lock_guard<std::mutex> lock(spare_mutex);
    if (spare.empty()) return std::string();
    std::string text = std::move(spare.back());
    spare.pop_back();
    return text;
  };
  auto work = [&](StreamItem& item) {
    StudyPoints& points = *static_cast<StudyPoints*>(item.group.get());
    if (points.is_chart(item)) {
      // The chart item comes after every run of the study's points, so each of those is
      // claimed and being computed: at most a worker's last runs are left to wait for.
      for (std::size_t left = points.left.load(); left != 0; left = points.left.load()) {
        points.left.wait(left);
      }
      points.svg = study_svg(points.study, *points.chart, spare_text());
      return;
    }
    const std::size_t end = std::min(points.points, item.point + kPointsPerItem);
    // Counted as placed however the run ends: a failed run is reported in its turn, and the
    // chart, never written then, must not wait for it.
    struct Placed {
      StudyPoints& points;
      std::size_t count;
      ~Placed() {
        if (points.left.fetch_sub(count) == count) points.left.notify_all();
      }
    } placed{points, end - item.point};
    for (std::size_t p = item.point; p < end; ++p) {
      const DesignResult r = compute_design(stream.point(points.study, p));
      append_study_csv_rows(item.text, points.study, p, r);
      points.chart->keep(r, item.values, item.marks);
    }
    points.chart->place(item.point, item.values, item.marks);
  };
  std::shared_ptr<StudyPoints> writing;  // the study whose rows are being written
  auto draw = [&](StudyPoints& points) {
    const std::string& path = points.path;
    std::string svg = std::move(points.svg);
    points.chart.reset();
    write_file(env.platform, path + ".svg", svg);
    env.out << path << ".svg\n";
    const auto image = [&](const char* extension, std::string (*render)(const std::string&)) {
      std::string bytes;
      try {
        bytes = render(svg);
      } catch (const common::FatalError& e) {
        throw common::FatalError(path + extension + ": " + e.what());
      }
      write_file(env.platform, path + extension, bytes);
      env.out << path << extension << '\n';
    };
    if (formats.png) image(".png", chart_png);
    if (formats.pdf) image(".pdf", chart_pdf);
    ++charted;
    const std::lock_guard<std::mutex> lock(spare_mutex);
    spare.push_back(std::move(svg));
  };
  auto take = [&](StreamItem& item) {
    if (item.group != writing) {
      writing = std::static_pointer_cast<StudyPoints>(item.group);
      writing->path = out_dir + '/' + file_name_of(writing->study.name);
      writing->csv.emplace(env.platform, writing->path + ".csv");
      writing->csv->write(study_csv_header(writing->study));
      writing->bar.emplace(env.progress, options.started, writing->points);
    }
    StudyPoints& points = *writing;
    if (points.is_chart(item)) {
      draw(points);
      writing = nullptr;
      return std::size_t{0};
    }
    points.csv->write(item.text);
    const std::size_t count = item.marks.size();
    points.taken += count;
    points.bar->update(points.taken);
    if (points.taken == points.points) {
      // Closed while a worker draws the chart, which follows.
      points.bar->end(points.taken);
      points.csv->close();
      points.csv.reset();
    }
    return count;
  };
  std::size_t done = 0;
  if (env.stop == nullptr || !env.stop->load()) {
    RunOptions stream_options = options;
    stream_options.progress = false;  // a bar for each study
    stream_options.window = kItemsInFlight;
    try {
      done = run_stream(stream_options, total, next, work, take);
    } catch (...) {
      if (writing != nullptr) writing->bar->abandon();
      throw;
    }
    if (writing != nullptr && writing->csv) {
      // Interrupted: the rows of the study so far are kept, only whole studies drawn.
      writing->bar->end(writing->taken);
      writing->csv->close();
    }
    if (unread) std::rethrow_exception(unread);
  }
  if (reading != nullptr) reading->chart.reset();
  Study study;
  while (stream.next_study(study)) {
    ++studies;
    total += StudyStream::point_count(study);
  }
  if (done < total || charted < studies) {
    // Only whole studies are charted: say how many, and how far the computation got.
    env.out.flush();
    return interrupted(env, ": the charts of " + std::to_string(charted) + " of " +
                                std::to_string(studies) + " studies written (" +
                                std::to_string(done) + " of " + std::to_string(total) +
                                " designs computed)");
  }
  return finish(env, done, total);
}

const char* gear_name(int gear_class) {
  switch (gear_class) {
    case 1:
      return "single";
    case 2:
      return "dual";
    case 3:
      return "dual tandem";
    default:
      return nullptr;
  }
}

/// The aircraft data file `path` read by the reader of `program`, or, with none named, by
/// the program its name belongs to (RCRAFT, FCRAFT), else by the rigid reader and then the
/// flexible one.
std::shared_ptr<const AircraftData> aircraft_file(AircraftCache& cache, const std::string& path,
                                                  const std::string& program) {
  if (program == "rigid") return cache.get(Program::kRigid, path);
  if (program == "flexible") return cache.get(Program::kFlexible, path);
  const std::size_t slash = path.rfind('/');
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  if (base.rfind("FCRAFT", 0) == 0) return cache.get(Program::kFlexible, path);
  if (base.rfind("RCRAFT", 0) == 0) return cache.get(Program::kRigid, path);
  try {
    return cache.get(Program::kRigid, path);
  } catch (const InputError& rigid) {
    if (cache.absent(path)) throw;
    try {
      return cache.get(Program::kFlexible, path);
    } catch (const InputError&) {
      throw InputError(std::string(rigid.what()) +
                       " (read as a rigid data file; --program flexible reads it as a "
                       "flexible one)");
    }
  }
}

/// `ktz-study aircraft`: the aircraft of each file, an aligned table or CSV.
int aircraft_command(StudyEnvironment& env, std::vector<std::string> files,
                     const std::string& program, bool csv) {
  AircraftCache cache(env.platform);
  if (files.empty()) {
    // The programs' own files, here or else the installed sample.
    for (const char* name : {"RCRAFT.OKT", "FCRAFT.OKT"}) {
      const std::string sample = sample_data_folder() + "/" + name;
      files.emplace_back(cache.absent(name) && !cache.absent(sample) ? sample : name);
    }
  }
  if (csv) env.out << "file,program,aircraft,gross_load,gear_class,main_gear_wheels\n";
  bool first = true;
  for (const std::string& path : files) {
    const std::shared_ptr<const AircraftData> data = aircraft_file(cache, path, program);
    const char* program_name = data->program == Program::kRigid ? "rigid" : "flexible";
    if (csv) {
      for (int k = 1; k <= data->count(); ++k) {
        env.out << csv_field(path) << ',' << program_name << ',' << csv_field(data->name(k)) << ','
                << shortest(data->gross_load(k)) << ',' << data->gear_class(k) << ','
                << data->main_gear_wheels(k) << '\n';
      }
      continue;
    }
    if (!first) env.out << '\n';
    first = false;
    env.out << path << ": " << data->count() << " aircraft of the " << program_name << " program\n";
    std::vector<std::array<std::string, 4>> rows = {
        {"aircraft", "gross load (lb)", "gear", "main-gear wheels"}};
    for (int k = 1; k <= data->count(); ++k) {
      const char* gear = gear_name(data->gear_class(k));
      rows.push_back({std::string(data->name(k)), shortest(data->gross_load(k)),
                      gear != nullptr ? gear : "class " + std::to_string(data->gear_class(k)),
                      std::to_string(data->main_gear_wheels(k))});
    }
    std::array<std::size_t, 4> width{};
    for (const auto& row : rows)
      for (std::size_t c = 0; c < 4; ++c) width[c] = std::max(width[c], row[c].size());
    for (const auto& row : rows) {
      // Names and gears to the left, numbers to the right.
      std::string line = row[0] + std::string(width[0] - row[0].size(), ' ');
      line += "  " + std::string(width[1] - row[1].size(), ' ') + row[1];
      line += "  " + row[2] + std::string(width[2] - row[2].size(), ' ');
      line += "  " + std::string(width[3] - row[3].size(), ' ') + row[3];
      env.out << line << '\n';
    }
  }
  return finish(env, 0, 0);
}

}  // namespace

int run_study(int argc, const char* const* argv, StudyEnvironment& env) {
  // Named, so that the usage shows the program's name, not the path it was started by.
  CLI::App app{
      "ktz-study: many rigid and flexible pavement designs, and design curves, from one TOML "
      "file",
      "ktz-study"};
  app.set_version_flag("--version", std::string("ktz-study ") + KTZ_VERSION_TEXT);
  app.footer(
      "Aircraft data: RCRAFT.OKT and FCRAFT.OKT in the current folder unless a design's\n"
      "aircraft_file names another;\n" +
      common::sample_data_sentence(" ", false) + ",\nbeside the example airport-study.toml.");
  app.require_subcommand(1);
  int jobs = default_jobs();
  std::string file;
  bool json = false;
  std::string reports;
  std::string out_dir = ".";
  ChartFormats formats;

  CLI::App* run = app.add_subcommand("run", "one CSV row per design and traffic area on stdout");
  run->add_option("FILE", file, "the TOML input file (-: the standard input)")->required();
  run->add_flag("--json", json, "JSON Lines instead of CSV (--format json)");
  std::string format = "csv";
  run->add_option("--format", format,
                  "csv (default), json (JSON Lines), table (an aligned summary: design, area, "
                  "aircraft, layers) or markdown (the summary as a Markdown table)")
      ->check(CLI::IsMember({"csv", "json", "table", "markdown"}));
  run->add_option("--reports", reports, "also write each design's disk report into DIR")
      ->type_name("DIR");
  std::string report_format = "program";
  run->add_option("--report-format", report_format,
                  "program: the program's bytes, with carriage control (default); plain: "
                  "plain text")
      ->check(CLI::IsMember({"program", "plain"}));
  run->add_option("-j,--jobs", jobs, "designs computed at once (default: every core)")
      ->check(jobs_check());
  const std::string most_help = "the most designs and study points the file may hold (default: " +
                                std::to_string(env.limits.designs) + ")";
  run->add_option("--max-designs", env.limits.designs, most_help)->check(CLI::PositiveNumber);

  CLI::App* curves =
      app.add_subcommand("curves", "a CSV and an SVG chart for each [[study]] of the file");
  curves->add_option("FILE", file, "the TOML input file (-: the standard input)")->required();
  curves->add_option("-o,--output", out_dir, "folder of the charts (default: .)")->type_name("DIR");
  curves->add_option("-j,--jobs", jobs, "designs computed at once (default: every core)")
      ->check(jobs_check());
  curves->add_flag("--png", formats.png, "also a PNG of each chart, beside its SVG");
  curves->add_flag("--pdf", formats.pdf, "also a PDF of each chart, beside its SVG");
  curves->add_option("--max-designs", env.limits.designs, most_help)->check(CLI::PositiveNumber);

  std::vector<std::string> aircraft_files;
  std::string aircraft_program;
  bool aircraft_csv = false;
  CLI::App* aircraft =
      app.add_subcommand("aircraft", "the aircraft of data files: name, gross load, gear, wheels");
  aircraft->add_option("FILE", aircraft_files,
                       "aircraft data files (default: RCRAFT.OKT and FCRAFT.OKT, here or the "
                       "installed sample)");
  aircraft->add_flag("--csv", aircraft_csv, "CSV instead of an aligned table");
  aircraft->add_option("--program", aircraft_program, "the program whose reader reads the files")
      ->check(CLI::IsMember({"rigid", "flexible"}));

  // A first word that is no command is named, with the commands there are.
  if (argc > 1 && argv[1][0] != '-') {
    const std::string word = argv[1];
    if (word != "run" && word != "curves" && word != "aircraft") {
      return error(env,
                   "unknown command \"" + word +
                       "\": the commands are run, curves and aircraft (ktz-study --help)",
                   kBadUsage);
    }
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e, env.out, env.err);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e, env.out, env.err);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e, env.out, env.err);
  } catch (const CLI::ParseError& e) {
    if (app.get_subcommands().empty() && std::string(e.what()) == "A subcommand is required") {
      const std::vector<std::string> rest = app.remaining();
      return error(env,
                   (rest.empty() ? std::string() : "unknown option \"" + rest[0] + "\": ") +
                       "a command is required: run, curves or aircraft (ktz-study --help)",
                   kBadUsage);
    }
    const std::string what = e.what();
    return error(env, what + " (ktz-study --help)", kBadUsage);
  }

  // The study file `-` is the standard input, read through a platform that opens it by a
  // name no file is given: the errors name it "<stdin>", and its relative paths are taken
  // from the current folder.
  StandardInputPlatform with_input(env.platform, env.in);
  common::Platform& reading = file == "-" ? with_input : env.platform;
  PlainReportPlatform plain(reading, reports);
  StudyEnvironment use{report_format == "plain" ? plain : reading,
                       env.out,
                       env.err,
                       env.stop,
                       env.progress,
                       env.limits,
                       nullptr,
                       env.stop_signal};
  if (file == "-") {
    if (env.in == nullptr) return error(env, "-: no standard input to read", kBadInput);
    file = StandardInputPlatform::kName;
  }
  try {
    if (run->parsed()) {
      if (json && format != "csv" && format != "json") {
        return error(env, "--json and --format " + format + ": one format only (ktz-study --help)",
                     kBadUsage);
      }
      std::optional<TableStyle> table;
      if (format == "table") table = TableStyle::kAligned;
      if (format == "markdown") table = TableStyle::kMarkdown;
      return run_command(use, file, json || format == "json", reports, jobs, table);
    }
    if (aircraft->parsed()) {
      return aircraft_command(env, aircraft_files, aircraft_program, aircraft_csv);
    }
    return curves_command(use, file, out_dir, jobs, formats);
  } catch (const InputError& e) {
    return error(env, e.what(), kBadInput);
  } catch (const common::FatalError& e) {
    return error(env, e.what(), kBadInput);
  } catch (const std::exception& e) {
    return error(env, e.what(), kBadInput);
  }
}

}  // namespace ktz::study
