#pragma once

#include <span>
#include <string_view>

#include "common/report_output.h"

namespace ktz::common {

/// One line of the banner at the head of a report: `indent` blanks, then `text`, or, when
/// `rule` is not 0, a rule of `rule_length` copies of it.
struct BannerLine {
  int indent = 0;
  std::string_view text;
  char rule = 0;
  int rule_length = 0;
};

/// A rule line of the banner.
constexpr BannerLine banner_rule(int indent, char c, int length) {
  return {indent, {}, c, length};
}

/// Writes the lines of `banner` to `unit`, in order.
void write_banner(ReportOutput& out, int unit, std::span<const BannerLine> banner);

}  // namespace ktz::common
