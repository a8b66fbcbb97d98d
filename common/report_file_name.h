#pragma once

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "common/console.h"
#include "common/fixed_text.h"
#include "common/record.h"
#include "common/report_output.h"

namespace ktz::common {

/// The report file name as typed, without the blanks around it; empty when only blanks
/// were typed.
inline std::string_view report_file_name(const FixedText<8>& typed) {
  std::string_view v = typed.trimmed();
  std::size_t start = v.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string_view{} : v.substr(start);
}

/// A name line as typed: control characters (a tab) count as blanks, and the blanks before
/// the name are dropped before it is cut to the field, so that "  LONGNAME12" names the
/// file LONGNAME, as "LONGNAME12" does.
inline void read_name_text(Console& c, FixedText<8>& typed) {
  const std::string_view line = c.read_line();
  std::size_t start = 0;
  while (start < line.size() && static_cast<unsigned char>(line[start]) <= ' ') ++start;
  typed.assign(line.substr(start));
  typed.blank_control_characters();
}

/// Reads the answer to a report file name prompt into `typed`. An empty answer gets the
/// runtime's request for a name, "UNIT 3? " (the disk unit), until a name is typed.
inline void read_report_file_name(Console& c, FixedText<8>& typed) {
  read_name_text(c, typed);
  while (report_file_name(typed).empty()) {
    c.raw_line("File name missing or blank - please enter file name");
    c.raw("UNIT 3? ");
    read_name_text(c, typed);
  }
}

/// True when a disk report under `name` would write into the printer's file: "LPT1" in
/// any letter case (a file system may ignore the case), or another name of that file.
inline bool names_printer(std::string_view name, const PrinterFile& printer) {
  constexpr std::string_view kPrinter = "LPT1";
  bool same = name.size() == kPrinter.size();
  for (std::size_t i = 0; same && i < name.size(); ++i) {
    const char up =
        name[i] >= 'a' && name[i] <= 'z' ? static_cast<char>(name[i] - 'a' + 'A') : name[i];
    same = up == kPrinter[i];
  }
  return same || printer.is_file(std::string(name));
}

/// The screen line for a report name that is refused and asked again: the printer's file,
/// a FIFO nobody reads, a socket, or a file that cannot be opened for the reason `err` (an
/// errno value).
inline Record refused_name_line(std::string_view name, bool printer, int err) {
  Record r;
  r.text(" FILE ").text(name);
  if (printer) {
    r.text(" IS THE PRINTER");
  } else if (err == ENXIO) {
    r.text(" IS A FIFO THAT NO PROGRAM READS");
  } else if (err == EOPNOTSUPP) {
    r.text(" IS A SOCKET");
  } else {
    r.text(" CANNOT BE CREATED: ");
    for (const char* p = std::strerror(err); *p != '\0'; ++p) {
      const char ch = *p >= 'a' && *p <= 'z' ? static_cast<char>(*p - 'a' + 'A') : *p;
      r.text(std::string_view(&ch, 1));
    }
  }
  return r.text(" - ENTER ANOTHER NAME.");
}

}  // namespace ktz::common
