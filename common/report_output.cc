#include "common/report_output.h"

#include <cerrno>
#include <cstring>

#include "common/fatal_error.h"

namespace ktz::common {

namespace {

[[noreturn]] void fail(const std::string& path, const char* what) {
  int err = errno;
  std::string message = path + ": " + what;
  if (err != 0) message += std::string(": ") + std::strerror(err);
  throw FatalError(message);
}

}  // namespace

PrinterFile::~PrinterFile() {
  if (file_ != nullptr) {
    if (line_pending_) std::fputc('\n', file_);
    std::fclose(file_);
  }
}

void PrinterFile::open(const std::string& path) {
  path_ = path;
  errno = 0;
  file_ = std::fopen(path.c_str(), "a");
  if (file_ == nullptr) fail(path, "cannot open the printer");
  line_pending_ = false;
}

void PrinterFile::check_write() {
  if (std::ferror(file_) != 0) fail(path_, "cannot write to the printer");
}

void PrinterFile::write(std::string_view record) {
  if (file_ == nullptr) {
    errno = 0;
    fail(path_.empty() ? std::string("LPT1") : path_, "printer not open");
  }
  char cc = record.empty() ? ' ' : record[0];
  std::string_view rest = record.empty() ? record : record.substr(1);
  // The line end of a record is held back until the next one, which may overprint it.
  if (line_pending_) std::fputc(cc == '+' ? '\r' : '\n', file_);
  if (cc == '0') std::fputc('\n', file_);
  if (cc == '1') std::fputc('\f', file_);
  if (!rest.empty()) std::fwrite(rest.data(), 1, rest.size(), file_);
  line_pending_ = true;
  check_write();
}

void PrinterFile::close() {
  if (file_ == nullptr) return;
  if (line_pending_) std::fputc('\n', file_);
  line_pending_ = false;
  errno = 0;
  bool ok = std::ferror(file_) == 0;
  ok = (std::fclose(file_) == 0) && ok;
  file_ = nullptr;
  if (!ok) fail(path_, "cannot write to the printer");
}

ReportFile::~ReportFile() {
  if (file_ != nullptr) std::fclose(file_);
}

void ReportFile::open_with(const std::string& path, const char* mode) {
  path_ = path;
  errno = 0;
  file_ = std::fopen(path.c_str(), mode);
  if (file_ == nullptr) fail(path, "cannot open the report file");
}

void ReportFile::open_replacing(const std::string& path) {
  open_with(path, "w");
}

void ReportFile::open_appending(const std::string& path) {
  open_with(path, "a");
}

bool ReportFile::open_new(const std::string& path) {
  path_ = path;
  errno = 0;
  file_ = std::fopen(path.c_str(), "wx");
  if (file_ != nullptr) return true;
  if (errno == EEXIST) return false;
  fail(path, "cannot create the report file");
}

void ReportFile::check_write() {
  if (std::ferror(file_) != 0) fail(path_, "cannot write the report file");
}

void ReportFile::write(std::string_view record) {
  if (file_ == nullptr) {
    errno = 0;
    fail(path_.empty() ? std::string("report file") : path_, "report file not open");
  }
  if (!record.empty()) std::fwrite(record.data(), 1, record.size(), file_);
  std::fputc('\n', file_);
  check_write();
}

void ReportFile::close() {
  if (file_ == nullptr) return;
  errno = 0;
  bool ok = std::ferror(file_) == 0;
  ok = (std::fclose(file_) == 0) && ok;
  file_ = nullptr;
  if (!ok) fail(path_, "cannot write the report file");
}

void ReportOutput::write(int unit, std::string_view record) {
  switch (unit) {
    case kScreenUnit:
      console_.write(record);
      break;
    case kDiskUnit:
      disk_.write(record);
      break;
    case kPrinterUnit:
      printer_.write(record);
      break;
    default:
      break;
  }
}

void ReportOutput::blank_lines(int unit, int n) {
  for (int i = 0; i < n; ++i) write(unit, std::string_view{});
}

void ReportOutput::destination_page_eject(int first, int last) {
  if (first <= kPrinterUnit && kPrinterUnit <= last) page_eject();
}

void ReportOutput::close_all() {
  disk_.close();
  printer_.close();
}

}  // namespace ktz::common
