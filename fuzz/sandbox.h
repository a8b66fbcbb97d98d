#pragma once

// The scratch folder a fuzz process runs the programs in. Fuzzed sessions type report file
// names (any 8 characters, "/bin/sh" as well as "REPORT") and the flexible program hands a
// line to the shell, so the process shuts itself into a fresh folder with chroot() before it
// runs a single input: inside there is nothing to overwrite and no shell to start.

#include <string>
#include <utility>
#include <vector>

namespace ktz_fuzz {

/// Call from LLVMFuzzerInitialize. Creates the scratch folder ($TMPDIR or /tmp,
/// "ktz-fuzz-XXXXXX"), copies the libFuzzer inputs named on the command line (corpus
/// folders, single inputs, the dictionary) into it and points the arguments at the copies,
/// sends crash artifacts to its "fuzz-artifacts" folder, chroots into it and makes "/run"
/// the working folder, then checks that no file outside and no shell can be reached. A
/// process that only supervises workers (-jobs, -workers) is left as it is and may run no
/// input. Any failure ends the process.
void enter_sandbox(int* argc, char*** argv, const std::string& data_file_name,
                   const std::string& fixture_path);

/// Before each input: empties the run folder (and anything a run left in the root) and
/// writes the data file afresh. `data` replaces the fixture for this input when given.
void reset_run_folder(const std::string* data = nullptr);

/// After each input: name and content of every file the run left, the data file excepted.
std::vector<std::pair<std::string, std::string>> files_left();

}  // namespace ktz_fuzz
