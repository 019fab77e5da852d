#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "toolkit/app/application.h"
#include "toolkit/elements.h"
#include "toolkit/input/text_input_handler.h"
#include "toolkit/platform_sdl/sdl_window.h"
#include "toolkit/platform_sdl/x11_desktop_fixture.h"
#include "toolkit/renderer/first_frame_shot.h"
#include "toolkit/renderer/window_painter.h"

namespace toolkit::gl {
namespace {

using namespace std::chrono_literals;

// What the page's handlers saw; read and written on the app's thread only.
struct Seen {
  int clicks = 0;
  std::string typed;
};

// A field that keeps whatever is typed into it, at its end.
class Collector : public TextInputHandler {
 public:
  explicit Collector(std::shared_ptr<Seen> seen) : seen_(std::move(seen)) {}
  std::optional<TextRange> selected_range(Window&, App&) override {
    return TextRange{seen_->typed.size(), seen_->typed.size()};
  }
  std::optional<TextRange> marked_range(Window&, App&) override { return std::nullopt; }
  void insert_text(std::string_view text, Window&, App&) override { seen_->typed += text; }
  void set_marked_text(std::string_view, std::size_t, Window&, App&) override {}
  void unmark_text(Window&, App&) override {}
  std::optional<Bounds> bounds_for_range(TextRange, Window&, App&) override { return std::nullopt; }

 private:
  std::shared_ptr<Seen> seen_;
};

constexpr std::uint32_t BUTTON = 0x2060c0;
constexpr std::uint32_t HOVERED = 0xe04010;

// An element named `id` placed at `bounds` in the page.
Div& placed(const char* id, Bounds bounds) {
  return div()
      .id(id)
      .absolute()
      .left(px(bounds.origin.x))
      .top(px(bounds.origin.y))
      .w(px(bounds.size.width))
      .h(px(bounds.size.height));
}

// A button at (20, 20, 100 × 40) and a text field at (20, 100, 200 × 30).
struct Page {
  std::shared_ptr<Seen> seen;
  FocusHandle field_focus;

  AnyElement render(Window& window, Context<Page>&) {
    window.handle_input(field_focus, std::make_shared<Collector>(seen));
    return div()
        .size_full()
        .child(placed("button", {{20, 20}, {100, 40}})
                   .bg(rgb(BUTTON))
                   .hover([](StyleRefinement& s) { s.bg(rgb(HOVERED)); })
                   .on_click([seen = seen](const ClickEvent&, Window&, App&) { ++seen->clicks; }))
        .child(placed("field", {{20, 100}, {200, 30}}).bg(rgb(0xdddddd)).track_focus(field_focus));
  }
};

// Whether `pixel` shows the opaque colour `hex`, give or take rounding.
bool shows(RgbaImage::Pixel pixel, std::uint32_t hex) {
  auto close = [](int value, std::uint32_t wanted) { return std::abs(value - int(wanted)) <= 2; };
  return close(pixel.r, hex >> 16) && close(pixel.g, (hex >> 8) & 0xff) &&
         close(pixel.b, hex & 0xff) && pixel.a == 255;
}

// Plays the user from a thread of its own while the app's loop runs on the test's
// thread: runs xdotool, and asks the app (on its thread) what it shows and saw.
class User {
 public:
  User(AsyncApp async, AnyWindowHandle window) : async_(std::move(async)), window_(window) {}

  // What `command` printed; it is given five seconds (xdotool's --sync waits for good).
  std::string shell(const std::string& command) {
    sdl::Command running("timeout 5 " + command);
    while (!running.done()) std::this_thread::sleep_for(2ms);
    return running.output();
  }

