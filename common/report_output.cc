#include "common/report_output.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/fatal_error.h"

namespace ktz::common {

namespace {

[[noreturn]] void fail(const std::string& path, const char* what, int err) {
  std::string message = path + ": " + what;
  if (err != 0) message += std::string(": ") + std::strerror(err);
  throw FatalError(message);
}

}  // namespace

OutputFile::~OutputFile() {
  if (fd_ < 0) return;
  try {
    write_held();
  } catch (const FatalError&) {
    // Reported by whoever closes the file properly; a destructor must not throw.
  }
  ::close(fd_);
}

int OutputFile::open(const std::string& path, int flags) {
  // A FIFO is opened without waiting: with no reader the open fails at once (ENXIO).
  const int fd = ::open(path.c_str(), flags | O_WRONLY | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  const int status = fcntl(fd, F_GETFL);
  if (status >= 0) fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
  if (fd_ >= 0) {
    try {
      close();
    } catch (const FatalError&) {
      ::close(fd);
      throw;
    }
  }
  fd_ = fd;
  path_ = path;
  failed_ = false;
  held_.clear();
  return 0;
}

void OutputFile::append(std::string_view bytes) {
  if (failed_) return;
  held_.append(bytes);
  if (held_.size() >= limit_) write_held();
}

void OutputFile::append(char c) {
  if (failed_) return;
  held_.push_back(c);
  if (held_.size() >= limit_) write_held();
}

void OutputFile::write_held() {
  if (failed_ || fd_ < 0 || held_.empty()) return;
  if (locked_ && !lock_held_) {
    // A file that cannot be locked (some devices) is written all the same.
    while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
    lock_held_ = true;
  }
  std::size_t done = 0;
  while (done < held_.size()) {
    const ssize_t n = ::write(fd_, held_.data() + done, held_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int err = n < 0 ? errno : EIO;
      failed_ = true;
      held_.clear();
      unlock();
      fail(path_, what_, err);
    }
    done += static_cast<std::size_t>(n);
  }
  held_.clear();
}

void OutputFile::unlock() {
  if (!lock_held_) return;
  flock(fd_, LOCK_UN);
  lock_held_ = false;
}

void OutputFile::flush() {
  write_held();
  unlock();
}

void OutputFile::close() {
  if (fd_ < 0) return;
  const int fd = fd_;
  try {
    flush();
  } catch (const FatalError&) {
    ::close(fd);
    fd_ = -1;
    throw;
  }
  fd_ = -1;
  // A device or file system may report a failed write only here.
  if (::close(fd) != 0 && errno != EINTR && !failed_) fail(path_, what_, errno);
}

void PrinterFile::open(const std::string& path) {
  path_ = path;
  const int err = file_.open(path, O_APPEND | O_CREAT);
  if (err == ENXIO) {
    throw FatalError(path +
                     ": the printer is a FIFO that no program reads: start the print spooler, "
                     "or remove the FIFO to print into a file");
  }
  if (err != 0) fail(path, "cannot open the printer", err);
  line_pending_ = false;
}

void PrinterFile::write(std::string_view record) {
  if (!file_.is_open()) fail(path_.empty() ? std::string("LPT1") : path_, "printer not open", 0);
  const char cc = record.empty() ? ' ' : record[0];
  const std::string_view rest = record.empty() ? record : record.substr(1);
  // The line end of a record is held back until the next one, which may overprint it.
  if (line_pending_) file_.append(cc == '+' ? '\r' : '\n');
  if (cc == '0') file_.append('\n');
  if (cc == '1') file_.append('\f');
  file_.append(rest);
  line_pending_ = true;
}

void PrinterFile::end_request() {
  if (!file_.is_open()) return;
  if (line_pending_) file_.append('\n');
  line_pending_ = false;
  file_.flush();
}

void PrinterFile::close() {
  end_request();
  file_.close();
}

bool PrinterFile::is_file(const std::string& path) const {
  struct stat printer {};
  struct stat other {};
  if (!file_.is_open() || fstat(file_.descriptor(), &printer) != 0) return false;
  if (stat(path.c_str(), &other) != 0) return false;
  return printer.st_dev == other.st_dev && printer.st_ino == other.st_ino;
}

int ReportFile::try_open_replacing(const std::string& path) {
  return file_.open(path, O_CREAT | O_TRUNC);
}

int ReportFile::try_open_new(const std::string& path) {
  return file_.open(path, O_CREAT | O_EXCL);
}

int ReportFile::try_open_appending(const std::string& path) {
  return file_.open(path, O_CREAT | O_APPEND);
}

void ReportFile::open_replacing(const std::string& path) {
  const int err = try_open_replacing(path);
  if (err != 0) fail(path, "cannot open the report file", err);
}

void ReportFile::open_appending(const std::string& path) {
  const int err = try_open_appending(path);
  if (err != 0) fail(path, "cannot open the report file", err);
}

bool ReportFile::open_new(const std::string& path) {
  const int err = try_open_new(path);
  if (err == EEXIST) return false;
  if (err != 0) fail(path, "cannot create the report file", err);
  return true;
}

void ReportFile::write(std::string_view record) {
  if (!file_.is_open()) {
    fail(file_.path().empty() ? std::string("report file") : file_.path(), "report file not open",
         0);
  }
  file_.append(record);
  file_.append('\n');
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

void ReportOutput::end_request() {
  disk_.flush();
  printer_.end_request();
}

void ReportOutput::close_all() {
  try {
    disk_.close();
  } catch (const FatalError&) {
    // The printer keeps what it was sent; the disk failure is the one reported.
    try {
      printer_.close();
    } catch (const FatalError&) {
    }
    throw;
  }
  printer_.close();
}

}  // namespace ktz::common
