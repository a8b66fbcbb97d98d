#pragma once

#include <toml++/impl/forward_declarations.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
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
  std::vector<Design> points;       ///< first axis fastest (StudyFile only)
  int number = 0;                   ///< of the study in the file, from 0
  /// How StudyStream makes the points of a study that varies only plain inputs.
  std::shared_ptr<const void> plain;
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
  std::size_t file_bytes = std::size_t{1} << 40;
  std::size_t line_bytes = std::size_t{1} << 20;
  std::size_t key_parts = 64;
  std::size_t designs = 10000000;
};

/// A part of the input file as the reader cuts it: from a [[design]] or [[study]] header
/// (or the file's start) to the next one. The parts are parsed apart, on any thread.
struct FilePiece {
  std::string text;
  int first_line = 1;
  std::string fault;  ///< the reader's error at this place of the file (the piece is empty)
};

/// The designs of one piece, checked. `designs` may be dropped once computed: the rest is
/// what the file's order needs of them.
struct PieceDesigns {
  std::vector<Design> designs;
  std::vector<std::string> names;            ///< of each design
  std::vector<int> name_lines;               ///< of each design's name, for the duplicate names
  std::vector<std::uint64_t> report_hashes;  ///< of each design's report name
  std::shared_ptr<const void> kept;  ///< the parsed piece, when a study varies a design of it
  std::vector<std::pair<std::size_t, Design>> kept_designs;  ///< those a study varies
  bool studies = false;                                      ///< the piece holds [[study]] tables
};

/// Reads a study file piece by piece, so that its designs can be read, computed and dropped
/// as they come: only the tables of the designs a study varies and the [[study]] tables
/// are kept to the end. The file is read twice when it holds studies: first for the
/// designs they vary. The faults are found in the order of the file (the designs, then the
/// studies and their points), each as one `FILE:LINE: KEY: RULE` error.
class StudyStream {
 public:
  /// Opens `path`; InputError when it cannot be opened or is larger than the limit. The
  /// designs are counted, and those the studies vary found, first, by up to `readers`
  /// threads at once.
  StudyStream(common::Platform& platform, const std::string& path, AircraftCache& aircraft,
              const StudyLimits& limits, std::size_t readers = 1);
  ~StudyStream();
  StudyStream(const StudyStream&) = delete;
  StudyStream& operator=(const StudyStream&) = delete;

  /// The [[design]] headers of the file.
  std::size_t design_headers() const;
  /// The next piece of the file, in order (one thread); false after the last.
  bool next(FilePiece& piece);
  /// The designs of a piece, checked (any thread); InputError for the first fault.
  PieceDesigns read(const FilePiece& piece) const;
  /// The same into `out`, whose lists keep their memory: a stream's items are filled again
  /// and again without letting memory go on a thread other than the one that took it.
  void read(const FilePiece& piece, PieceDesigns& out) const;
  /// Takes the designs of each piece in the order of the file (one thread): the names
  /// checked unique, the tables the studies vary kept.
  void accept(const FilePiece& piece, PieceDesigns& designs);
  /// After the last piece: the next [[study]], checked, its points not yet built; false
  /// after the last. InputError when the file holds no design.
  bool next_study(Study& study);
  /// The number of points of a study, the first axis fastest.
  static std::size_t point_count(const Study& study);
  /// Point `index` of a study from next_study, checked as a design (any thread).
  Design point(const Study& study, std::size_t index) const;

 private:
  /// The point read from the design's table in full.
  Design read_point(const Study& study, std::size_t index) const;

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

/// Designs given as keys and values in memory rather than as TOML text (the Python module
/// builds them), in the shape a TOML document holds them: each design a table of keys whose
/// values are numbers, texts, lists and tables. The study file's reader reads them by the
/// same rules, with the same messages, as a [[design]] table. The values are stored flat, in
/// order (a list or table followed by what it holds), and their texts in one buffer: many
/// designs take a few allocations.
class KeyValues {
 public:
  enum class Kind : std::uint8_t { kBool, kInteger, kReal, kText, kList, kTable, kOther };
  struct Value {
    Kind kind = Kind::kOther;
    int line = 0;                ///< of the file it was read from; 0 in memory
    std::int64_t integer = 0;    ///< kInteger; kBool: 1 for true
    double real = 0;             ///< kReal: the value the design takes, as a TOML real holds it
    std::uint32_t key_at = 0;    ///< its key in the table that holds it (empty in a list), then
    std::uint32_t key_size = 0;  ///< its text (kText)
    std::uint32_t text_size = 0;
    std::uint32_t size = 0;  ///< kList, kTable: the values under it, at every depth
  };

  /// Appends a value (of a table when `key` is not empty); a list or table is filled by the
  /// values appended until close(its index).
  std::size_t add(std::string_view key, Value value, std::string_view text = {});
  void close(std::size_t index) {
    values_[index].size = static_cast<std::uint32_t>(values_.size() - index - 1);
  }

  const std::vector<Value>& values() const { return values_; }
  std::size_t size() const { return values_.size(); }
  std::string_view key(const Value& v) const {
    return std::string_view(texts_).substr(v.key_at, v.key_size);
  }
  std::string_view text(const Value& v) const {
    return std::string_view(texts_).substr(v.key_at + v.key_size, v.text_size);
  }
  void clear() {
    values_.clear();
    texts_.clear();
  }

 private:
  std::vector<Value> values_;
  std::string texts_;
};

/// The names of designs read one by one, kept unique: two names that differ only in the
/// characters a file name cannot hold name one report, and reports and rows are kept by name.
class DesignNames {
 public:
  /// InputError when the report name of `name` is taken; `line` of `path` names it.
  void add(const std::string& name, const std::string& report_name, const std::string& path,
           int line);

 private:
  std::unordered_set<std::string> report_names_;
};

/// Reads design `index` of `keys` (a table) by the rules of a [[design]] table, `path`
/// naming it in the messages; InputError for the first fault.
Design read_design(const KeyValues& keys, std::size_t index, const std::string& path,
                   AircraftCache& aircraft);

/// A parsed input file: its designs and studies, every value checked.
class StudyFile {
 public:
  /// Reads `path` through `platform` and checks it; InputError for the first fault found.
  static StudyFile load(common::Platform& platform, const std::string& path,
                        AircraftCache& aircraft, const StudyLimits& limits = {});
  /// Reads and checks the text of a study file; `path` names it in the messages.
  static StudyFile parse(const std::string& text, const std::string& path, AircraftCache& aircraft,
                         const StudyLimits& limits = {});
  /// Reads and checks a TOML document built in memory, as the text it stands for; `path`
  /// names it in the messages.
  static StudyFile read(const toml::table& root, const std::string& path, AircraftCache& aircraft,
                        const StudyLimits& limits = {});
  /// Reads and checks designs given in memory: each table of `designs` at the top level,
  /// in order, their names unique; `path` names them in the messages.
  static StudyFile read(const KeyValues& designs, const std::string& path, AircraftCache& aircraft);

  const std::vector<Design>& designs() const { return designs_; }
  std::vector<Study>& studies() { return studies_; }
  const std::vector<Study>& studies() const { return studies_; }

 private:
  std::vector<Design> designs_;
  std::vector<Study> studies_;
};

/// A design's or study's name as a file name: characters other than letters, digits, '-',
/// '_' and '.' become '_', and so do the dots that lead it (no hidden files).
std::string file_name_of(const std::string& name);

/// The names a study may vary for a program.
std::vector<std::string> varied_keys(Program program);

}  // namespace ktz::study
