#include "common/report_output.h"

#include <cerrno>
#include <cstring>

#include "common/fatal_error.h"
#include "common/process_guard.h"

namespace ktz::common {

namespace {

FatalError error_of(const std::string& path, const char* what, int err) {
  std::string message = path + ": " + what;
  if (err != 0) message += std::string(": ") + std::strerror(err);
  return FatalError(message);
}

[[noreturn]] void fail(const std::string& path, const char* what, int err) {
  throw error_of(path, what, err);
}

}  // namespace

OutputFile::~OutputFile() {
  if (channel_ == nullptr) return;
  try {
    write_held();
  } catch (const FatalError&) {
    // Reported by whoever closes the file properly; a destructor must not throw.
  }
  channel_->close();
}

int OutputFile::open(const std::string& path, OpenPolicy policy) {
  int err = 0;
  std::unique_ptr<OutputChannel> channel = platform_.open_output(path, policy, err);
  if (channel == nullptr) return err != 0 ? err : EIO;
  // The channel opened is closed by its destructor when closing the one before fails.
  close();
  channel_ = std::move(channel);
  policy_ = policy;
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
  if (failed_ || channel_ == nullptr || held_.empty()) return;
  follow_name();
  if (locked_ && !lock_held_) {
    lock();
    // Another program may have made the file anew while this one waited for the lock.
    if (!channel_->has_name(path_)) {
      follow_name();
      lock();
    }
  }
  const int err = channel_->write(held_);
  held_.clear();
  if (err != 0) stop(err);
}

void OutputFile::follow_name() {
  if (channel_->has_name(path_)) return;
  int err = 0;
  std::unique_ptr<OutputChannel> channel = platform_.open_output(path_, policy_, err);
  if (channel == nullptr) {
    unlock();
    failed_ = true;
    held_.clear();
    throw open_error_(path_, err != 0 ? err : EIO);
  }
  // The file under the old name took every byte it was sent; only its name is gone.
  unlock();
  channel_->close();
  channel_ = std::move(channel);
}

void OutputFile::lock() {
  const int err = channel_->lock();
  if (err != 0) stop(err);
  lock_held_ = true;
}

void OutputFile::stop(int err) {
  failed_ = true;
  held_.clear();
  unlock();
  // EINTR: a stop signal ended a wait; the run ends as the signal says.
  if (err == EINTR) throw_if_interrupted();
  fail(path_, what_, err);
}

void OutputFile::unlock() {
  if (!lock_held_) return;
  channel_->unlock();
  lock_held_ = false;
}

void OutputFile::flush() {
  write_held();
  unlock();
}

void OutputFile::close() {
  if (channel_ == nullptr) return;
  try {
    flush();
  } catch (const FatalError&) {
    channel_.reset();  // closed by its destructor
    throw;
  }
  // Moving the channel out first leaves this object closed even when `fail` throws below.
  const std::unique_ptr<OutputChannel> channel = std::move(channel_);
  // A device or file system may report a failed write only here.
  const int err = channel->close();
  if (err != 0 && !failed_) fail(path_, what_, err);
}

FatalError PrinterFile::open_error(const std::string& path, int err) {
  if (err == ENXIO) {
    return FatalError(path +
                      ": the printer is a FIFO that no program reads: start the print spooler, "
                      "or remove the FIFO to print into a file");
  }
  if (err == EOPNOTSUPP) {
    return FatalError(path +
                      ": cannot open the printer: it is a socket, which cannot be written as a "
                      "file; the printer must be a file, a device or a FIFO");
  }
  return error_of(path, "cannot open the printer", err);
}

void PrinterFile::open(const std::string& path) {
  path_ = path;
  const int err = file_.open(path, OpenPolicy::kAppend);
  if (err != 0) throw open_error(path, err);
  line_pending_ = false;
}

// The records " A", "+B" and "0C" followed by `end_request` give A, carriage return, B, two line
// ends, C, line end. An empty record counts as a blank line.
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
  // Without this the next report would begin with a second line end, or a '+' record could still
  // overprint.
  line_pending_ = false;
  file_.flush();
}

void PrinterFile::close() {
  end_request();
  file_.close();
}

bool PrinterFile::is_file(const std::string& path) const {
  return file_.has_name(path);
}

int ReportFile::try_open(const std::string& path, OpenPolicy policy) {
  return file_.open(path, policy);
}

FatalError ReportFile::open_error(const std::string& path, int err) {
  return error_of(path, "cannot open the report file", err);
}

void ReportFile::open(const std::string& path, OpenPolicy policy) {
  const int err = try_open(path, policy);
  if (err != 0) throw open_error(path, err);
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
  // An empty record has no carriage-control character, so the disk file gets a bare line break.
  for (int i = 0; i < n; ++i) write(unit, std::string_view{});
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
    // The inner handler has ended here, so this rethrows the disk failure even when the printer
    // failed too.
    throw;
  }
  printer_.close();
}

}  // namespace ktz::common
