#pragma once

#include "common/posix_platform.h"

namespace ktz::test {

/// The real file system, for tests whose reports go to files of a temporary folder.
inline common::Platform& file_platform() {
  static common::PosixPlatform platform;
  return platform;
}

}  // namespace ktz::test
