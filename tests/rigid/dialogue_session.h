#pragma once

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/console.h"
#include "rigid/rigid_design_state.h"
#include "tests/support/transcript.h"

namespace ktz::rigid {

using namespace ktz::common;
using namespace ktz::test;

/// A dialogue run in memory: typed answers in, the screen out, line breaks echoed after
/// every answer as from a pipe.
struct DialogueSession {
  explicit DialogueSession(const std::string& input) : in(input) {}

  std::string screen() const { return out.str(); }
  std::vector<std::string> lines() const { return lines_of(out.str()); }
  /// How many screen lines are exactly `line`.
  long count(const std::string& line) const {
    auto l = lines();
    return std::count(l.begin(), l.end(), line);
  }
  /// Whether the screen holds these lines one after the other.
  bool has_lines(const std::vector<std::string>& block) const {
    auto l = lines();
    return std::search(l.begin(), l.end(), block.begin(), block.end()) != l.end();
  }

  std::istringstream in;
  std::ostringstream out;
  Console console{in, out, true};
};

/// One aircraft of a test list.
struct TestAircraft {
  const char* name;
  float gross_load;
  int gear_class;
};

/// A design state whose aircraft list holds `aircraft` (as read from a data file).
inline std::unique_ptr<RigidDesignState> state_with(const std::vector<TestAircraft>& aircraft) {
  auto s = std::make_unique<RigidDesignState>();
  int k = 0;
  for (const TestAircraft& a : aircraft) {
    ++k;
    s->aircraft.aircraft_name(k) = a.name;
    s->aircraft.gross_load(k) = a.gross_load;
    s->aircraft.gear_class(k) = a.gear_class;
  }
  s->aircraft.count = k;
  return s;
}

/// Seven aircraft, the light aircraft last.
inline const std::vector<TestAircraft> kSevenAircraft = {
    {"SINGLE 30K", 30000.0f, 1}, {"SINGLE 60K", 60000.0f, 1},    {"DUAL 100K", 100000.0f, 2},
    {"DUAL 200K", 200000.0f, 2}, {"DTANDEM 400K", 400000.0f, 3}, {"DTANDEM 800K", 800000.0f, 3},
    {"LIGHT AC", 12500.0f, 1},
};

}  // namespace ktz::rigid
