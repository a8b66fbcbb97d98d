#pragma once

#include <string>
#include <vector>

#include "study/design_result.h"
#include "study/study_file.h"

namespace ktz::study {

/// The layers a study draws when it names none: the answer of the design's pavement type.
std::vector<std::string> default_layers(const Design& d);

/// The CSV of a study: the study's name and varied values in front of each design row.
std::string study_csv(const Study& study, const std::vector<DesignResult>& results);

/// The chart of a study: the chosen thicknesses against the first input, one line per
/// value of the second input (and per area and layer), axes in the units of the reports, a
/// legend, and the points whose solution did not close or whose frost lookup failed
/// marked.
std::string study_svg(const Study& study, const std::vector<DesignResult>& results);

/// The unit the reports give a key in ("psi", "in"); empty for a pure number.
std::string unit_of(const std::string& key);

}  // namespace ktz::study
