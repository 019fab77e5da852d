#include "app/kit/working.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "app/kit/builder_test_support.h"
#include "app/kit/motion.h"
#include "kernel/bilingual.h"

namespace kestrov_ide::kit {
namespace {

using std::chrono::seconds;
using widgets::ThemeMode;

TEST(WorkingElapsed, TextBySecondsMinutesAndHours) {
  struct Case {
    std::uint64_t seconds;
    std::string_view text;
  } cases[] = {{0, ""},        {1, "1s"},         {59, "59s"},      {60, "1m 00s"},
               {61, "1m 01s"}, {3599, "59m 59s"}, {3600, "1h 00m"}, {90061, "25h 01m"}};
  for (const Case& c : cases) EXPECT_EQ(working_elapsed_text(c.seconds), c.text) << c.seconds;
}

TEST(WorkingElapsed, CountsFromTheStartOrFromWhenTheLineAppeared) {
  const auto shown = std::chrono::steady_clock::time_point{} + seconds(1000);
  // A known start wins over the instant the line appeared.
  EXPECT_EQ(working_elapsed_seconds(1'700'000'000, 1'700'000'090, shown, shown), 90u);
  // A start in the future, or one past the signed range, counts nothing.
  EXPECT_EQ(working_elapsed_seconds(1'700'000'100, 1'700'000'000, shown, shown), 0u);
  EXPECT_EQ(working_elapsed_seconds(UINT64_MAX, 1'700'000'000, shown, shown), 0u);
  // Without a start: from the kept instant, never below 0.
  EXPECT_EQ(working_elapsed_seconds(std::nullopt, 0, shown, shown + seconds(75)), 75u);
  EXPECT_EQ(working_elapsed_seconds(std::nullopt, 0, shown, shown - seconds(5)), 0u);
}

class WorkingTest : public testing::BuilderTest {
 protected:
  WorkingTest() : english_(kestrov_kernel::UI_ENGLISH.exchange(true)) {}
  ~WorkingTest() override { kestrov_kernel::UI_ENGLISH = english_; }

  static std::uint64_t unix_now() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
  }
  // Draws with the window that renders, which keeps the line's start instant.
  void draw_working(const Working& working) {
    widgets::set_theme_mode(app_, ThemeMode::Light);
    show([this, working](toolkit::Window& window) -> toolkit::AnyElement {
      return render_working(working, window, app_);
    });
    app_.run_until_parked();
    app_.draw_windows();
  }
  bool has(const toolkit::ElementId& id) { return window().find_element(id) != nullptr; }

  bool english_;
};

TEST_F(WorkingTest, BusyShowsTheTimeAndTheStopHint) {
  draw_working({.started_at = unix_now() - 2 * 3600 - 5 * 60 - 30,
                .key = "s1",
                .label = "Thinking",
                .kind = WorkingKind::Busy});
  EXPECT_EQ(element("working-label").text, "Thinking");
  EXPECT_EQ(element("working-since-s1").text, "2h 05m");
  EXPECT_EQ(element("working-hint").text, "Escto stop");
  EXPECT_EQ(bounds("working-s1").size.height, 24);

  kestrov_kernel::UI_ENGLISH = false;
  redraw();
  EXPECT_EQ(element("working-hint").text, "Escđể dừng");
}

TEST_F(WorkingTest, WaitingAndReconnectingHaveNoStopHint) {
  for (std::uint8_t kind : {1, 2, 3}) {
    SCOPED_TRACE(kind);
    draw_working({.started_at = std::nullopt,
                  .key = "s1",
                  .label = "Waiting for your approval",
                  .kind = static_cast<WorkingKind>(kind)});
    EXPECT_EQ(element("working-label").text, "Waiting for your approval");
    EXPECT_FALSE(has("working-hint"));
  }
}

TEST_F(WorkingTest, NoTimeInTheFirstSecondOrForAStartAhead) {
  draw_working({.started_at = std::nullopt, .key = "s2", .label = "Thinking"});
  EXPECT_FALSE(has("working-since-s2"));
  draw_working({.started_at = unix_now() + 600, .key = "s2", .label = "Thinking"});
  EXPECT_FALSE(has("working-since-s2"));
  EXPECT_TRUE(has("working-hint"));
}

TEST_F(WorkingTest, StillMotionDrawsCalmFramesAndAsksForNone) {
  const bool paused = animations_paused.exchange(true);
  animation_drawn = false;
  for (std::uint8_t kind : {0, 2}) {
    draw_working({.started_at = std::nullopt,
                  .key = "s3",
                  .label = "Reconnecting",
                  .kind = static_cast<WorkingKind>(kind)});
  }
  EXPECT_FALSE(animation_drawn.load());
  animations_paused = false;
  if (!reduce_motion()) {
    draw_working({.started_at = std::nullopt,
                  .key = "s3",
                  .label = "Reconnecting",
                  .kind = WorkingKind::Reconnecting});
    EXPECT_TRUE(animation_drawn.load());
  }
  animations_paused = paused;
  animation_drawn = false;
}

}  // namespace
}  // namespace kestrov_ide::kit
