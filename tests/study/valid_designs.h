#pragma once

#include <string>

namespace ktz::test {

/// A valid rigid design to break one line of.
inline const std::string kRigid = R"([[design]]
program = "rigid"
name = "apron"
traffic = [{ aircraft = "DUAL 100K", departures = 1200 }]
subgrade_k = 150
concrete_strength = 650
)";

/// A valid flexible design on one subbase, to break one line of.
inline const std::string kFlexible = R"([[design]]
program = "flexible"
name = "taxiway"
traffic = [{ aircraft = "DUAL 100K", departures = 1200 }]
subgrade_cbr = 6
subbase_cbr = [15]
)";

}  // namespace ktz::test
