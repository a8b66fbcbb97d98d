#pragma once

#include <string>
#include <vector>

#include "study/design_result.h"

namespace ktz::study {

/// How a summary is laid out: columns aligned by blanks (a terminal, a printer) or a
/// Markdown table (a document).
enum class TableStyle { kAligned, kMarkdown };

/// The summary of a run: a line for each design and traffic area with the design, the area,
/// the controlling aircraft and each layer thickness (in) that any row holds, to the tenth
/// of an inch as the reports give them.
std::string summary_table(const std::vector<ResultRow>& rows, TableStyle style);

}  // namespace ktz::study
