#include "app/workspace/frame/perf_overlay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>

#include "kernel/async/task.h"
#include "toolkit/element/element_test_support.h"

namespace kestrov_ide::workspace::frame {
namespace {

using namespace std::chrono_literals;

// A window whose render measures its frames for the overlay and draws the overlay.
class PerfOverlayTest : public toolkit::ElementTest {
 protected:
  PerfOverlayTest() {
    show([this](toolkit::Window& window) -> toolkit::AnyElement {
      measure_frame(state_, window);
      return toolkit::div().size_full().child(render_perf_overlay(*state_, app_));
    });
    platform().simulate_activation(true);
    app_.run_until_parked();
  }
  toolkit::HeadlessWindow& platform() { return app_.window(*page_); }
  void open() {
    state_->open = true;
    task_ = perf_overlay_task(app_, *page_, state_);
  }
  void second_passes() {
    app_.advance_clock(1s);
    app_.run_until_parked();
  }

  std::shared_ptr<PerfOverlayState> state_ = std::make_shared<PerfOverlayState>();
  std::optional<toolkit::Task<void>> task_;
};

TEST_F(PerfOverlayTest, SamplesTheFramesOfEachSecondWhileOpenAndActive) {
  redraw();
  open();
  for (int i = 0; i < 3; ++i) redraw();
  const std::size_t requests = platform().frame_requests();
  second_passes();
  ASSERT_TRUE(state_->latest.has_value());
  EXPECT_EQ(state_->latest->frames, 3u) << "frames before the overlay opened do not count";
  EXPECT_GT(state_->latest->frame_cpu_ms, 0);
  EXPECT_GT(platform().frame_requests(), requests) << "a sample redraws the window";
  app_.draw_windows();
  ASSERT_NE(window().find_element("perf-overlay"), nullptr);
  EXPECT_NE(element("perf-overlay").text.find("3 fps"), std::string::npos);

  second_passes();
  EXPECT_EQ(state_->latest->frames, 1u) << "the frame that showed the sample";
}

TEST_F(PerfOverlayTest, RestsWhileTheWindowIsInactiveAndStopsWhenClosed) {
  open();
  platform().simulate_activation(false);
  app_.run_until_parked();
  app_.draw_windows();
  const std::size_t requests = platform().frame_requests();
  second_passes();
  second_passes();
  EXPECT_FALSE(state_->latest.has_value());
  EXPECT_EQ(platform().frame_requests(), requests) << "an inactive window is not woken";

  platform().simulate_activation(true);
  redraw();
  second_passes();
  ASSERT_TRUE(state_->latest.has_value());
  EXPECT_EQ(state_->latest->frames, 1u) << "the background seconds are not counted";

  state_->open = false;
  redraw();
  EXPECT_EQ(window().find_element("perf-overlay"), nullptr);
  second_passes();
  EXPECT_TRUE(task_->is_finished()) << "a closed overlay keeps no timer";
}

}  // namespace
}  // namespace kestrov_ide::workspace::frame
