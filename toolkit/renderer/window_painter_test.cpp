#include "toolkit/renderer/window_painter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <vector>

#include "toolkit/app/application.h"
#include "toolkit/elements.h"
#include "toolkit/platform_sdl/sdl_platform.h"
#include "toolkit/platform_sdl/sdl_window.h"
#include "toolkit/renderer/first_frame_shot.h"
#include "toolkit/window/headless_platform.h"

namespace toolkit::gl {
namespace {

using namespace std::chrono_literals;

// SDL's offscreen platform, quit by a watchdog when a test's app runs too long.
struct OffscreenDesktop {
  std::shared_ptr<sdl::SdlPlatform> platform;
  std::string error;
  std::optional<QuitWatchdog> watchdog;
  OffscreenDesktop() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto created = sdl::SdlPlatform::create();
    if (!created) {
      error = created.error().text;
      return;
    }
    platform = *created;
    watchdog.emplace(*platform, 10s);
  }
};

struct RedCorner {
  AnyElement render(Window&, Context<RedCorner>&) {
    return div().size_full().child(div().w(px(40)).h(px(30)).bg(rgb(0xff0000)));
  }
};

// The app's own frame reaches the screen: a view's box shows in the window's pixels.
TEST(WindowPainter, DesktopWindowShowsWhatItsFramePainted) {
  OffscreenDesktop desktop_platform;
  ASSERT_TRUE(desktop_platform.platform) << desktop_platform.error;
  auto& platform = desktop_platform.platform;
  std::optional<RgbaImage> shot;
  Application(platform).run([&](App& cx) { shoot_first_frame<RedCorner>(cx, {80, 60}, shot); });
  ASSERT_TRUE(shot.has_value());
  EXPECT_EQ(shot->at(10, 10), (RgbaImage::Pixel{255, 0, 0, 255}));
  EXPECT_EQ(shot->at(60, 50), (RgbaImage::Pixel{255, 255, 255, 255}));
}

// A program that only opens a window sees its frames: the renderer is the default.
TEST(WindowPainter, AWindowOpenedThroughThePlatformPaintsWithTheRenderer) {
  OffscreenDesktop desktop_platform;
  ASSERT_TRUE(desktop_platform.platform) << desktop_platform.error;
  std::optional<RgbaImage> shot;
  Application(desktop_platform.platform).run([&](App& cx) {
    auto window =
        cx.open_window<RedCorner>(WindowOptions().bounds({{0, 0}, {80, 60}}),
                                  [](Window&, App& app) { return app.new_entity(RedCorner{}); });
    ASSERT_TRUE(window.has_value()) << window.error().text;
    auto* desktop = static_cast<sdl::SdlWindow*>(cx.platform_window(*window));
    (void)cx.update_window(*window, [&shot, desktop](Window& shown, App&) {
      shown.on_next_frame([&shot, desktop](Window&, App& app) {
        app.to_async().post([&shot, desktop](App& app) {
          if (auto image = desktop->screenshot()) shot = *image;
          app.quit();
        });
      });
    });
  });
  ASSERT_TRUE(shot.has_value());
  EXPECT_EQ(shot->at(10, 10), (RgbaImage::Pixel{255, 0, 0, 255}));
}

struct Caption {
  AnyElement render(Window&, Context<Caption>&) {
    return div().size_full().text_color(rgb(0x000000)).text_size(px(24)).child("Đã lưu");
  }
};

int dark_pixels(const RgbaImage& image) {
  int dark = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) dark += image.at(x, y).r < 100;
  }
  return dark;
}

// Two windows of one app draw their text from one cache, each in its own context; the
// one left open still shows its text after the other closed.
TEST(WindowPainter, WindowsOfOneAppShareTheirGlyphs) {
  OffscreenDesktop desktop_platform;
  ASSERT_TRUE(desktop_platform.platform) << desktop_platform.error;
  auto& platform = desktop_platform.platform;
  std::vector<RgbaImage> shots;
  std::vector<AnyWindowHandle> windows;
  Application(platform).run([&](App& cx) {
    for (float x : {0.0f, 200.0f}) {
      auto window =
          cx.open_window<Caption>(WindowOptions().bounds({{x, 0}, {120, 50}}),
                                  [](Window&, App& app) { return app.new_entity(Caption{}); });
      ASSERT_TRUE(window.has_value()) << window.error().text;
      ASSERT_TRUE(paint_with_renderer(cx, *window).has_value());
      static_cast<sdl::SdlWindow*>(cx.platform_window(*window))->set_clear_color({1, 1, 1, 1});
      windows.push_back(*window);
    }
    (void)cx.update_window(windows[1], [&](Window& shown, App&) {
      shown.on_next_frame([&](Window&, App& app) {
        app.to_async().post([&](App& app) {
          for (auto handle : windows) {
            auto* desktop = static_cast<sdl::SdlWindow*>(app.platform_window(handle));
            if (auto image = desktop->screenshot()) shots.push_back(*image);
          }
          (void)app.update_window(windows[0], [](Window& w, App&) { w.remove_window(); });
          app.to_async().post([&](App& app) {
            EXPECT_EQ(app.windows().size(), 1u);
            auto* desktop = static_cast<sdl::SdlWindow*>(app.platform_window(windows[1]));
            if (auto image = desktop->screenshot()) shots.push_back(*image);
            app.quit();
          });
        });
      });
    });
  });
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_GT(dark_pixels(shots[0]), 30);
  EXPECT_EQ(shots[1].pixels, shots[0].pixels);
  EXPECT_EQ(shots[2].pixels, shots[0].pixels);
}

