#pragma once

#include <cstddef>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ktz::study {

struct FilePiece;
struct StudyLimits;

/// Whether `path` names a design table in CSV (it ends in ".csv", in any case).
bool is_csv_design_table(std::string_view path);

/// A design table from a spreadsheet: a header line naming the keys of a [[design]] table,
/// then one design a row. The traffic takes three columns an entry, `aircraft_N`,
/// `departures_N` and `load_N` (N from 1), and a list key (`subbase_cbr`,
/// `subbase_frost_code`) its values separated by semicolons. Each row becomes the text of
/// one [[design]] table on one line, so that the study file's reader checks it by its own
/// rules and names the row's line in its errors; an empty cell leaves its key out.
class CsvDesignTable {
 public:
  CsvDesignTable(std::unique_ptr<std::istream> in, std::string path, const StudyLimits& limits);
  ~CsvDesignTable();
  CsvDesignTable(const CsvDesignTable&) = delete;
  CsvDesignTable& operator=(const CsvDesignTable&) = delete;

  /// The next row as a piece of a study file (its fault set for a row or header the table
  /// cannot hold); false after the last.
  bool next(FilePiece& piece);

  /// The TOML text of one row under `header`: `design = [{ ... }]`, one line.
  static std::string toml_of(const std::vector<std::string>& header,
                             const std::vector<std::string>& row);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ktz::study
