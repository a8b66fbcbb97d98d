/*
 * Gives a test its own folder on disk, resolves plain file names inside it, and deletes the tree
 * when the object goes.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace ktz::test {

/// A fresh temporary folder, removed with everything in it at the end of the test.
class TestDir {
 public:
  TestDir() {
    // mkdtemp replaces the X's in place, so it needs a writable string.
    std::string templ = (std::filesystem::temp_directory_path() / "ktz-test-XXXXXX").string();
    path_ = mkdtemp(templ.data());
  }
  ~TestDir() {
    // With an error code a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TestDir(const TestDir&) = delete;
  TestDir& operator=(const TestDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

  void write(const std::string& name, const std::string& content) const {
    // The temporary stream closes with this statement, so a program started next sees the content.
    std::ofstream(path_ / name, std::ios::binary) << content;
  }
  // A missing file reads as empty; exists() tells the two apart.
  std::string read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

 private:
  std::filesystem::path path_;
};

}  // namespace ktz::test
