#pragma once

#include <functional>
#include <istream>
#include <ostream>

#include "common/platform.h"
#include "common/report_output.h"
#include "common/title_screen.h"

namespace ktz::common {

/// What a design program brings to the shell that starts and stops it.
struct ProgramSteps {
  const char* program_name;    ///< "KTZ412M": the prefix of every error line
  const char* data_file_name;  ///< the aircraft data file, read at start
  TitleScreen title;
  /// Reads the aircraft data (FatalError when it is unusable).
  std::function<void(std::istream& data, const char* name)> read_data;
  /// The session from the first traffic selection to the stop chosen by the engineer.
  std::function<void(ReportOutput& out)> run_session;
};

/// The printer's file, in the working folder.
inline constexpr const char* kPrinterFileName = "LPT1";

/// Runs one program session on `platform`: the data file is opened, the title screen shown,
/// the data read, and only then the printer opened (so that a failed start leaves no
/// printer file behind); then "Press ENTER", the session, the closing title screen, the
/// files closed and "Stop - Program terminated.". Returns the exit status: 0 after that
/// stop; after a fatal error, one line "<program>: <cause>" on `err`, the files closed
/// and the error's status (1, or 128 + the signal that stopped the session).
int run_program_shell(const ProgramSteps& program, Platform& platform, std::istream& in,
                      std::ostream& out, std::ostream& err, bool echo_newlines);

}  // namespace ktz::common