  // `f(app)`, run on the app's thread; nothing when the app did not answer in time.
  template <class F>
  auto ask(F f) -> std::optional<decltype(f(std::declval<App&>()))> {
    using Answer = decltype(f(std::declval<App&>()));
    auto answer = std::make_shared<std::promise<Answer>>();
    auto future = answer->get_future();
    async_.post([answer, f](App& app) { answer->set_value(f(app)); });
    if (future.wait_for(5s) != std::future_status::ready) return std::nullopt;
    return future.get();
  }

  // Asks until `holds(app)` does, for up to five seconds.
  template <class F>
  bool eventually(F holds) {
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < deadline) {
      if (ask(holds).value_or(false)) return true;
      std::this_thread::sleep_for(5ms);
    }
    return false;
  }

  // Whether the window's pixel at (x, y), as its last frame drew it, comes to be `colour`.
  bool comes_to_show(int x, int y, std::uint32_t colour) {
    return eventually([window = window_, x, y, colour](App& app) {
      auto* desktop = static_cast<sdl::SdlWindow*>(app.platform_window(window));
      if (!desktop) return false;
      auto shot = desktop->screenshot();
      return shot.has_value() && shows(shot->at(x, y), colour);
    });
  }

 private:
  AsyncApp async_;
  AnyWindowHandle window_;
};

class X11AppSmoke : public sdl::X11Desktop {};

// A real app on a real X server, drawn by the renderer, used with the pointer and the
// keyboard: a button that lights up under the pointer and counts clicks, and a field
// that a press focuses and that then takes typed text.
TEST_F(X11AppSmoke, PointerAndKeyboardReachAPagesElements) {
  auto seen = std::make_shared<Seen>();
  QuitWatchdog watchdog(*platform, 30s);
  std::jthread user_thread;
  Application(platform).run([&](App& cx) {
    auto window = cx.open_window<Page>(
        WindowOptions().bounds({{100, 100}, {320, 200}}).app_id("kestrov-smoke"),
        [&](Window&, App& app) {
          return app.new_entity(Page{seen, app.focus_handle()});
        });
    if (!window) {
      ADD_FAILURE() << window.error().text;
      return cx.quit();
    }
    if (auto painting = paint_with_renderer(cx, *window); !painting) {
      ADD_FAILURE() << painting.error().text;
      return cx.quit();
    }
    static_cast<sdl::SdlWindow*>(cx.platform_window(*window))->set_clear_color({1, 1, 1, 1});
    user_thread = std::jthread([&seen, user = User(cx.to_async(), *window)]() mutable {
      auto clicks = [&seen](App&) { return seen->clicks; };
      [&] {
        std::string found = user.shell("xdotool search --sync --classname kestrov-smoke");
        ASSERT_FALSE(found.empty()) << "no window of class kestrov-smoke";
        std::string id = found.substr(0, found.find('\n'));
        user.shell("xdotool windowfocus --sync " + id);
        ASSERT_TRUE(user.comes_to_show(70, 40, BUTTON)) << "the page's first frame";

        user.shell("xdotool mousemove --window " + id + " 70 40");
        EXPECT_TRUE(user.comes_to_show(70, 40, HOVERED)) << "the button lights up";
        user.shell("xdotool click 1");
        EXPECT_TRUE(user.eventually([&](App& app) { return clicks(app) == 1; }));

        // Typed before anything has the focus: no field takes it.
        user.shell("xdotool type --delay 5 x");
        user.shell("xdotool mousemove --window " + id + " 60 115 click 1");
        EXPECT_TRUE(user.comes_to_show(70, 40, BUTTON)) << "the pointer left the button";
        user.shell("xdotool type --delay 5 'Hey 1'");
        EXPECT_TRUE(user.eventually([&](App&) { return seen->typed == "Hey 1"; }))
            << user.ask([&](App&) { return seen->typed; }).value_or("(no answer)");
        EXPECT_EQ(user.ask(clicks), 1) << "the press in the field is not the button's";
      }();
      user.ask([](App& app) {
        app.quit();
        return true;
      });
    });
  });
}

}  // namespace
}  // namespace toolkit::gl
