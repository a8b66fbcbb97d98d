#pragma once

#include <unistd.h>

#include <ostream>
#include <streambuf>
#include <vector>

#include "common/platform.h"

namespace ktz::common {

/// What a standard stream carries.
enum class StreamUse {
  /// A dialogue's screen or error line: the bytes go out with write(2) in pieces that never
  /// wait past a stop signal (a pipe whose reader stopped reading, a terminal held by
  /// Ctrl-S). The descriptor is shared with the shell, so it is never made non-blocking:
  /// each piece is waited for in poll and then written whole.
  kScreen,
  /// Rows of a table (a CSV): written in large blocks, and never ending mid-row in a regular
  /// file: when a write fails there (a full disk, a file-size limit), the file is cut back to
  /// the end of its last whole line.
  kRows,
};

/// A standard stream on descriptor `fd`: the bytes collect in a buffer and go out as its
/// use says. A failed write leaves errno set and the stream bad.
class StandardStreamBuffer final : public std::streambuf {
 public:
  explicit StandardStreamBuffer(int fd, StreamUse use = StreamUse::kScreen);
  ~StandardStreamBuffer() override;
  StandardStreamBuffer(const StandardStreamBuffer&) = delete;
  StandardStreamBuffer& operator=(const StandardStreamBuffer&) = delete;

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  bool write_held();
  void cut_to_last_line();

  int fd_;
  bool may_wait_ = true;
  bool whole_lines_ = false;
  std::size_t since_line_ = 0;  ///< bytes written after the last end of line
  std::vector<char> buffer_;
};

/// A program's standard output (the screen) and standard error on such buffers; the
/// screen goes out before the error stream when they end.
struct StandardStreams {
  StandardStreams() = default;
  ~StandardStreams() {
    screen.flush();
    errors.flush();
  }
  StandardStreams(const StandardStreams&) = delete;
  StandardStreams& operator=(const StandardStreams&) = delete;

  StandardStreamBuffer screen_buffer{STDOUT_FILENO};
  StandardStreamBuffer error_buffer{STDERR_FILENO};
  std::ostream screen{&screen_buffer};
  std::ostream errors{&error_buffer};
};

/// The platform of the programs: files of the file system, written with write(2), the
/// printer locked with flock, FIFOs opened without blocking, commands run by /bin/sh. It
/// holds no state and changes nothing process-wide (see `prepare_process` for that).
class PosixPlatform final : public Platform {
 public:
  std::unique_ptr<std::istream> open_input(const std::string& name, int& error) override;
  std::unique_ptr<OutputChannel> open_output(const std::string& name, OpenPolicy policy,
                                             int& error) override;
  void run_command(const std::string& command) override;
  int make_folder(const std::string& name) override;
  int rename_file(const std::string& from, const std::string& to) override;
  int remove_file(const std::string& name) override;
};

}  // namespace ktz::common
