#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "common/console.h"
#include "common/record.h"

namespace ktz::common {

/// Destination codes of the output channels. A destination range (first, last) is walked
/// by code in increasing order, so (3, 4) writes the disk file first and then the printer.
inline constexpr int kScreenUnit = 0;
inline constexpr int kKeyboardUnit = 0;
inline constexpr int kDiskUnit = 3;
inline constexpr int kPrinterUnit = 4;
inline constexpr int kAircraftFileUnit = 5;

/// A line printer reached through a file (normally "LPT1" in the working folder, which may
/// be a symlink to a device or a FIFO read by a spooler). Carriage control is rendered as
/// the POSIX `asa` utility does: '0' a blank line first, '1' a form feed first, '+'
/// overprints by turning the previous line end into a carriage return.
class PrinterFile {
 public:
  PrinterFile() = default;
  PrinterFile(const PrinterFile&) = delete;
  PrinterFile& operator=(const PrinterFile&) = delete;
  ~PrinterFile();

  /// Opens `path` for appending, creating it when absent. FatalError when it cannot.
  void open(const std::string& path);
  void write(std::string_view record);
  /// Ends the last line and closes; FatalError when the data could not be written.
  void close();
  bool is_open() const { return file_ != nullptr; }

 private:
  void check_write();

  std::FILE* file_ = nullptr;
  std::string path_;
  bool line_pending_ = false;
};

/// A disk report file: every record exactly as written, its carriage-control character
/// included, then a line break.
class ReportFile {
 public:
  ReportFile() = default;
  ReportFile(const ReportFile&) = delete;
  ReportFile& operator=(const ReportFile&) = delete;
  ~ReportFile();

  /// Creates the file or empties an existing one. FatalError when it cannot.
  void open_replacing(const std::string& path);
  /// Creates a new file; false (and nothing touched) when a file of that name exists.
  /// FatalError when it cannot be created for another reason.
  bool open_new(const std::string& path);
  /// Opens for adding after what the file holds, creating it when absent.
  void open_appending(const std::string& path);
  void write(std::string_view record);
  /// FatalError when the data could not be written.
  void close();
  bool is_open() const { return file_ != nullptr; }

 private:
  void open_with(const std::string& path, const char* mode);
  void check_write();

  std::FILE* file_ = nullptr;
  std::string path_;
};

/// Every output channel of a program, addressed by destination code: the screen (0), the
/// disk report file (3) and the printer (4). Report writers write each block once for each
/// code of their destination range.
class ReportOutput {
 public:
  explicit ReportOutput(Console& console) : console_(console) {}

  Console& console() { return console_; }
  PrinterFile& printer() { return printer_; }
  ReportFile& disk() { return disk_; }

  /// A record to one destination. Writing to a closed file is a fatal error.
  void write(int unit, std::string_view record);
  void write(int unit, const Record& record) { write(unit, record.view()); }
  void blank_lines(int unit, int n);

  /// Page eject: the record "1" to the printer.
  void page_eject() { write(kPrinterUnit, "1"); }
  /// A page eject when the printer lies in the range [first, last].
  void destination_page_eject(int first, int last);

  /// Closes the disk file and then the printer (both harmless when not open).
  void close_all();

 private:
  Console& console_;
  PrinterFile printer_;
  ReportFile disk_;
};

/// Calls f(unit) for each destination code from first to last that names a channel.
template <typename F>
void for_each_destination(int first, int last, F&& f) {
  for (int unit = first; unit <= last; ++unit) {
    if (unit == kScreenUnit || unit == kDiskUnit || unit == kPrinterUnit) f(unit);
  }
}

}  // namespace ktz::common
