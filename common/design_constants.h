#pragma once

#include <string_view>

namespace ktz::common {

/// The design life both programs convert annual departures over, years.
inline constexpr float kDesignPeriodYears = 20.0f;

/// Share of the critical-area (keel) thickness taken in the noncritical areas and at the
/// pavement edge, where traffic is lighter and less channelized.
inline constexpr float kNoncriticalAreaFactor = 0.9f;
inline constexpr float kEdgeAreaFactor = 0.7f;

/// Share of the frost penetration that limited subgrade frost penetration asks for (the
/// "65% OF FROST PENETRATION" of both programs' screens and reports).
inline constexpr float kLimitedFrostShare = 0.65f;

/// The aircraft-file name that selects the simplified light-aircraft design, as the
/// 12-character name field holds it without its trailing blanks.
inline constexpr std::string_view kLightAircraftName = "LIGHT AC";

}  // namespace ktz::common
