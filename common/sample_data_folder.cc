/*
 * Turns the running executable's path into a sample-data folder, and that into a sentence for the
 * user; nothing is cached, so each call looks again.
 */
#include "common/sample_data_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace ktz::common {

namespace {

/// The running program's own file, resolved by the kernel (empty without /proc).
std::string own_executable() {
  std::string path(4096, '\0');
  const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
  // readlink cuts a long path without an error, so a result of all 4096 bytes may be incomplete
  // and counts as a failure.
  if (n <= 0 || static_cast<std::size_t>(n) >= path.size()) return {};
  path.resize(static_cast<std::size_t>(n));
  return path;
}

// Device and inode decide, so a symlink or another spelling still matches; a folder that cannot be
// read gives false.
bool same_folder(const std::string& a, const char* b) {
  struct stat sa {};
  struct stat sb {};
  return stat(a.c_str(), &sa) == 0 && stat(b, &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

}  // namespace

SampleDataFolder find_sample_data_folder() {
  const std::string executable = own_executable();
  // Without /proc the configured installation folder is the best guess.
  if (executable.empty()) return {KTZ_SAMPLE_DATA_DIR, false};
  const std::filesystem::path bin = std::filesystem::path(executable).parent_path();
  if (same_folder(bin.string(), KTZ_BUILD_BIN_DIR)) return {KTZ_SOURCE_DATA_DIR, true};
  // Any ".." is folded as text, without checking that the folder exists.
  return {(bin / KTZ_SAMPLE_DATA_FROM_BIN).lexically_normal().string(), false};
}

std::string sample_data_sentence(std::string_view separator, bool copied_by_scripts_run) {
  const SampleDataFolder folder = find_sample_data_folder();
  std::string text = folder.in_build_tree ? "a sample is in" : "a sample is installed in";
  text += separator;
  text += folder.path;
  // An installed program omits this hint even when the flag is true.
  if (folder.in_build_tree && copied_by_scripts_run) text += "; scripts/run copies it";
  return text;
}

}  // namespace ktz::common
