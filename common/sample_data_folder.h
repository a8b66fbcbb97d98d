#pragma once

#include <string>
#include <string_view>

namespace ktz::common {

/// Where the sample aircraft data (and ktz-study's example) of this build lies, found from the
/// running program's own file: an installed program takes the share folder beside its bin
/// folder (<prefix>/share/ktz-pavement for <prefix>/bin/KTZ412M), whatever prefix the install
/// used; a program started from the build's own bin folder takes the checkout's data folder,
/// which scripts/run copies from.
struct SampleDataFolder {
  std::string path;
  bool in_build_tree = false;
};
SampleDataFolder find_sample_data_folder();

/// The sentence that tells a user where the sample is: "a sample is installed in<sep>FOLDER",
/// or from a build tree "a sample is in<sep>FOLDER", with "; scripts/run copies it" for the
/// two programs that scripts/run starts.
std::string sample_data_sentence(std::string_view separator, bool copied_by_scripts_run = true);

}  // namespace ktz::common
