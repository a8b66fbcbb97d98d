#pragma once

#include <istream>
#include <string>

#include "rigid_design_state.h"

/// Reads the aircraft list from the aircraft data file (two headings, then per aircraft a
/// name line, 9 numbers and for dual-tandem gear 3 more). An aircraft cut short by the end
/// of the file is not counted. FatalError, naming the file and line, for a missing heading
/// or a number that cannot be read.
void read_aircraft_list(RigidDesignState& s, std::istream& file, const std::string& file_name);
