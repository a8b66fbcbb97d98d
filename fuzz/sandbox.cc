/*
 * Moves a fuzz process into a fresh folder that becomes its root, then gives each input the same
 * starting files. The setup first does what needs outside paths: it loads the fixture, copies the
 * inputs and rewrites the arguments. It then changes the root, verifies the result and sets the
 * flag without which the folder reset ends the process. The file-level variables carry the data
 * file name, the fixture and the permanent root entries from the setup to the reset and to the
 * collection of files left by a run.
 */
#include "fuzz/sandbox.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#if defined(__has_include)
#if __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
#define KTZ_HAVE_SANITIZER_INTERFACE 1
#endif
#endif

namespace fs = std::filesystem;

namespace {

constexpr const char* kRunFolder = "/run";
constexpr const char* kArtifactFolder = "fuzz-artifacts";
constexpr const char* kInputFolderPrefix = "fuzz-input-";
constexpr const char* kDictionary = "fuzz-dictionary";

bool g_sandboxed = false;
std::string g_data_file_name;
std::string g_fixture;
std::vector<std::string> g_kept_in_root;
// Holds the characters that g_args points into; both live at file level because argv still refers
// to them after enter_sandbox returns.
std::vector<std::string> g_arg_texts;
std::vector<char*> g_args;

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "ktz-fuzz: %s\n", what.c_str());
  std::fflush(stderr);
  // _Exit runs no destructors or exit handlers, hence the explicit flush before it.
  std::_Exit(1);
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail("cannot read " + path.string());
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_file(const fs::path& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  // A failed open also leaves the stream in error, so this one test covers it too.
  if (!out) fail("cannot write " + path.string());
}

bool starts_with(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

/// Whether this process only supervises worker processes and runs no input itself.
bool supervises_workers(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    for (std::string_view flag : {"-jobs=", "-workers="}) {
      // The value is compared as text: "-jobs=4" makes this a supervisor, "-jobs=0" does not.
      if (starts_with(a, flag) && a.substr(flag.size()) != "0") return true;
    }
  }
  return false;
}

/// Flags that start further processes through the shell or name files that would lie
/// outside the scratch folder once inside it.
void refuse_unsupported_flags(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    for (std::string_view flag :
         {"-fork=", "-merge=", "-minimize_crash=", "-cleanse_crash=", "-exact_artifact_path=",
          "-merge_control_file=", "-features_dir=", "-seed_inputs=", "-set_cover_merge=",
          "-minimize_crash_internal_step=", "-merge_inner="}) {
      if (starts_with(a, flag)) {
        fail(std::string(flag.substr(0, flag.size() - 1)) + " is not supported in the sandbox");
      }
    }
  }
}

/// Copies the command line's inputs into the scratch folder and rewrites the arguments to
/// name the copies as seen from inside.
void rewrite_arguments(int* argc, char*** argv, const fs::path& scratch) {
  int inputs = 0;
  g_arg_texts.push_back((*argv)[0]);
  for (int i = 1; i < *argc; ++i) {
    std::string a = (*argv)[i];
    // A prefix given by the user would name a folder outside; it is dropped here and replaced by
    // one inside the scratch folder after the loop.
    if (starts_with(a, "-artifact_prefix=")) continue;
    if (starts_with(a, "-dict=")) {
      std::error_code ec;
      fs::copy_file(a.substr(6), scratch / kDictionary, ec);
      if (ec) fail("cannot copy the dictionary " + a.substr(6));
      g_arg_texts.push_back(std::string("-dict=/") + kDictionary);
      continue;
    }
    if (a.empty() || a[0] == '-') {
      g_arg_texts.push_back(a);
      continue;
    }
    // Each input gets its own numbered folder, so files with equal names in two corpora cannot
    // collide: two corpus arguments become /fuzz-input-0 and /fuzz-input-1.
    const std::string folder = kInputFolderPrefix + std::to_string(inputs++);
    // Without this entry the first folder reset would delete the copied input from the root.
    g_kept_in_root.push_back(folder);
    fs::create_directory(scratch / folder);
    std::error_code ec;
    if (fs::is_directory(a, ec)) {
      for (const fs::directory_entry& e : fs::directory_iterator(a)) {
        // Only regular files directly in the folder are copied; subfolders are not descended into.
        if (e.is_regular_file()) fs::copy_file(e.path(), scratch / folder / e.path().filename());
      }
      g_arg_texts.push_back("/" + folder);
    } else if (fs::is_regular_file(a, ec)) {
      const fs::path name = fs::path(a).filename();
      fs::copy_file(a, scratch / folder / name);
      g_arg_texts.push_back("/" + folder + "/" + name.string());
    } else {
      fail("no such input: " + a);
    }
  }
  g_arg_texts.push_back(std::string("-artifact_prefix=/") + kArtifactFolder + "/");
  // The leak checker needs /proc, which the sandbox leaves out (it would lead outside);
  // leaks are the sanitizer build of the test suite's to find.
  g_arg_texts.push_back("-detect_leaks=0");
  // The pointers are taken after the last push_back, since growth of g_arg_texts could move the
  // strings and leave them dangling.
  for (std::string& t : g_arg_texts) g_args.push_back(t.data());
  // argv must end in a null pointer, which argc does not count.
  g_args.push_back(nullptr);
  *argc = static_cast<int>(g_arg_texts.size());
  *argv = g_args.data();
}

