#pragma once

// The engineering cores write nothing: their files are compiled with KTZ_PURE_CORE.
#ifdef KTZ_PURE_CORE
#error "an engineering core file may not include the console, the report output or the platform"
#endif

#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "common/console.h"
#include "common/destination_range.h"
#include "common/fatal_error.h"
#include "common/platform.h"
#include "common/record.h"
#include "common/unit_codes.h"

namespace ktz::common {

/// An output file of the platform written from a buffer held in the object. The bytes
/// collect there until `flush` (called when an output request ends) or until the buffer is
/// full, so a report costs a handful of writes and is in the file, as far as the operating
/// system is concerned, as soon as the request is done. A write failure is reported once,
/// when it happens; the file then takes nothing more, and closing it reports nothing.
///
/// The bytes go to the file that the name shows when they are written: a file removed or
/// renamed since it was opened (the printer's file cleared for a fresh start, a report moved
/// away) is opened anew under its name and policy, so that no output lands in a file the
/// user no longer sees.
class OutputFile {
 public:
  /// The error that ends the run when the file cannot be opened anew (errno `err`).
  using OpenError = FatalError (*)(const std::string& path, int err);

  /// `what`: the file's role in messages ("the printer", "the report file"). `limit`: the
  /// buffered bytes that cause a write before the request ends. `locked`: an advisory lock
  /// is held while the file is written, so that programs sharing it never mix their data.
  OutputFile(Platform& platform, const char* what, std::size_t limit, bool locked,
             OpenError open_error)
      : platform_(platform), what_(what), limit_(limit), locked_(locked), open_error_(open_error) {}
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  /// Writes what is held and closes, reporting nothing.
  ~OutputFile();

  /// Opens `path` under `policy` without waiting for a FIFO's reader. On success the file
  /// open before is written out and closed, and 0 is returned; otherwise the errno of the
  /// failure (EEXIST: a new file exists; ENXIO: a FIFO nobody reads), nothing changed.
  int open(const std::string& path, OpenPolicy policy);
  void append(std::string_view bytes);
  void append(char c);
  /// Writes every held byte and releases the lock. FatalError on a write failure, when
  /// the file must be opened anew and cannot, or when a stop signal ends a wait (for the
  /// lock, or for a FIFO's reader).
  void flush();
  /// Flushes and closes. FatalError when the held data cannot be written.
  void close();
  bool is_open() const { return channel_ != nullptr; }
  const std::string& path() const { return path_; }
  /// True when `name` is another name of the open file.
  bool has_name(const std::string& name) const {
    return channel_ != nullptr && channel_->has_name(name);
  }

 private:
  void write_held();
  void follow_name();
  void lock();
  void unlock();
  [[noreturn]] void stop(int err);

  Platform& platform_;
  const char* what_;
  std::size_t limit_;
  bool locked_;
  OpenError open_error_;
  OpenPolicy policy_ = OpenPolicy::kNew;
  std::unique_ptr<OutputChannel> channel_;
  bool failed_ = false;
  bool lock_held_ = false;
  std::string path_;
  std::string held_;
};

/// A line printer reached through a file (normally "LPT1" in the working folder, which may
/// be a symlink to a device or a FIFO read by a spooler). Carriage control is rendered as
/// the POSIX `asa` utility does: '0' a blank line first, '1' a form feed first, '+'
/// overprints by turning the previous line end into a carriage return. Each report goes
/// out under an advisory lock, in one write as a rule.
class PrinterFile {
 public:
  explicit PrinterFile(Platform& platform)
      : file_(platform, "cannot write to the printer", kHeld, true, open_error) {}

