#include "app/workspace/sessions/sync_throttle.h"

#include <gtest/gtest.h>

#include <chrono>

namespace kestrov_ide::workspace::sessions {
namespace {

using namespace std::chrono_literals;
using Clock = SessionSyncThrottle::Clock;

TEST(SessionSyncThrottle, OneRunAtATimeAndThirtySecondsFromTheLastEnd) {
  const Clock::time_point t0{};
  SessionSyncThrottle throttle;
  ASSERT_TRUE(throttle.may_start(t0));
  EXPECT_TRUE(throttle.start());  // the first sync waits before it runs
  // While it runs, refreshes start nothing, however late.
  EXPECT_FALSE(throttle.may_start(t0 + 5min));
  throttle.finish(t0 + 10s);
  EXPECT_EQ(throttle.last_end(), t0 + 10s);

  EXPECT_FALSE(throttle.may_start(t0 + 10s));
  EXPECT_FALSE(throttle.may_start(t0 + 39s));
  EXPECT_FALSE(throttle.may_start(t0 + 39s + 999ms));
  EXPECT_TRUE(throttle.may_start(t0 + 40s));

  EXPECT_FALSE(throttle.start());  // later syncs run at once
  EXPECT_TRUE(throttle.running());
  throttle.finish(t0 + 41s);
  EXPECT_FALSE(throttle.running());
  EXPECT_FALSE(throttle.may_start(t0 + 70s));
  EXPECT_TRUE(throttle.may_start(t0 + 71s));
}

}  // namespace
}  // namespace kestrov_ide::workspace::sessions
