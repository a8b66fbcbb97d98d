#include "common/posix_platform.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <istream>
#include <streambuf>
#include <string_view>

#include "common/process_guard.h"

namespace ktz::common {

namespace {

/// Waits until `fd` is ready for `events` (or, with fd -1, until `timeout_ms` passes):
/// true then; false when a stop signal ends the wait. A descriptor that is ready is not a
/// wait: it is used even after a stop.
bool wait_unless_stopped(int fd, short events, int timeout_ms = -1) {
  std::array<pollfd, 2> waits{pollfd{fd, events, 0}, pollfd{stop_signal_descriptor(), POLLIN, 0}};
  for (;;) {
    const int n = poll(waits.data(), waits.size(), timeout_ms);
    if (n < 0 && errno == EINTR) continue;
    if (waits[0].revents != 0) return true;
    return waits[1].revents == 0 && caught_signal() == 0;
  }
}

class PosixOutput final : public OutputChannel {
 public:
  explicit PosixOutput(int fd) : fd_(fd) {}
  ~PosixOutput() override { close(); }
  PosixOutput(const PosixOutput&) = delete;
  PosixOutput& operator=(const PosixOutput&) = delete;

  int write(std::string_view bytes) override {
    // The descriptor is non-blocking: a FIFO whose reader stopped reading (or a device that
    // holds its data) is waited for in poll, where a stop signal ends the wait.
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
      if (n > 0) {
        done += static_cast<std::size_t>(n);
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        if (!wait_unless_stopped(fd_, POLLOUT)) return EINTR;
        continue;
      }
      return n < 0 ? errno : EIO;
    }
    return 0;
  }

  int lock() override {
    // flock has no form that a signal caught before the call can end, so the lock is
    // tried without waiting and tried again after a short pause, which a stop ends.
    int pause_ms = 1;
    for (;;) {
      if (flock(fd_, LOCK_EX | LOCK_NB) == 0) return 0;
      if (errno == EINTR) continue;
      if (errno != EWOULDBLOCK) return 0;  // a file that cannot be locked is written all the same
      if (!wait_unless_stopped(-1, 0, pause_ms)) return EINTR;
      pause_ms = std::min(2 * pause_ms, 20);
    }
  }

  void unlock() override { flock(fd_, LOCK_UN); }

  int close() override {
    if (fd_ < 0) return 0;
    const int fd = fd_;
    // Cleared first, so the destructor does nothing after an explicit close.
    fd_ = -1;
    return ::close(fd) != 0 && errno != EINTR ? errno : 0;
  }

  bool has_name(const std::string& name) const override {
    struct stat mine {};
    struct stat other {};
    if (fd_ < 0 || fstat(fd_, &mine) != 0 || stat(name.c_str(), &other) != 0) return false;
    // Device and inode together identify a file, so a link to it matches too.
    return mine.st_dev == other.st_dev && mine.st_ino == other.st_ino;
  }

 private:
  int fd_;
};

/// The data file read through its descriptor, opened without blocking: a FIFO with no
/// writer yet is waited for in poll, where a stop signal ends the wait. A read failure (or
/// a stop) throws from `underflow`, which the stream turns into its bad state.
class DescriptorBuffer final : public std::streambuf {
 public:
  DescriptorBuffer(int fd, bool fifo) : fd_(fd), wait_first_(fifo) {}
  ~DescriptorBuffer() override { ::close(fd_); }
  DescriptorBuffer(const DescriptorBuffer&) = delete;
  DescriptorBuffer& operator=(const DescriptorBuffer&) = delete;

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    // Without a writer yet, a FIFO reads as ended; the first data (or a writer that came
    // and went) is awaited instead, as a blocking open would.
    if (wait_first_ && !wait_unless_stopped(fd_, POLLIN)) throw std::ios_base::failure("stopped");
    wait_first_ = false;
    for (;;) {
      const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
      if (n > 0) {
        setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
        return traits_type::to_int_type(buffer_[0]);
      }
      if (n == 0) return traits_type::eof();
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) throw std::ios_base::failure("read failed");
      if (!wait_unless_stopped(fd_, POLLIN)) throw std::ios_base::failure("stopped");
    }
  }

  /// A regular file can be read again from any place (a study file is read twice); a FIFO
  /// cannot, and says so by failing.
  pos_type seekoff(off_type off, std::ios_base::seekdir dir,
                   std::ios_base::openmode which) override {
    if ((which & std::ios_base::in) == 0) return pos_type(off_type(-1));
    // The bytes held but not yet taken lie before the descriptor's offset.
    if (dir == std::ios_base::cur) off -= egptr() - gptr();
    const int whence = dir == std::ios_base::beg   ? SEEK_SET
                       : dir == std::ios_base::cur ? SEEK_CUR
                                                   : SEEK_END;
    const off_t at = ::lseek(fd_, static_cast<off_t>(off), whence);
    if (at < 0) return pos_type(off_type(-1));
    setg(buffer_.data(), buffer_.data(), buffer_.data());
    return pos_type(off_type(at));
  }
  pos_type seekpos(pos_type pos, std::ios_base::openmode which) override {
    return seekoff(off_type(pos), std::ios_base::beg, which);
  }

 private:
  int fd_;
  bool wait_first_;
  std::array<char, 1U << 16U> buffer_{};
};

class DescriptorInput final : public std::istream {
 public:
  DescriptorInput(int fd, bool fifo) : std::istream(nullptr), buffer_(fd, fifo) { rdbuf(&buffer_); }