struct MovingBox {
  const float* left;
  AnyElement render(Window&, Context<MovingBox>&) {
    return div().size_full().child(
        div().margin_left(px(*left)).w(px(20)).h(px(20)).bg(rgb(0xff0000)));
  }
};

// Once `window`'s next frame is drawn, what it shows goes into `shots`; then `then` runs.
void shoot_after_next_frame(Window& window, sdl::SdlWindow* desktop, std::vector<RgbaImage>& shots,
                            std::function<void(App&)> then) {
  window.on_next_frame([&shots, desktop, then](Window&, App& app) {
    app.to_async().post([&shots, desktop, then](App& app) {
      if (auto image = desktop->screenshot()) shots.push_back(*image);
      then(app);
    });
  });
}

// Later frames are drawn where they changed onto the picture kept from earlier ones: a
// box that moved leaves no trace where it was, and a new appearance's background
// reaches everywhere though the frame's list stayed the same.
TEST(WindowPainter, LaterFramesRedrawWhatMovedAndANewAppearance) {
  OffscreenDesktop desktop_platform;
  ASSERT_TRUE(desktop_platform.platform) << desktop_platform.error;
  auto& platform = desktop_platform.platform;
  float left = 0;
  std::vector<RgbaImage> shots;
  Application(platform).run([&](App& cx) {
    auto window = cx.open_window<MovingBox>(
        WindowOptions().bounds({{0, 0}, {80, 40}}),
        [&left](Window&, App& app) { return app.new_entity(MovingBox{&left}); });
    ASSERT_TRUE(window.has_value()) << window.error().text;
    ASSERT_TRUE(paint_with_renderer(cx, *window).has_value());
    auto* desktop = static_cast<sdl::SdlWindow*>(cx.platform_window(*window));
    (void)cx.update_window(
        *window, [&shots, &left, desktop, handle = *window](Window& shown, App&) {
          shoot_after_next_frame(shown, desktop, shots, [&shots, &left, desktop, handle](App& app) {
            left = 50;
            (void)app.update_window(handle, [&shots, desktop](Window& moved, App&) {
              moved.refresh();
              shoot_after_next_frame(moved, desktop, shots, [&shots, desktop](App& app) {
                desktop->set_appearance(desktop->appearance() == WindowAppearance::Dark
                                            ? WindowAppearance::Light
                                            : WindowAppearance::Dark);
                app.to_async().post([&shots, desktop](App& app) {
                  if (auto image = desktop->screenshot()) shots.push_back(*image);
                  app.quit();
                });
              });
            });
          });
        });
  });
  ASSERT_EQ(shots.size(), 3u);
  const RgbaImage &first = shots[0], &moved = shots[1], &reappeared = shots[2];
  const RgbaImage::Pixel red{255, 0, 0, 255};
  EXPECT_EQ(first.at(10, 10), red);
  EXPECT_EQ(moved.at(60, 10), red);
  EXPECT_EQ(moved.at(10, 10), first.at(70, 30));
  EXPECT_NE(reappeared.at(70, 30), moved.at(70, 30));
  EXPECT_EQ(reappeared.at(10, 10), reappeared.at(70, 30));
  EXPECT_EQ(reappeared.at(60, 10), red);
}

TEST(WindowPainter, OnlyDesktopWindowsTakeARenderer) {
  auto platform = std::make_shared<HeadlessPlatform>();
  Application(platform).run([&](App& cx) {
    auto window = cx.open_window<RedCorner>(
        WindowOptions(), [](Window&, App& app) { return app.new_entity(RedCorner{}); });
    ASSERT_TRUE(window.has_value());
    auto attached = paint_with_renderer(cx, *window);
    ASSERT_FALSE(attached.has_value());
    EXPECT_EQ(attached.error().text, "the window is not a desktop window");
    cx.quit();
  });
}

}  // namespace
}  // namespace toolkit::gl
