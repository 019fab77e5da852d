#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>

#include "app/kit/busy.h"
#include "app/kit/frame_observer.h"
#include "app/kit/motion.h"
#include "app/kit/palette.h"
#include "toolkit/app/application.h"
#include "toolkit/elements.h"
#include "toolkit/platform_sdl/sdl_platform.h"

// A spinner in a desktop window, drawn by the app's own loop on SDL's offscreen driver
// (no vertical sync to hold frames back) with the after-frame observer the main window
// installs: it turns at most once a display refresh, and the window rests once the spinner
// is gone, while the window is inactive and under reduced motion.
namespace kestrov_ide::kit {
namespace {

using namespace std::chrono_literals;
using toolkit::App;

constexpr auto SETTLE = 200ms;
constexpr auto RUN = 500ms;
// At most this many refreshes of a 60 Hz display (what the offscreen driver counts as)
// fit in RUN.
constexpr int REFRESHES_IN_RUN = 30;

struct SpinnerPage {
  bool* shown;
  toolkit::AnyElement render(toolkit::Window&, toolkit::Context<SpinnerPage>& cx) {
    toolkit::Div& page = toolkit::div().size_full();
    if (*shown) page.child(working_spinner(palette_color(cx, 17), 16));
    return page;
  }
};

// Opens the page with its spinner, lets it draw for a while, then runs `change(app, window,
// shown)` and returns the frames the window draws over RUN once the change has been drawn;
// none when no window could be opened.
std::optional<int> frames_after(
    const std::function<void(App&, toolkit::AnyWindowHandle, bool& shown)>& change) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  auto platform = toolkit::sdl::SdlPlatform::create();
  if (!platform) {
    ADD_FAILURE() << platform.error().text;
    return std::nullopt;
  }
  bool shown = true;
  std::optional<int> frames;
  toolkit::Application(*platform).run([&](App& cx) {
    auto opened = cx.open_window<SpinnerPage>(
        toolkit::WindowOptions().bounds({{0, 0}, {120, 80}}),
        [&](toolkit::Window&, App& app) { return app.new_entity(SpinnerPage{&shown}); });
    if (!opened) {
      ADD_FAILURE() << opened.error().text;
      cx.quit();
      return;
    }
    const toolkit::AnyWindowHandle window = *opened;
    (void)cx.update_window(window, [](toolkit::Window& w, App&) { install_frame_observer(w); });
    auto drawn = [&cx, window] {
      return static_cast<int>(
          *cx.update_window(window, [](toolkit::Window& w, App&) { return w.frames_drawn(); }));
    };
    auto& dispatcher = cx.dispatcher();
    const auto start = dispatcher.now();
    // The count starts once the frame that shows the change is drawn, however late a
    // loaded machine draws it.
    dispatcher.add_timer(start + SETTLE, [&, window, drawn] {
      change(cx, window, shown);
      (void)cx.update_window(window, [&, drawn](toolkit::Window& w, App&) {
        w.refresh();  // so a change that asks for nothing still gets its frame
        w.on_next_frame([&, drawn](toolkit::Window&, App&) {
          dispatcher.add_timer(dispatcher.now(), [&, drawn] {
            const int before = drawn();
            dispatcher.add_timer(dispatcher.now() + RUN, [&, drawn, before] {
              frames = drawn() - before;
              cx.quit();
            });
          });
        });
      });
    });
  });
  return frames;
}

void redraw(App& app, toolkit::AnyWindowHandle window) {
  (void)app.update_window(window, [](toolkit::Window& w, App&) { w.refresh(); });
}

TEST(SpinnerFrames, TurnsAtMostOnceARefreshAndRestsWhenGoneOrInactive) {
  animations_paused = false;
  fix_motion_clock(std::nullopt);

  auto turning = frames_after([](App&, toolkit::AnyWindowHandle, bool&) {});
  ASSERT_TRUE(turning.has_value());
  EXPECT_LE(*turning, REFRESHES_IN_RUN + 1) << "more than one frame a display refresh";
  EXPECT_GE(*turning, 5) << "the spinner stopped turning";

  auto gone = frames_after([](App& app, toolkit::AnyWindowHandle window, bool& shown) {
    shown = false;
    redraw(app, window);
  });
  ASSERT_TRUE(gone.has_value());
  EXPECT_EQ(*gone, 0) << "frames after the spinner went";

  // As the main window's activation sets it when the window loses the focus.
  auto inactive = frames_after([](App& app, toolkit::AnyWindowHandle window, bool&) {
    animations_paused = true;
    redraw(app, window);
  });
  animations_paused = false;
  ASSERT_TRUE(inactive.has_value());
  EXPECT_EQ(*inactive, 0) << "frames while the window is inactive";
}

// Under KESTROV_IDE_REDUCE_MOTION=1 (read once, so in a fresh process): the frames drawn
// over RUN with the spinner showing, or -1 when no window opened.
int frames_under_reduced_motion() {
  setenv("KESTROV_IDE_REDUCE_MOTION", "1", 1);
  animations_paused = false;
  auto frames = frames_after([](App&, toolkit::AnyWindowHandle, bool&) {});
  return frames ? *frames : -1;
}

TEST(SpinnerFramesDeathTest, RestsUnderReducedMotion) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(frames_under_reduced_motion()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace kestrov_ide::kit
