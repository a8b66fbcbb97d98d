#include "common/posix_platform.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace ktz::common {

namespace {

class PosixOutput final : public OutputChannel {
 public:
  explicit PosixOutput(int fd) : fd_(fd) {}
  ~PosixOutput() override { close(); }
  PosixOutput(const PosixOutput&) = delete;
  PosixOutput& operator=(const PosixOutput&) = delete;

  int write(std::string_view bytes) override {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return n < 0 ? errno : EIO;
      done += static_cast<std::size_t>(n);
    }
    return 0;
  }

  void lock() override {
    while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
  }

  void unlock() override { flock(fd_, LOCK_UN); }

  int close() override {
    if (fd_ < 0) return 0;
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) != 0 && errno != EINTR ? errno : 0;
  }

  bool has_name(const std::string& name) const override {
    struct stat mine {};
    struct stat other {};
    if (fd_ < 0 || fstat(fd_, &mine) != 0 || stat(name.c_str(), &other) != 0) return false;
    return mine.st_dev == other.st_dev && mine.st_ino == other.st_ino;
  }

 private:
  int fd_;
};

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

}  // namespace

std::unique_ptr<std::istream> PosixPlatform::open_input(const std::string& name, int& error) {
  errno = 0;
  auto file = std::make_unique<std::ifstream>(name, std::ios::binary);
  if (file->is_open()) return file;
  error = errno;
  return nullptr;
}

std::unique_ptr<OutputChannel> PosixPlatform::open_output(const std::string& name,
                                                          OpenPolicy policy, int& error) {
  // A FIFO is opened without waiting: with no reader the open fails at once (ENXIO). The
  // writes then block as for any file.
  const int fd = ::open(name.c_str(), open_flags(policy) | O_WRONLY | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = errno;
    return nullptr;
  }
  const int status = fcntl(fd, F_GETFL);
  if (status >= 0) fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
  return std::make_unique<PosixOutput>(fd);
}

void PosixPlatform::run_command(const std::string& command) {
  // The command writes to the same standard output: what the C library holds goes first.
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  if (pid > 0) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
}

int PosixPlatform::make_folder(const std::string& name) {
  std::error_code ec;
  std::filesystem::create_directories(name, ec);
  if (ec) return ec.value();
  return std::filesystem::is_directory(name, ec) ? 0 : ENOTDIR;
}

}  // namespace ktz::common