 private:
  DescriptorBuffer buffer_;
};

}  // namespace

StandardStreamBuffer::StandardStreamBuffer(int fd, StreamUse use)
    : fd_(fd), buffer_(use == StreamUse::kRows ? 65536 : 8192) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  // A regular file takes every write at once: no wait to end.
  struct stat st {};
  const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  may_wait_ = use == StreamUse::kScreen && !regular;
  // Only a regular file can be cut back; a pipe's reader has what it has read.
  whole_lines_ = use == StreamUse::kRows && regular;
}

StandardStreamBuffer::~StandardStreamBuffer() {
  write_held();
}

StandardStreamBuffer::int_type StandardStreamBuffer::overflow(int_type c) {
  if (!write_held()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int StandardStreamBuffer::sync() {
  return write_held() ? 0 : -1;
}

bool StandardStreamBuffer::write_held() {
  const char* next = pbase();
  const char* const end = pptr();
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  while (next < end) {
    // Up to PIPE_BUF bytes go into a pipe that poll finds writable without waiting.
    if (may_wait_ && !wait_unless_stopped(fd_, POLLOUT)) {
      errno = EINTR;
      return false;
    }
    const auto piece = may_wait_ ? std::min<std::ptrdiff_t>(end - next, PIPE_BUF) : end - next;
    const ssize_t n = ::write(fd_, next, static_cast<std::size_t>(piece));
    if (n > 0) {
      if (whole_lines_) {
        const std::string_view written(next, static_cast<std::size_t>(n));
        const std::size_t line_end = written.rfind('\n');
        since_line_ = line_end == std::string_view::npos ? since_line_ + written.size()
                                                         : written.size() - line_end - 1;
      }
      next += n;
    } else if (n == 0 || errno != EINTR) {
      if (n == 0) errno = EIO;
      if (whole_lines_) cut_to_last_line();
      return false;
    }
  }
  return true;
}

void StandardStreamBuffer::cut_to_last_line() {
  const int cause = errno;
  const off_t end = lseek(fd_, 0, SEEK_CUR);
  const auto part = static_cast<off_t>(since_line_);
  if (part > 0 && end >= part && ftruncate(fd_, end - part) == 0) {
    (void)lseek(fd_, end - part, SEEK_SET);
    since_line_ = 0;
  }
  errno = cause;
}

namespace {

int open_flags(OpenPolicy policy) {
  switch (policy) {
    case OpenPolicy::kNew:
      return O_CREAT | O_EXCL;
    case OpenPolicy::kReplace:
      return O_CREAT | O_TRUNC;
    case OpenPolicy::kAppend:
      return O_CREAT | O_APPEND;
  }
  return O_CREAT | O_EXCL;
}

/// The cause of ENXIO from opening `name`: a FIFO with no reader keeps ENXIO; a socket
/// (which no open can write) is EOPNOTSUPP; a device node without its device is ENODEV.
int cause_of_no_device(const std::string& name) {
  struct stat st {};
  if (stat(name.c_str(), &st) != 0 || S_ISFIFO(st.st_mode)) return ENXIO;
  return S_ISSOCK(st.st_mode) ? EOPNOTSUPP : ENODEV;
}

}  // namespace

std::unique_ptr<std::istream> PosixPlatform::open_input(const std::string& name, int& error) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return nullptr;
  }
  struct stat st {};
  const bool fifo = fstat(fd, &st) == 0 && S_ISFIFO(st.st_mode);
  return std::make_unique<DescriptorInput>(fd, fifo);
}

std::unique_ptr<OutputChannel> PosixPlatform::open_output(const std::string& name,
                                                          OpenPolicy policy, int& error) {
  // A FIFO is opened without waiting: with no reader the open fails at once (ENXIO). The
  // descriptor stays non-blocking; the writes wait in poll (see PosixOutput::write).
  const int fd = ::open(name.c_str(), open_flags(policy) | O_WRONLY | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = errno == ENXIO ? cause_of_no_device(name) : errno;
    return nullptr;
  }
  return std::make_unique<PosixOutput>(fd);
}

void PosixPlatform::run_command(const std::string& command) {
  // The command writes to the same standard output: what the C library holds goes first.
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    // The command starts as from a shell: default signal dispositions (the program ignores
    // SIGPIPE and SIGXFSZ), no signal blocked, and only descriptors 0 to 2.
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    for (int s = 1; s < NSIG; ++s) sigaction(s, &standard, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (close_range(3, ~0U, 0) != 0) {
      for (int fd = 3; fd < 1024; ++fd) ::close(fd);
    }
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  if (pid < 0) return;
  // A stop signal while the command runs is passed on to it once; a second one ends the
  // wait, so that a command which ignores it cannot hold the session.
  bool passed_on = false;
  int status = 0;
  for (;;) {
    if (caught_signal() != 0) {
      if (passed_on) return;
      kill(pid, caught_signal());
      passed_on = true;
    }
    if (waitpid(pid, &status, 0) >= 0 || errno != EINTR) return;
  }
}

int PosixPlatform::make_folder(const std::string& name) {
  std::error_code ec;
  std::filesystem::create_directories(name, ec);
  if (ec) return ec.value();
  return std::filesystem::is_directory(name, ec) ? 0 : ENOTDIR;
}

int PosixPlatform::rename_file(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int PosixPlatform::remove_file(const std::string& name) {
  return unlink(name.c_str()) == 0 ? 0 : errno;
}

}  // namespace ktz::common
