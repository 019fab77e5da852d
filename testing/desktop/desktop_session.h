#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "app/kit/app_theme.h"
#include "app/kit/assets/embedded_assets.h"
#include "testing/desktop/fake_window_manager.h"
#include "toolkit/app/app.h"
#include "toolkit/app/application.h"
#include "toolkit/platform_sdl/x11_desktop_fixture.h"
#include "toolkit/renderer/first_frame_shot.h"
#include "widgets/theme/theme.h"

// A real X server (Xvfb) with a stand-in window manager on it, and a user who plays the
// pointer through xdotool from a thread of their own while the app's loop runs on the
// test's.

namespace kestrov_desktop_tests {

using namespace std::chrono_literals;

// The class the fixture's platform gives its windows.
inline constexpr const char* APP_ID = "kestrov-smoke";

// The centre of the element `id` in the window, as its last frame laid it out.
inline std::optional<toolkit::Point> centre_of(toolkit::App& app, toolkit::AnyWindowHandle handle,
                                               const toolkit::ElementId& id) {
  std::optional<toolkit::Point> centre;
  (void)app.update_window(handle, [&](toolkit::Window& window, toolkit::App&) {
    if (const auto* record = window.find_element(id)) {
      centre = toolkit::Point{record->bounds.origin.x + record->bounds.size.width / 2,
                              record->bounds.origin.y + record->bounds.size.height / 2};
    }
  });
  return centre;
}

// "x y" for xdotool, rounded to whole pixels.
inline std::string pixel_text(toolkit::Point at) {
  return std::to_string(static_cast<int>(std::lround(at.x))) + " " +
         std::to_string(static_cast<int>(std::lround(at.y)));
}

class User;

// The X server of `X11Desktop`, with the stand-in window manager.
class DesktopSession : public toolkit::sdl::X11Desktop {
 protected:
  using Script = std::function<void(User&, const std::string& window_id)>;

  // Opens a frameless window (480 × 320, class APP_ID) with the view `make` returns,
  // following the desktop's appearance with the app's theme, and plays `script` as the
  // user once the element `ready` is laid out; the app quits when the script ends (or
  // after a minute, whatever happens).
  template <class View>
  void play_view(const std::function<toolkit::Entity<View>(toolkit::Window&, toolkit::App&)>& make,
                 const toolkit::ElementId& ready, const Script& script);

  void SetUp() override {
    X11Desktop::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    manager.emplace();
    ASSERT_TRUE(manager->connected()) << "cannot reach the X server";
  }

  void TearDown() override {
    manager.reset();
    X11Desktop::TearDown();
  }

  std::optional<FakeWindowManager> manager;
};

// Plays the user: runs xdotool, and asks the app (on its thread) what it shows and saw.
class User {
 public:
  User(toolkit::AsyncApp async, toolkit::AnyWindowHandle window)
      : async_(std::move(async)), window_(window) {}

  // What `command` printed; it ends within ten seconds whatever happens.
  std::string shell(const std::string& command) {
    toolkit::sdl::Command running(command);
    while (!running.done()) std::this_thread::sleep_for(2ms);
    return running.output();
  }

  // `f(app)`, run on the app's thread; nothing when the app did not answer in time.
  template <class F>
  auto ask(F f) -> std::optional<decltype(f(std::declval<toolkit::App&>()))> {
    using Answer = decltype(f(std::declval<toolkit::App&>()));
    auto answer = std::make_shared<std::promise<Answer>>();
    auto future = answer->get_future();
    async_.post([answer, f](toolkit::App& app) { answer->set_value(f(app)); });
    if (future.wait_for(10s) != std::future_status::ready) return std::nullopt;
    return future.get();
  }

  // Asks until `holds(app)` does, for up to `limit`.
  template <class F>
  bool eventually(F holds, std::chrono::milliseconds limit = 10s) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    do {
      if (ask(holds).value_or(false)) return true;
      std::this_thread::sleep_for(5ms);
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
  }

  // Waits until `holds()` does, for up to ten seconds.
  template <class F>
  bool until(F holds) {
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!holds()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(2ms);
    }
    return true;
  }

  toolkit::AnyWindowHandle window() const { return window_; }

 private:
  toolkit::AsyncApp async_;
  toolkit::AnyWindowHandle window_;
};

template <class View>
void DesktopSession::play_view(
    const std::function<toolkit::Entity<View>(toolkit::Window&, toolkit::App&)>& make,
    const toolkit::ElementId& ready, const Script& script) {
  toolkit::gl::QuitWatchdog watchdog(*platform, std::chrono::seconds(60));
  std::jthread user_thread;
  toolkit::Application(platform)
      .with_assets(kestrov_ide::kit::app_asset_source())
      .run([&](toolkit::App& cx) {
        widgets::install_theme(cx);
        kestrov_ide::kit::apply_app_theme(cx);
        auto window = cx.open_window<View>(toolkit::WindowOptions()
                                               .bounds({{200, 150}, {480, 320}})
                                               .app_id(APP_ID)
                                               .titlebar_transparent(true),
                                           [&](toolkit::Window& window, toolkit::App& app) {
                                             widgets::follow_system_appearance(app, window);
                                             return make(window, app);
                                           });
        if (!window) {
          ADD_FAILURE() << window.error().text;
          return cx.quit();
        }
        user_thread = std::jthread([&, user = User(cx.to_async(), *window)]() mutable {
          [&] {
            std::string found =
                user.shell(std::string("xdotool search --sync --classname ") + APP_ID);
            ASSERT_FALSE(found.empty()) << "no window of class " << APP_ID;
            std::string id = found.substr(0, found.find('\n'));
            user.shell("xdotool windowfocus --sync " + id);
            ASSERT_TRUE(user.eventually([&, handle = user.window()](toolkit::App& app) {
              return centre_of(app, handle, ready).has_value();
            })) << "the page's first frame";
            script(user, id);
          }();
          user.ask([](toolkit::App& app) {
            app.quit();
            return true;
          });
        });
      });
}

}  // namespace kestrov_desktop_tests
