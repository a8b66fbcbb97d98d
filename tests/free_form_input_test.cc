/*
 * Checks how one typed line is read as an integer or a real, and how a list line splits into
 * fields. Each result is turned into the words the reference table uses, so one text comparison
 * covers both the status and the value.
 */
#include "common/free_form_input.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/golden_table.h"

namespace ktz::test {

using namespace ktz::common;

namespace {

// A table line writes a tab as backslash and t. Other backslashes stay, and the length check comes
// first so that a final backslash is not read past.
std::string unescape_tabs(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 't') {
      out += '\t';
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

std::string describe(const FreeFormInt& r) {
  if (r.status == FreeFormStatus::kNoValue) return "no value: read the next line";
  if (r.status == FreeFormStatus::kUnreadable) return "unreadable";
  return std::to_string(r.value);
}

std::string describe(const FreeFormReal& r) {
  if (r.status == FreeFormStatus::kNoValue) return "no value: read the next line";
  if (r.status == FreeFormStatus::kUnreadable) return "unreadable";
  char text[64];
  // Nine significant digits are enough to tell any two floats apart.
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(r.value));
  return text;
}

TEST(FreeFormInput, MatchesEveryRowOfTheReferenceTable) {
  auto rows = read_golden_table("free-form-read.tsv");
  // A truncated table would otherwise pass with few or no rows compared.
  ASSERT_GT(rows.size(), 50u);
  for (const auto& row : rows) {
    ASSERT_EQ(row.size(), 3u);
    std::string line = unescape_tabs(unquote(row[0]));
    EXPECT_EQ(describe(read_free_integer(line)), row[1]) << "integer from \"" << row[0] << "\"";
    EXPECT_EQ(describe(read_free_real(line)), row[2]) << "real from \"" << row[0] << "\"";
  }
}

TEST(FreeFormInput, HostileLinesAreUnreadableNotFatal) {
  std::string huge(100000, '9');
  EXPECT_EQ(read_free_integer(huge).status, FreeFormStatus::kUnreadable);
  EXPECT_EQ(read_free_real(huge).status, FreeFormStatus::kUnreadable);
  // The explicit length keeps the NUL; without it the string would be just "5".
  std::string with_nul("5\0", 2);
  EXPECT_EQ(read_free_integer(with_nul).status, FreeFormStatus::kUnreadable);
  EXPECT_EQ(read_free_real("\xff\xfe").status, FreeFormStatus::kUnreadable);
  EXPECT_EQ(read_free_real("1e99999999999999").status, FreeFormStatus::kUnreadable);
}

TEST(FreeFormFields, SplitsAListAsTheDataFilesWriteIt) {
  FreeFormFields fields("  1.5, 2 ,3  4,,5");
  std::string_view t;
  std::vector<std::string> got;
  while (fields.next(t)) got.emplace_back(t);
  // Blanks around a comma add no field, but two commas in a row enclose an empty one.
  EXPECT_EQ(got, (std::vector<std::string>{"1.5", "2", "3", "4", "", "5"}));
}

}  // namespace

}  // namespace ktz::test
