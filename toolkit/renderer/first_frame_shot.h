#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>
#include <thread>

#include "toolkit/app/app.h"
#include "toolkit/platform_sdl/sdl_window.h"
#include "toolkit/renderer/window_painter.h"
#include "toolkit/window/platform.h"

namespace toolkit::gl {

// For tests: quits `platform`'s loop if it still runs `limit` after this is made, so that
// a test whose app hangs fails instead of never ending. Ends with its scope.
class QuitWatchdog {
 public:
  QuitWatchdog(Platform& platform, std::chrono::seconds limit)
      : thread_([&platform, limit, done = ended_.get_future()] {
          if (done.wait_for(limit) == std::future_status::timeout) platform.quit();
        }) {}
  ~QuitWatchdog() { ended_.set_value(); }
  QuitWatchdog(const QuitWatchdog&) = delete;
  QuitWatchdog& operator=(const QuitWatchdog&) = delete;

 private:
  std::promise<void> ended_;
  std::jthread thread_;  // after `ended_`: joined before it goes
};

// For tests: opens a desktop window of `size` on a white background showing a new
// `View`, drawn by the renderer; once its first frame is drawn and the loop is past
// it, reads the window's pixels into `shot` and quits the app.
template <class View>
void shoot_first_frame(App& cx, Size size, std::optional<RgbaImage>& shot) {
  auto window = cx.open_window<View>(WindowOptions().bounds({{0, 0}, size}),
                                     [](Window&, App& app) { return app.new_entity(View{}); });
  ASSERT_TRUE(window.has_value()) << window.error().text;
  ASSERT_TRUE(paint_with_renderer(cx, *window).has_value());
  auto* desktop = static_cast<sdl::SdlWindow*>(cx.platform_window(*window));
  desktop->set_clear_color({1, 1, 1, 1});
  (void)cx.update_window(*window, [&shot, desktop](Window& shown, App&) {
    shown.on_next_frame([&shot, desktop](Window&, App& app) {
      app.to_async().post([&shot, desktop](App& app) {
        if (auto image = desktop->screenshot()) shot = *image;
        app.quit();
      });
    });
  });
}

}  // namespace toolkit::gl
