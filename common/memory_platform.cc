/*
 * Keeps files, faults and locks in maps keyed by name, and hands out channels that look their file
 * up by name at each write. Opens consult the open faults before anything else, and writes consult
 * the write faults. A channel refers back to its platform, so the platform must outlive it.
 */
#include "common/memory_platform.h"

#include <cerrno>
#include <sstream>

namespace ktz::common {

class MemoryPlatform::Output final : public OutputChannel {
 public:
  Output(MemoryPlatform& platform, std::string name)
      : platform_(platform), name_(std::move(name)) {}
  ~Output() override { unlock(); }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  int write(std::string_view bytes) override {
    std::string& file = platform_.files_[name_];
    auto fault = platform_.write_faults_.find(name_);
    if (fault != platform_.write_faults_.end() && fault->second.error != 0) {
      WriteFault& f = fault->second;
      // With room for 10 bytes, a write of 8 passes and leaves 2; a following write of 5 stores 2
      // bytes and fails. The room is kept in the platform's map, so opening the file again does
      // not renew it.
      if (bytes.size() > f.room) {
        file.append(bytes.substr(0, f.room));
        f.room = 0;
        return f.error;
      }
      f.room -= bytes.size();
    }
    file.append(bytes);
    return 0;
  }

  int lock() override {
    LockState& l = platform_.locks_[name_];
    if (!l.held) ++l.taken;
    l.held = true;
    holding_ = true;
    return 0;
  }

  void unlock() override {
    // A channel that took no lock must not clear one held by another, as its destructor comes
    // through here too.
    if (holding_) platform_.locks_[name_].held = false;
    holding_ = false;
  }

  int close() override {
    unlock();
    return 0;
  }

  // A file removed from the platform has no name any more.
  bool has_name(const std::string& name) const override {
    return name == name_ && platform_.exists(name_);
  }

 private:
  MemoryPlatform& platform_;
  std::string name_;
  bool holding_ = false;
};

std::unique_ptr<std::istream> MemoryPlatform::open_input(const std::string& name, int& error) {
  auto failing = open_errors_.find(name);
  if (failing != open_errors_.end() && failing->second != 0) {
    error = failing->second;
    return nullptr;
  }
  auto file = files_.find(name);
  if (file == files_.end()) {
    error = ENOENT;
    return nullptr;
  }
  // The stream reads its own copy of the bytes, so later changes to the file do not reach it.
  return std::make_unique<std::istringstream>(file->second);
}

std::unique_ptr<OutputChannel> MemoryPlatform::open_output(const std::string& name,
                                                           OpenPolicy policy, int& error) {
  auto failing = open_errors_.find(name);
  if (failing != open_errors_.end() && failing->second != 0) {
    error = failing->second;
    return nullptr;
  }
  if (name.empty()) {
    error = ENOENT;
    return nullptr;
  }
  const bool present = exists(name);
  if (policy == OpenPolicy::kNew && present) {
    error = EEXIST;
    return nullptr;
  }
  // The lookup itself creates a missing entry, so a new file exists, empty, before its first
  // write. Appending to a present file skips this and keeps its bytes.
  if (policy == OpenPolicy::kReplace || !present) files_[name].clear();
  return std::make_unique<Output>(*this, name);
}

int MemoryPlatform::make_folder(const std::string& name) {
  auto failing = open_errors_.find(name);
  if (failing != open_errors_.end() && failing->second != 0) return failing->second;
  return name.empty() ? ENOENT : 0;
}

int MemoryPlatform::rename_file(const std::string& from, const std::string& to) {
  auto file = files_.find(from);
  if (file == files_.end()) return ENOENT;
  std::string bytes = std::move(file->second);
  // Erasing comes before storing: if `from` equals `to`, the other order would lose the file.
  files_.erase(file);
  files_[to] = std::move(bytes);
  return 0;
}

std::string MemoryPlatform::read(const std::string& name) const {
  auto file = files_.find(name);
  return file == files_.end() ? std::string() : file->second;
}

bool MemoryPlatform::locked(const std::string& name) const {
  auto l = locks_.find(name);
  return l != locks_.end() && l->second.held;
}

// Removing a file leaves its lock entry, so the count outlasts the file.
int MemoryPlatform::lock_count(const std::string& name) const {
  auto l = locks_.find(name);
  return l == locks_.end() ? 0 : l->second.taken;
}

}  // namespace ktz::common
