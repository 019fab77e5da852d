#include "toolkit/renderer/window_painter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "toolkit/application.h"
#include "toolkit/elements.h"
#include "toolkit/headless_platform.h"
#include "toolkit/platform_sdl/sdl_platform.h"
#include "toolkit/platform_sdl/sdl_window.h"

namespace toolkit::gl {
namespace {

using namespace std::chrono_literals;

struct RedCorner {
  AnyElement render(Window&, Context<RedCorner>&) {
    return div().size_full().child(div().w(px(40)).h(px(30)).bg(rgb(0xff0000)));
  }
};

// The app's own frame reaches the screen: a view's box shows in the window's pixels.
TEST(WindowPainter, DesktopWindowShowsWhatItsFramePainted) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  auto platform = sdl::SdlPlatform::create();
  ASSERT_TRUE(platform.has_value()) << platform.error();
  std::promise<void> ended;
  std::jthread watchdog([&, done = ended.get_future()] {
    if (done.wait_for(10s) == std::future_status::timeout) (*platform)->quit();
  });
  std::optional<sdl::RgbaImage> shot;
  Application(*platform).run([&](App& cx) {
    auto window =
        cx.open_window<RedCorner>(WindowOptions().bounds({{0, 0}, {80, 60}}),
                                  [](Window&, App& app) { return app.new_entity(RedCorner{}); });
    ASSERT_TRUE(window.has_value()) << window.error().text;
    ASSERT_TRUE(paint_with_renderer(cx, *window).has_value());
    auto* desktop = static_cast<sdl::SdlWindow*>(cx.platform_window(*window));
    desktop->set_clear_color({1, 1, 1, 1});
    // Read back once the first frame was drawn and the loop is past it.
    (void)cx.update_window(*window, [&, desktop](Window& shown, App&) {
      shown.on_next_frame([&, desktop](Window&, App& app) {
        app.to_async().post([&, desktop](App& app) {
          if (auto image = desktop->screenshot()) shot = *image;
          app.quit();
        });
      });
    });
  });
  ended.set_value();
  ASSERT_TRUE(shot.has_value());
  EXPECT_EQ(shot->at(10, 10), (sdl::RgbaImage::Pixel{255, 0, 0, 255}));
  EXPECT_EQ(shot->at(60, 50), (sdl::RgbaImage::Pixel{255, 255, 255, 255}));
}

TEST(WindowPainter, OnlyDesktopWindowsTakeARenderer) {
  auto platform = std::make_shared<HeadlessPlatform>();
  Application(platform).run([&](App& cx) {
    auto window = cx.open_window<RedCorner>(
        WindowOptions(), [](Window&, App& app) { return app.new_entity(RedCorner{}); });
    ASSERT_TRUE(window.has_value());
    auto attached = paint_with_renderer(cx, *window);
    ASSERT_FALSE(attached.has_value());
    EXPECT_EQ(attached.error(), "the window is not a desktop window");
    cx.quit();
  });
}

}  // namespace
}  // namespace toolkit::gl
