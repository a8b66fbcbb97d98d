#pragma once

#include <toml++/impl/forward_declarations.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "study/aircraft_data.h"
#include "study/design_input.h"

namespace ktz::study {

/// One input varied by a study: a design key (or the departures or load of the single
/// traffic entry) and the values it takes, in order.
struct StudyAxis {
  std::string key;
  std::vector<float> values;
  int line = 0;
};

/// A [[study]] table: design curves of one design over one or two inputs. Every point is a
/// whole design, checked by the same rules as the design itself.
struct Study {
  std::string name;
  std::string design;  ///< name of the [[design]] it varies
  int line = 0;
  std::vector<StudyAxis> axes;      ///< first: the abscissa; second (optional): one line each
  std::vector<std::string> areas;   ///< traffic areas drawn, "CRITICAL" by default
  std::vector<std::string> layers;  ///< quantities drawn, the area's total by default
  std::vector<Design> points;       ///< first axis fastest
};

struct StudyFileContents;

/// A parsed input file: its designs and studies, every value checked.
class StudyFile {
 public:
  /// Reads and checks `path`; InputError for the first fault found.
  static StudyFile load(const std::string& path, AircraftCache& aircraft);
  /// Reads and checks the text of a study file; `path` names it in the messages.
  static StudyFile parse(const std::string& text, const std::string& path, AircraftCache& aircraft);
  /// Reads and checks a TOML document built in memory: its reals are taken as they are held
  /// (a text reads its reals as written); `path` names it in the messages.
  static StudyFile read(const toml::table& root, const std::string& path, AircraftCache& aircraft);

  const std::vector<Design>& designs() const { return designs_; }
  std::vector<Study>& studies() { return studies_; }
  const std::vector<Study>& studies() const { return studies_; }

 private:
  static StudyFile read(const toml::table& root, const std::string& path,
                        std::vector<std::string> lines, AircraftCache& aircraft);

  std::vector<Design> designs_;
  std::vector<Study> studies_;
};

/// A design's or study's name as a file name: characters other than letters, digits, '-',
/// '_' and '.' become '_'.
std::string file_name_of(const std::string& name);

/// The names a study may vary for a program.
std::vector<std::string> varied_keys(Program program);

}  // namespace ktz::study
