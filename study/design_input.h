#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "rigid/rigid_inputs.h"

namespace ktz::study {

/// A fault in the input file: the file, the line, the key and the rule it breaks, worded
/// as one line for standard error.
class InputError : public std::runtime_error {
 public:
  explicit InputError(const std::string& message) : std::runtime_error(message) {}
};

/// "FILE:LINE: KEY: RULE" (the key left out when empty).
[[noreturn]] void fail(const std::string& file, int line, const std::string& key,
                       const std::string& rule);

enum class Program { kRigid, kFlexible };

/// One aircraft of the traffic: its position in the aircraft data file, its design load
/// (pounds; the gross load of the file when none was given) and annual departures.
struct TrafficEntry {
  std::string aircraft;
  int aircraft_index = 0;
  float load = 0;  ///< 0: the gross load of the data file, as the dialogue's answer 0
  float departures = 0;
};

/// The flexible design inputs, under the names of the design state's fields.
struct FlexibleInputs {
  int subgrade_frost_code = -1;  ///< -1 frost not considered, 0 to 4
  float subgrade_cbr = 0;        ///< the frost support index for codes 1 to 4
  float degree_days = 0;
  float dry_density = 0;
  int subbase_count = 0;
  std::array<int, 3> subbase_frost_code{0, 0, 0};  ///< -1 not considered, 0 CBR, 1 to 4
  std::array<float, 3> subbase_cbr{};
  int base_item = 209;  ///< 209 crushed aggregate base, 208 aggregate base
  /// Compaction requirements of the end-of-run menu: 0 not asked, 1 cohesionless, 2
  /// cohesive subgrade.
  int compaction_subgrade_type = 0;
  /// Stabilized layers of the end-of-run menu, asked when a base stabilization type is
  /// given. The types are taken as the dialogue takes them: one outside 1 to 6 stands for
  /// the first material.
  bool stabilization_asked = false;
  int base_stabilization_type = 0;
  float base_equivalency_factor = 0;     ///< above 0; the granular base is divided by it
  int subbase_stabilization_type = 0;    ///< with subbases only
  float subbase_equivalency_factor = 0;  ///< above 0; one factor for every subbase
  /// Swelling-subgrade advice of the end-of-run menu: 0 not asked; 1 low, 2 medium, 3 high
  /// swell potential and 1 low, 2 high potential for moisture fluctuation.
  int swell_potential = 0;
  int moisture_potential = 0;
};

/// The aircraft of one data file, read once and shared by every design that names it.
struct AircraftData;

/// One design as the programs would be given it by the dialogues.
struct Design {
  std::string name;
  std::string report_name;  ///< file name of its report: the name with unsafe characters as '_'
  int line = 0;             ///< of its [[design]] header
  Program program = Program::kRigid;
  std::string aircraft_file;
  std::shared_ptr<const AircraftData> aircraft;
  std::string project_title;
  std::vector<TrafficEntry> traffic;
  /// The rigid design as the dialogues leave it; its mix is made from `traffic`.
  rigid::RigidInputs rigid;
  FlexibleInputs flexible;
};

}  // namespace ktz::study
