#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/platform.h"
#include "flexible/flexible_design_state.h"
#include "rigid/aircraft_list.h"
#include "study/design_input.h"

namespace ktz::study {

/// The aircraft of one data file, read once by the program's own reader for every design
/// of that file.
struct AircraftData {
  Program program = Program::kRigid;
  std::string file_name;
  std::unique_ptr<rigid::AircraftList> rigid;
  std::unique_ptr<flexible::FlexibleDesignState> flexible;

  /// Number of aircraft read.
  int count() const;
  /// Name of aircraft k (1 to count), blanks at the end removed.
  std::string_view name(int k) const;
  /// Position of the aircraft named `name` (compared as the 12-character names are), 0
  /// when the file has none.
  int find(std::string_view name) const;
  /// Gear class of aircraft k (3: dual tandem).
  int gear_class(int k) const;
  /// Standard gross load of aircraft k, pounds (the design load of a traffic entry that
  /// gives none).
  float gross_load(int k) const;
  /// Wheels of a main gear of aircraft k (its wheel-load divisor).
  int main_gear_wheels(int k) const;
  /// The names of the file nearest to `name` (by the edits that turn one into the other,
  /// letter case aside), at most `most`, the nearest first; none that differ in more than
  /// a third of their letters (or two).
  std::vector<std::string> nearest(std::string_view name, std::size_t most) const;
};

/// The folder of the sample aircraft data (the installed share folder, or the checkout's
/// data folder for a ktz-study run from the build tree): the fallback for a study file's
/// RCRAFT.OKT and FCRAFT.OKT. Found once.
const std::string& sample_data_folder();

/// Reads each aircraft data file once, however many designs name it. The errors of the
/// programs' readers ("FILE, line N: ...") become input errors.
class AircraftCache {
 public:
  /// Whether the designs own their aircraft, or borrow them from a cache that outlives them
  /// (a run's designs, made and dropped by the thousand on every worker, then never count
  /// the owners of one shared block).
  enum class Holding { kOwned, kBorrowed };

  /// The data files are read through `platform`.
  explicit AircraftCache(common::Platform& platform, Holding holding = Holding::kOwned);

  /// The aircraft of the data file `path`, read at the first call. Each thread remembers
  /// the last few files it was given, so that the designs of a run take no lock.
  std::shared_ptr<const AircraftData> get(Program program, const std::string& path);
  /// Makes `data` the aircraft of its program and file name, as if read here first (the
  /// file is then not absent).
  void add(std::shared_ptr<const AircraftData> data);
  /// Whether there is no file `path` (opening it fails with ENOENT). Looked at once for
  /// each path: every design names its data file, and a file's presence does not change
  /// what the designs of one run read.
  bool absent(const std::string& path);

 private:
  std::shared_ptr<const AircraftData> handed(const std::shared_ptr<const AircraftData>& data) const;

  common::Platform& platform_;
  Holding holding_;
  std::uint64_t id_;  ///< this cache among all, for what the threads remember of it
  std::mutex mutex_;
  std::map<std::pair<int, std::string>, std::shared_ptr<const AircraftData>> files_;
  std::map<std::string, bool, std::less<>> absent_;
};

}  // namespace ktz::study
