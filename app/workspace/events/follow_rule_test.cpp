#include <gtest/gtest.h>

#include "app/workspace/events/auth_sync.h"
#include "app/workspace/events/follow_rule.h"

namespace kestrov_ide::workspace::events {
namespace {

TEST(NearEnd, FollowsOnlyAReaderWithinReachOfTheEnd) {
  struct Case {
    float range;
    float position;
    bool near;
  };
  const Case cases[] = {
      {500, 500, true},                  // at the end
      {500, 440, true},                  // 60 px above it
      {500, 428, true},                  // exactly 72 px above it
      {500, 420, false},                 // 80 px above it: the reader scrolled up
      {500, 0, false},   {1, 0, true},   // the content fits
      {0, 0, true},      {-5, 0, true},  // a range below 0 counts as 0
  };
  for (const Case& c : cases)
    EXPECT_EQ(near_end(c.range, c.position), c.near) << c.range << " at " << c.position;
}

TEST(ClearPendingForKey, TheSameAccountGoesIdleUnlessInFlight) {
  for (AuthSyncState state : {AuthSyncState::Idle, AuthSyncState::Done, AuthSyncState::Failed}) {
    AuthSync sync{.key = "a",
                  .generation = 4,
                  .state = state,
                  .text = "no network",
                  .last_attempt = toolkit::Instant{}};
    clear_pending_for_key(sync, "a");
    EXPECT_EQ(sync.state, AuthSyncState::Idle);
    EXPECT_EQ(sync.generation, 4u);
    EXPECT_FALSE(sync.text);
    EXPECT_FALSE(sync.last_attempt);
  }
  AuthSync flying{.key = "a",
                  .generation = 4,
                  .state = AuthSyncState::InFlight,
                  .last_attempt = toolkit::Instant{}};
  clear_pending_for_key(flying, "a");
  EXPECT_EQ(flying.state, AuthSyncState::InFlight);
  EXPECT_TRUE(flying.last_attempt);
}

TEST(ClearPendingForKey, AnotherAccountStartsANewGeneration) {
  AuthSync sync{.key = "a",
                .generation = 4,
                .state = AuthSyncState::InFlight,
                .text = "x",
                .last_attempt = toolkit::Instant{}};
  clear_pending_for_key(sync, "b");
  EXPECT_EQ(sync.key, "b");
  EXPECT_EQ(sync.generation, 5u);
  EXPECT_EQ(sync.state, AuthSyncState::Idle);
  EXPECT_FALSE(sync.text);
  EXPECT_FALSE(sync.last_attempt);
}

}  // namespace
}  // namespace kestrov_ide::workspace::events