/// The scratch folder must now be the root: same folder, no shell, no system files.
void verify_sandbox(const struct stat& scratch_stat) {
  struct stat root_stat {};
  // Device and inode together identify a folder whatever path names it, so the comparison holds
  // across the change of root.
  if (stat("/", &root_stat) != 0 || root_stat.st_dev != scratch_stat.st_dev ||
      root_stat.st_ino != scratch_stat.st_ino) {
    fail("the root is not the scratch folder");
  }
  for (const char* outside : {"/bin", "/bin/sh", "/usr", "/etc", "/tmp", "/dev", "/proc"}) {
    if (access(outside, F_OK) == 0) fail(std::string(outside) + " is reachable from the sandbox");
  }
  // The result is 0 only if a shell started and ran the command, so any other value is the
  // expected outcome.
  if (std::system("exit 0") == 0) fail("a shell command ran inside the sandbox");
  char cwd[64];
  if (getcwd(cwd, sizeof cwd) == nullptr || std::string_view(cwd) != kRunFolder) {
    fail("the working folder is not the run folder");
  }
}

bool is_kept_in_root(const std::string& name) {
  for (const std::string& k : g_kept_in_root) {
    if (k == name) return true;
  }
  return false;
}

}  // namespace

#ifdef KTZ_HAVE_SANITIZER_INTERFACE
// The sanitizer runtime asks for these options at start-up, before any argument is parsed; the
// -detect_leaks=0 argument addresses libFuzzer itself.
extern "C" const char* __asan_default_options() {
  return "detect_leaks=0";
}
#endif

namespace ktz_fuzz {

void enter_sandbox(int* argc, char*** argv, const std::string& data_file_name,
                   const std::string& fixture_path) {
  if (supervises_workers(*argc, *argv)) return;
  refuse_unsupported_flags(*argc, *argv);
  g_data_file_name = data_file_name;
  // Read now because the path cannot be resolved after chroot. An empty path leaves the fixture
  // empty.
  g_fixture = fixture_path.empty() ? std::string() : read_file(fixture_path);

  const char* tmp = std::getenv("TMPDIR");
  std::string templ =
      std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/ktz-fuzz-XXXXXX";
  // mkdtemp replaces the X characters in place, so templ holds the real folder name from here on.
  if (mkdtemp(templ.data()) == nullptr) fail("cannot create a scratch folder in " + templ);
  const fs::path scratch = templ;
  // The + 1 skips the leading slash: joining a path with the absolute "/run" would discard the
  // scratch part and name the outside folder.
  fs::create_directory(scratch / (kRunFolder + 1));
  fs::create_directory(scratch / kArtifactFolder);
  // Must be set before rewrite_arguments, which appends the input folders to it.
  g_kept_in_root = {kRunFolder + 1, kArtifactFolder, kDictionary};
  rewrite_arguments(argc, argv, scratch);
  std::fprintf(stderr, "ktz-fuzz: scratch folder %s (artifacts in %s/, new inputs in %s0/)\n",
               scratch.c_str(), kArtifactFolder, kInputFolderPrefix);

#ifdef KTZ_HAVE_SANITIZER_INTERFACE
  // Start the symbolizer now: it runs outside, so reports made inside keep their names.
  char frame[256];
  __sanitizer_symbolize_pc(reinterpret_cast<void*>(&enter_sandbox), "%F", frame, sizeof frame);
#endif

  // Taken before chroot, while the scratch path still resolves, for verify_sandbox to compare with
  // the new root.
  struct stat scratch_stat {};
  if (stat(scratch.c_str(), &scratch_stat) != 0) fail("cannot stat " + scratch.string());
  if (chroot(scratch.c_str()) != 0)
    fail("chroot(" + scratch.string() + "): " + std::strerror(errno));
  // chroot leaves the working folder unchanged, so without this step relative paths would still
  // start outside.
  if (chdir(kRunFolder) != 0) fail(std::string("chdir(") + kRunFolder + ") failed");
  verify_sandbox(scratch_stat);
  g_sandboxed = true;
  reset_run_folder();
}

void reset_run_folder(const std::string* data) {
  if (!g_sandboxed) fail("an input would run outside the sandbox");
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(kRunFolder, ec)) {
    fs::remove_all(e.path(), ec);
  }
  // The root is swept as well, because a report name that starts with a slash puts its file there
  // instead of in the run folder.
  for (const fs::directory_entry& e : fs::directory_iterator("/", ec)) {
    if (!is_kept_in_root(e.path().filename().string())) fs::remove_all(e.path(), ec);
  }
  write_file(fs::path(kRunFolder) / g_data_file_name, data != nullptr ? *data : g_fixture);
}

std::vector<std::pair<std::string, std::string>> files_left() {
  std::vector<std::pair<std::string, std::string>> files;
  std::error_code ec;
  for (const char* folder : {kRunFolder, "/"}) {
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
      const std::string name = e.path().filename().string();
      // Comparing pointers is enough here, as the loop list holds kRunFolder itself.
      if (folder == kRunFolder && name == g_data_file_name) continue;
      if (folder != kRunFolder && is_kept_in_root(name)) continue;
      if (!e.is_regular_file(ec)) continue;
      // The full path is kept, so a report in the run folder appears as "/run/REPORT" and one in
      // the root as "/REPORT".
      files.emplace_back(e.path().string(), read_file(e.path()));
    }
  }
  return files;
}

}  // namespace ktz_fuzz