  /// Opens `path` for appending, creating it when absent. FatalError when it cannot, or
  /// when it is a FIFO that no program reads (waiting for one would hang the start). The
  /// same open is made again for a printout when the file was removed or renamed.
  void open(const std::string& path);
  void write(std::string_view record);
  /// The end of an output request: the last line is ended (no later record can overprint
  /// it) and the report is written to the printer.
  void end_request();
  /// Ends the last line and closes; FatalError when the data could not be written.
  void close();
  bool is_open() const { return file_.is_open(); }
  /// True when `path` is this printer's file.
  bool is_file(const std::string& path) const;

 private:
  static FatalError open_error(const std::string& path, int err);

  // Reports are a few kilobytes; this much is held before a report goes out in pieces.
  static constexpr std::size_t kHeld = 1U << 20U;
  OutputFile file_;
  std::string path_;
  bool line_pending_ = false;
};

/// A disk report file: every record exactly as written, its carriage-control character
/// included, then a line break.
class ReportFile {
 public:
  explicit ReportFile(Platform& platform)
      : file_(platform, "cannot write the report file", 1U << 16U, false, open_error) {}

  /// Opens the report file `path` under `policy` for a name the engineer typed: 0 when the
  /// file is open (the one open before is then closed), otherwise the errno of the failure
  /// with the file open before kept open and nothing on disk changed. EEXIST: a new file
  /// exists; ENXIO: a FIFO that no program reads.
  int try_open(const std::string& path, OpenPolicy policy);
  /// The same open where a failure ends the run (FatalError).
  void open(const std::string& path, OpenPolicy policy);

  void write(std::string_view record);
  /// Writes what is held; FatalError when it could not be written.
  void flush() { file_.flush(); }
  /// FatalError when the data could not be written.
  void close() { file_.close(); }
  bool is_open() const { return file_.is_open(); }
  /// True when the file open is the one its name shows: not removed or renamed since. A
  /// report asked for under the same name again goes into the open file only then.
  bool under_its_name() const { return file_.has_name(file_.path()); }

 private:
  static FatalError open_error(const std::string& path, int err);

  OutputFile file_;
};

/// Every output channel of a program, addressed by destination code: the screen (0), the
/// disk report file (3) and the printer (4). Report writers write each block once for each
/// code of their destination range.
class ReportOutput {
 public:
  ReportOutput(Console& console, Platform& platform)
      : console_(console), printer_(platform), disk_(platform) {}

  Console& console() { return console_; }
  PrinterFile& printer() { return printer_; }
  ReportFile& disk() { return disk_; }

  /// A record to one destination. Writing to a closed file is a fatal error.
  void write(int unit, std::string_view record);
  void write(int unit, const Record& record) { write(unit, record.view()); }
  void blank_lines(int unit, int n);

  /// Page eject: the record "1" to the printer.
  void page_eject() { write(kPrinterUnit, "1"); }
  /// A page eject when the printer is one of the request's destinations.
  void destination_page_eject(DestinationRange range) {
    if (range.includes(kPrinterUnit)) page_eject();
  }

  /// The end of an output request (its menu comes back): the disk report, then the printer
  /// report, written out whole.
  void end_request();
  /// Closes the disk file and then the printer (both harmless when not open).
  void close_all();

 private:
  Console& console_;
  PrinterFile printer_;
  ReportFile disk_;
};

/// The output channels of a report written without a session (ktz-study): no keyboard
/// and no screen, the disk file and the printer on `platform`.
class SessionlessOutput {
 public:
  explicit SessionlessOutput(Platform& platform)
      : console_(no_input_, no_screen_, false), out_(console_, platform) {}
  ReportOutput& out() { return out_; }

 private:
  std::istringstream no_input_;
  std::ostringstream no_screen_;
  Console console_;
  ReportOutput out_;
};

/// Calls f(unit) for each destination code of the range, in increasing order, that names a
/// channel.
template <typename F>
void for_each_destination(DestinationRange range, F&& f) {
  for (int unit = range.first; unit <= range.last; ++unit) {
    if (unit == kScreenUnit || unit == kDiskUnit || unit == kPrinterUnit) f(unit);
  }
}

}  // namespace ktz::common
