#include "toolkit/platform_sdl/frame_pacing.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <thread>

#include "toolkit/app/application.h"
#include "toolkit/elements.h"
#include "toolkit/platform_sdl/sdl_platform.h"

namespace toolkit::sdl {
namespace {

using namespace std::chrono_literals;

TEST(FramePacer, AWindowStartsAFrameAtMostOnceARefresh) {
  EXPECT_EQ(FramePacer::refresh_interval(0), FramePacer::refresh_interval(60))
      << "a display that does not say counts as 60 Hz";
  EXPECT_EQ(FramePacer::refresh_interval(144),
            std::chrono::duration_cast<Duration>(std::chrono::seconds(1)) / 144);

  const Instant start = std::chrono::steady_clock::now();
  const Duration refresh = FramePacer::refresh_interval(60);
  FramePacer pacer;
  EXPECT_TRUE(pacer.due(1, start)) << "the first frame draws at once";
  EXPECT_EQ(pacer.next_frame_at(1), std::nullopt);

  pacer.frame_started(1, start, refresh);
  EXPECT_FALSE(pacer.due(1, start + refresh - 1ns));
  EXPECT_TRUE(pacer.due(1, start + refresh));
  EXPECT_EQ(pacer.next_frame_at(1), start + refresh);
  EXPECT_TRUE(pacer.due(2, start)) << "each window keeps its own pace";

  pacer.forget(1);
  EXPECT_TRUE(pacer.due(1, start)) << "a closed window's id starts afresh";
}

// A view that asks for the next frame in every frame, as a spinner does.
struct Animation {
  std::shared_ptr<std::atomic<int>> frames;
  AnyElement render(Window& window, Context<Animation>&) {
    ++*frames;
    window.request_animation_frame();
    return div().size_full();
  }
};

// SDL's offscreen driver has no vertical sync: without pacing the loop drew thousands of
// frames a second for one animation.
TEST(FramePacing, AnAnimationDrawsAtMostOneFrameARefreshWithoutVerticalSync) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  auto platform = SdlPlatform::create();
  ASSERT_TRUE(platform.has_value()) << platform.error().text;
  std::promise<void> ended;
  // Ends a loop that hangs, so that the test fails instead.
  std::jthread watchdog([&, done = ended.get_future()] {
    if (done.wait_for(10s) == std::future_status::timeout) (*platform)->quit();
  });
  auto frames = std::make_shared<std::atomic<int>>(0);
  constexpr auto RUN = 500ms;
  Application(*platform).run([&](App& cx) {
    auto window = cx.open_window<Animation>(
        WindowOptions().bounds({{0, 0}, {40, 30}}),
        [&](Window&, App& app) { return app.new_entity(Animation{frames}); });
    ASSERT_TRUE(window.has_value()) << window.error().text;
    cx.dispatcher().add_timer(cx.dispatcher().now() + RUN, [&cx] { cx.quit(); });
  });
  ended.set_value();
  const int refreshes = static_cast<int>(RUN / FramePacer::refresh_interval(0));
  EXPECT_LE(frames->load(), refreshes + 1);
  EXPECT_GE(frames->load(), 5) << "the animation still moves";
}

}  // namespace
}  // namespace toolkit::sdl
