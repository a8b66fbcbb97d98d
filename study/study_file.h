#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/platform.h"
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

/// How large a study file may be. The file is refused with one line before the TOML parser
/// sees it when larger, when a line is longer, or when a key has more parts (a dotted key's
/// parts, with those of the table header it stands under and of the keys of the inline
/// tables around it): no real file comes near these, and the parser's stack is safe within
/// them. `designs` bounds the designs and study points together, checked as each design or
/// study is read, before its designs are built: a mistyped step of a study should not start
/// a hundred million designs (--max-designs raises it; the fuzzer keeps its inputs small
/// with it).
struct StudyLimits {
  std::size_t file_bytes = std::size_t{1} << 30;
  std::size_t line_bytes = std::size_t{1} << 20;
  std::size_t key_parts = 64;
  std::size_t designs = 10000000;
};

/// A parsed input file: its designs and studies, every value checked.
class StudyFile {
 public:
  /// Reads `path` through `platform` and checks it; InputError for the first fault found.
  static StudyFile load(common::Platform& platform, const std::string& path,
                        AircraftCache& aircraft, const StudyLimits& limits = {});

  const std::vector<Design>& designs() const { return designs_; }
  std::vector<Study>& studies() { return studies_; }
  const std::vector<Study>& studies() const { return studies_; }

 private:
  std::vector<Design> designs_;
  std::vector<Study> studies_;
};

/// A design's or study's name as a file name: characters other than letters, digits, '-',
/// '_' and '.' become '_'.
std::string file_name_of(const std::string& name);

/// The names a study may vary for a program.
std::vector<std::string> varied_keys(Program program);

}  // namespace ktz::study
