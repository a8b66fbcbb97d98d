#pragma once

#include <istream>
#include <memory>
#include <string>

#include "common/platform.h"

namespace ktz::common {

/// A platform that hands every operation to the one it wraps: a wrapper derived from it
/// changes only the operations it overrides.
class ForwardingPlatform : public Platform {
 public:
  explicit ForwardingPlatform(Platform& base) : base_(base) {}

  std::unique_ptr<std::istream> open_input(const std::string& name, int& error) override {
    return base_.open_input(name, error);
  }
  std::unique_ptr<OutputChannel> open_output(const std::string& name, OpenPolicy policy,
                                             int& error) override {
    return base_.open_output(name, policy, error);
  }
  void run_command(const std::string& command) override { base_.run_command(command); }
  int make_folder(const std::string& name) override { return base_.make_folder(name); }
  int rename_file(const std::string& from, const std::string& to) override {
    return base_.rename_file(from, to);
  }
  int remove_file(const std::string& name) override { return base_.remove_file(name); }

 private:
  Platform& base_;
};

}  // namespace ktz::common
