/*
 * Drives a console over string streams, so that scripted answers go in and the exact characters
 * shown come out. The output tests pin how the first character of a record steers the paper and
 * when a line break is echoed. The input tests cover numbers and fixed-length text, which treat
 * blank lines differently, and the end of the input, which raises an error.
 */
#include "common/console.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/fatal_error.h"

namespace ktz::test {

using namespace ktz::common;

namespace {

TEST(Console, RendersCarriageControlOnTheScreen) {
  std::istringstream in;
  std::ostringstream out;
  Console console(in, out, true);
  console.write(" plain");
  console.write("0after blank");
  console.write("1new page");
  console.write("+overprint");
  console.write("");
  console.blank_lines(2);
  console.prompt(" ENTER ====> ");
  // The first character of a record is taken as control and not shown. The four line breaks after
  // "overprint" are its own, that of the empty record and the two blank lines; the prompt ends
  // without one, so the answer follows on its line.
  EXPECT_EQ(out.str(), "plain\n\nafter blank\n\fnew page\noverprint\n\n\n\nENTER ====> ");
}

TEST(Console, EchoesALineBreakForEveryLineReadFromAPipe) {
  std::istringstream in("first\r\nsecond\n");
  std::ostringstream out;
  Console console(in, out, true);
  console.prompt(" A ==> ");
  EXPECT_EQ(console.read_line(), "first");
  console.prompt(" B ==> ");
  EXPECT_EQ(console.read_line(), "second");
  EXPECT_EQ(out.str(), "A ==> \nB ==> \n");

  std::istringstream tty_in("x\n");
  std::ostringstream tty_out;
  // With the last argument false nothing is echoed, since a terminal shows the user's Enter
  // itself.
  Console terminal(tty_in, tty_out, false);
  terminal.read_line();
  EXPECT_EQ(tty_out.str(), "");
}

TEST(Console, NumbersSkipBlankLinesAndReportUnreadableAnswers) {
  // The first read skips two blank lines and takes 12, ignoring "rest". "abc" and "2.5" are each
  // used up by a failed integer read, so a caller can ask again. In "-1.5+1" the signed tail is an
  // exponent without its letter: -1.5 times 10 gives -15. Seven lines read make seven echoed
  // breaks.
  std::istringstream in("\n   \n12 rest\nabc\n2.5\n\n-1.5+1\n");
  std::ostringstream out;
  Console console(in, out, true);
  EXPECT_EQ(console.read_integer(), 12);
  EXPECT_EQ(console.read_integer(), std::nullopt);
  EXPECT_EQ(console.read_integer(), std::nullopt);
  EXPECT_EQ(console.read_real(), -15.0f);
  EXPECT_EQ(out.str(), std::string(7, '\n'));
}

TEST(Console, TextAnswersArePaddedOrCut) {
  std::istringstream in("SHORT\nA LINE MUCH LONGER THAN EIGHT\n\n");
  std::ostringstream out;
  Console console(in, out, false);
  FixedText<8> name;
  console.read_text(name);
  EXPECT_EQ(name.view(), "SHORT   ");
  console.read_text(name);
  EXPECT_EQ(name.view(), "A LINE M");
  // An empty line is a valid text answer and gives all blanks, unlike the number reads, which skip
  // it.
  console.read_text(name);
  EXPECT_EQ(name.view(), "        ");
}

TEST(Console, TextAnswersHoldNoControlCharacters) {
  // The length is given because the text holds a zero character, at which a plain C string would
  // end.
  std::istringstream in(std::string("A\0B\tC\x7f\n", 7) + "\t\n");
  std::ostringstream out;
  Console console(in, out, false);
  FixedText<8> name;
  console.read_text(name);
  EXPECT_EQ(name.view(), "A B C   ");
  console.read_text(name);
  EXPECT_EQ(name.trimmed(), "");
}

TEST(Console, EndOfInputIsFatalAtEveryKindOfRead) {
  std::ostringstream out;
  {
    std::istringstream in("");
    Console console(in, out, true);
    EXPECT_THROW(console.read_line(), FatalError);
  }
  {
    // Blank lines are skipped in search of a number, so this read meets the end of the input too.
    std::istringstream in("\n  \n");
    Console console(in, out, true);
    EXPECT_THROW(console.read_integer(), FatalError);
  }
  {
    std::istringstream in("");
    Console console(in, out, true);
    EXPECT_THROW(console.continue_prompt(), FatalError);
  }
}

}  // namespace

}  // namespace ktz::test
