#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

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

/// The rigid design inputs, under the names of the design state's fields. Menu choices
/// default to the menu's first choice, numbers to the state's start value.
struct RigidInputs {
  int pavement_type = 1;              ///< 1 new pavement, 2 overlay
  int frost_code = -1;                ///< -1 frost not considered, 0 to 4 as the frost code menu
  float degree_days = 0;              ///< with a frost code: 200 to 4500
  float dry_density = 0;              ///< with a frost code: 100 to 150 pcf
  float nonfrost_base_thickness = 0;  ///< frost codes 1 to 4
  float subgrade_k = 0;               ///< pci; above 500 taken as 500, as the dialogue does
  float granular_base_thickness = 0;
  int granular_base_type = 1;  ///< 1 crushed, 2 uncrushed
  float stabilized_base_thickness = 0;
  int design_option = 1;  ///< 1 standard, 2 optional (angled dual-tandem gear)
  float concrete_strength = 0;
  float steel_area = 0;   ///< sq in per foot, at most 2.0
  float slab_length = 0;  ///< feet, above 2.0
  int steel_type = 1;     ///< 1 to 6 of the steel type table
  float elastic_modulus = 4000000.0f;
  float poisson_ratio = 0.15f;
  float base_slab_thickness = 0;
  float existing_slab_strength = 0;
  float rigid_condition_index = 0;
  float flexible_condition_index = 0;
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
  RigidInputs rigid;
  FlexibleInputs flexible;
};

}  // namespace ktz::study
