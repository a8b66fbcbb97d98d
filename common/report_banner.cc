/*
 * Formats banner lines into records for one output unit.
 */
#include "common/report_banner.h"

namespace ktz::common {

void write_banner(ReportOutput& out, int unit, std::span<const BannerLine> banner) {
  for (const BannerLine& line : banner) {
    Record r;
    // At indent 0 the printer would take the line's first character as carriage control.
    r.blanks(line.indent);
    if (line.rule != 0) {
      r.repeat(line.rule, line.rule_length);
    } else {
      r.text(line.text);
    }
    out.write(unit, r);
  }
}

}  // namespace ktz::common
