#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "flexible/flexible_inputs.h"
#include "rigid/rigid_inputs.h"

namespace ktz::study {

/// A fault in the input file: the file, the line, the key and the rule it breaks, worded
/// as one line for standard error.
class InputError : public std::runtime_error {
 public:
  explicit InputError(const std::string& message) : std::runtime_error(message), rule_(message) {}
  InputError(const std::string& message, std::string key, std::string rule)
      : std::runtime_error(message), key_(std::move(key)), rule_(std::move(rule)) {}
  /// The key at fault (empty for a fault of the design or the file) and the rule broken.
  const std::string& key() const { return key_; }
  const std::string& rule() const { return rule_; }

 private:
  std::string key_;
  std::string rule_;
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
  /// The flexible inputs but the mix, which `traffic` holds.
  flexible::FlexibleInputs flexible;
};

}  // namespace ktz::study
