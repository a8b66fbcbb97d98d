#pragma once

#include "common/platform.h"

namespace ktz::common {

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
};

}  // namespace ktz::common
