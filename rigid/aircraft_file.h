#pragma once

#include <istream>
#include <string>

#include "rigid/aircraft_list.h"

namespace ktz::rigid {

/// Reads the aircraft list from the aircraft data file (two headings, then per aircraft a
/// name line, 9 numbers and for dual-tandem gear 3 more). An aircraft cut short by the end
/// of the file is not counted; after 30 aircraft reading stops (`cut` tells
/// whether more followed). FatalError, naming the file and the line, for a missing heading,
/// a number that cannot be read or that no computation can use (a gross load, gear load
/// divisor or pass-to-coverage ratio not above 0, a main-gear load fraction not above 0 or
/// above 1, fewer than 1 main-gear wheel, a gear class other than 1, 2 or 3), or a file
/// that lists no aircraft.
AircraftList read_aircraft_list(std::istream& file, const std::string& file_name);

}  // namespace ktz::rigid
