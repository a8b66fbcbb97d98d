#include "flexible/flexible_frost.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace ktz::flexible {

using namespace ktz::common;

namespace {

TEST(FlexibleFrost, FailureAsksForTheReviewMenuAndShowsTheFailureScreen) {
  struct Case {
    float degree_days;
    float dry_density;
  };
  for (const Case& c : {Case{4501, 150}, Case{1000, 151}, Case{0, 120}}) {
    std::istringstream keyboard("\n");
    std::ostringstream screen;
    Console console(keyboard, screen, false);
    FlexibleDesignState s;
    s.frost.degree_days = c.degree_days;
    s.frost.dry_density = c.dry_density;
    s.frost.frost_penetration = 40;
    EXPECT_FALSE(lookup_flexible_frost_penetration(s, console))
        << c.degree_days << ", " << c.dry_density;
    EXPECT_EQ(s.frost.frost_penetration, 0.0f);
    EXPECT_EQ(s.run.run_state, RunState::kReview);
    EXPECT_EQ(screen.str(), std::string(15, '\n') + std::string(19, ' ') +
                                "INTERPOLATION ROUTINE FAILURE\n" + std::string(9, '\n') +
                                "Press < ENTER > to continue. ");
    EXPECT_EQ(keyboard.tellg(), 1);
  }
}

TEST(FlexibleFrost, SuccessLeavesTheRunStateAsItWas) {
  std::istringstream keyboard;
  std::ostringstream screen;
  Console console(keyboard, screen, false);
  FlexibleDesignState s;
  s.run.run_state = RunState::kReview;  // set by an earlier failed lookup
  s.frost.degree_days = 4500;
  s.frost.dry_density = 150;
  EXPECT_TRUE(lookup_flexible_frost_penetration(s, console));
  EXPECT_FLOAT_EQ(s.frost.frost_penetration, 225.0f);
  EXPECT_EQ(s.frost.frost_table_ready, 1);
  EXPECT_EQ(s.run.run_state, RunState::kReview);
  EXPECT_EQ(screen.str(), "");
}

}  // namespace

}  // namespace ktz::flexible
