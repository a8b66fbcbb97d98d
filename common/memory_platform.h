#pragma once

#include <cerrno>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "common/platform.h"

namespace ktz::common {

/// A platform held in memory, for tests and fuzzing: files are a map of name to bytes, the
/// commands typed at the pause are recorded and never run, and opens and writes can be made
/// to fail so that every error path runs without a file system.
class MemoryPlatform final : public Platform {
 public:
  std::unique_ptr<std::istream> open_input(const std::string& name, int& error) override;
  std::unique_ptr<OutputChannel> open_output(const std::string& name, OpenPolicy policy,
                                             int& error) override;
  void run_command(const std::string& command) override { commands_.push_back(command); }
  /// Folders hold nothing in memory: every name is taken, but for a failure set by
  /// `fail_opens`.
  int make_folder(const std::string& name) override;
  int rename_file(const std::string& from, const std::string& to) override;
  int remove_file(const std::string& name) override { return files_.erase(name) != 0 ? 0 : ENOENT; }

  void write(const std::string& name, const std::string& bytes) { files_[name] = bytes; }
  /// The bytes of `name`; empty when there is no such file.
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const { return files_.count(name) != 0; }
  void remove(const std::string& name) { files_.erase(name); }
  const std::map<std::string, std::string>& files() const { return files_; }
  const std::vector<std::string>& commands() const { return commands_; }

  /// Every later open of `name` fails with `error` (ENXIO stands for a FIFO nobody reads,
  /// EISDIR for a folder); 0 ends the failure.
  void fail_opens(const std::string& name, int error) { open_errors_[name] = error; }
  /// Writes to `name` fail with `error` once the file has taken `after_bytes` more bytes
  /// (what fits is taken, as a full device does).
  void fail_writes(const std::string& name, int error, std::size_t after_bytes = 0) {
    write_faults_[name] = {error, after_bytes};
  }
  /// Whether a lock is held on `name` now, and how many times one was taken.
  bool locked(const std::string& name) const;
  int lock_count(const std::string& name) const;

 private:
  class Output;
  struct WriteFault {
    int error = 0;
    std::size_t room = 0;
  };
  struct LockState {
    bool held = false;
    int taken = 0;
  };

  std::map<std::string, std::string> files_;
  std::vector<std::string> commands_;
  std::map<std::string, int> open_errors_;
  std::map<std::string, WriteFault> write_faults_;
  std::map<std::string, LockState> locks_;
};

}  // namespace ktz::common
