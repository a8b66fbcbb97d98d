// A disk report's carriage control turned into plain lines: what a printer shows, without
// the control characters, the form feeds and the overprints.
#include "common/carriage_control.h"

#include <gtest/gtest.h>

namespace ktz::test {

namespace {

struct Case {
  const char* what;
  const char* records;
  const char* text;
};

TEST(PlainText, CarriageControlBecomesOrdinaryLines) {
  for (const Case& c : {
           Case{"single space drops the control character", " ONE\n TWO\n", "ONE\nTWO\n"},
           Case{"any other character is a single space", "XONE\n", "ONE\n"},
           Case{"double space is an empty line first", " ONE\n0TWO\n", "ONE\n\nTWO\n"},
           Case{"a new page is an empty line between pages", " ONE\n1TWO\n", "ONE\n\nTWO\n"},
           Case{"no empty line before the first page", "1ONE\n", "ONE\n"},
           Case{"a bare page eject is one empty line", " ONE\n1\n TWO\n", "ONE\n\nTWO\n"},
           Case{"an overprint fills the blanks of the line before", " AB  C\n+  __ __\n",
                "AB__C__\n"},
           Case{"an overprint at the start is a single space", "+ONE\n", "ONE\n"},
           Case{"empty records are empty lines; trailing blanks go", " A   \n\n B\n", "A\n\nB\n"},
           Case{"a last record without its line break", " A\n B", "A\nB\n"},
       }) {
    EXPECT_EQ(common::plain_text(c.records), c.text) << c.what;
  }
}

}  // namespace

}  // namespace ktz::test
