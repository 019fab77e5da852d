#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "app/workspace/testing_ready_workspace.h"

namespace kestrov_ide::workspace {
namespace {

using namespace std::chrono_literals;

class StampRefreshTest : public testing::ReadyWorkspaceTest {
 protected:
  // Whether a frame was drawn after the clock moved `by` (frames asked for meanwhile make one).
  std::size_t frames_after(toolkit::Duration by) {
    const std::size_t before = frames();
    app_.advance_clock(by);
    app_.run_until_parked();
    app_.draw_windows();
    return frames() - before;
  }
  std::size_t frames() {
    return get(
        [](Workspace&, toolkit::Window& window, Workspace::Cx&) { return window.frames_drawn(); });
  }
  // Shows the session "s1" whose timeline holds one message with a time stamp, or none.
  void show_session(bool stamped) {
    (void)with([&](Workspace& ws, Workspace::Cx& cx) {
      SessionState& state = ws.sessions_.insert_or_assign("s1", SessionState("s1")).first->second;
      // A delivered message: one still being sent spins, and would draw frames of its own.
      if (stamped) state.timeline.rekey(state.timeline.push_local_message("hello", {}), "u1");
      ws.current_session_ = "s1";
      ws.ensure_stamp_refresh(cx);
      cx.notify();
      return 0;
    });
    app_.run_until_parked();
    app_.draw_windows();
  }
};

TEST_F(StampRefreshTest, RedrawsEveryThirtySecondsWhileStampsAreShown) {
  open();
  show_session(true);
  (void)frames_after(1s);  // what the new message itself redraws
  EXPECT_EQ(frames_after(28s), 0u);
  EXPECT_EQ(frames_after(1s), 1u);
  EXPECT_EQ(frames_after(30s), 1u);
}

TEST_F(StampRefreshTest, StartsOnceAndStaysQuietWithoutStamps) {
  open();
  show_session(false);
  show_session(false);  // a second render keeps the running timer
  EXPECT_EQ(frames_after(30s), 0u);
  EXPECT_EQ(frames_after(30s), 0u);
  (void)with([](Workspace& ws, Workspace::Cx&) {
    ws.current_session_.reset();
    return 0;
  });
  EXPECT_EQ(frames_after(30s), 0u) << "no session shown";
  // Stamps that arrive later are refreshed by the timer already running, on its beat.
  show_session(true);
  (void)frames_after(1s);  // what the new message itself redraws
  EXPECT_EQ(frames_after(28s), 0u);
  EXPECT_EQ(frames_after(1s), 1u);
}

}  // namespace
}  // namespace kestrov_ide::workspace
