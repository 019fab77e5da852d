#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>

#include "toolkit/app/test_app.h"
#include "toolkit/elements.h"
#include "toolkit/window/caret_blink.h"

namespace toolkit {
namespace {

using std::chrono::milliseconds;

// A text input in miniature: a box with a caret that shows while the blink says so.
struct Input {
  FocusHandle focus;
  CaretBlink blink;
  AnyElement render(Window& window, Context<Input>& cx) {
    Div& box = div().id("input").track_focus(focus).w(px(200)).h(px(24));
    if (blink.visible(window, focus, cx)) box.child(div().id("caret").w(px(1)).h(px(16)));
    return box;
  }
};

class CaretBlinkTest : public ::testing::Test {
 protected:
  CaretBlinkTest() {
    page = app.open_window<Input>([](Window& window, App& cx) {
      return cx.new_entity(Input{window.focus_handle(), {}});
    });
    app.window(*page).simulate_activation(true);
    app.draw_windows();
  }
  template <class F>
  auto with_window(F f) {
    return *page->update(app,
                         [&](Input& input, Window& w, Context<Input>&) { return f(input, w); });
  }
  std::size_t frames() {
    return with_window([](Input&, Window& w) { return w.frames_drawn(); });
  }
  bool caret_shows() {
    return with_window([](Input&, Window& w) { return w.find_element("caret") != nullptr; });
  }
  bool blinking() {
    return with_window([](Input& input, Window&) { return input.blink.is_blinking(); });
  }
  // Lets `time` pass as the platform would: timers run, then requested frames draw.
  void wait(Duration time) {
    for (Duration done{0}; done < time; done += milliseconds(50)) {
      app.advance_clock(milliseconds(50));
      app.draw_windows();
    }
  }
  void focus_input() {
    with_window([](Input& input, Window& w) {
      w.focus(input.focus);
      return 0;
    });
    app.draw_windows();
  }

  TestApp app;
  std::optional<WindowHandle<Input>> page;
};

TEST_F(CaretBlinkTest, TheFocusedInputOfAnActiveWindowBlinksOneFramePerTurn) {
  EXPECT_FALSE(caret_shows());
  std::size_t before = frames();
  wait(milliseconds(2000));
  EXPECT_EQ(frames(), before) << "without the focus, nothing blinks";
  EXPECT_FALSE(blinking());

  focus_input();
  EXPECT_TRUE(caret_shows());
  before = frames();
  wait(CaretBlink::INTERVAL);
  EXPECT_FALSE(caret_shows());
  wait(CaretBlink::INTERVAL);
  EXPECT_TRUE(caret_shows());
  wait(milliseconds(2000));
  EXPECT_EQ(frames(), before + 6) << "one frame for each of six turns";

  // Typing shows the caret for a whole turn from then.
  wait(milliseconds(250));
  with_window([this](Input& input, Window& w) {
    input.blink.restart(w, input.focus, app);
    return 0;
  });
  app.draw_windows();
  EXPECT_TRUE(caret_shows());
  wait(milliseconds(400));
  EXPECT_TRUE(caret_shows());
  wait(milliseconds(100));
  EXPECT_FALSE(caret_shows());
}

TEST_F(CaretBlinkTest, AnInactiveWindowOrALostFocusStopsTheTimerAndTheFrames) {
  focus_input();
  wait(CaretBlink::INTERVAL);
  ASSERT_FALSE(caret_shows());

  app.window(*page).simulate_activation(false);
  wait(CaretBlink::INTERVAL);
  EXPECT_TRUE(caret_shows()) << "a steady caret in an inactive window";
  EXPECT_FALSE(blinking());
  std::size_t idle = frames();
  wait(milliseconds(3000));
  EXPECT_EQ(frames(), idle) << "an inactive window draws nothing for the caret";

  app.window(*page).simulate_activation(true);
  app.draw_windows();
  EXPECT_TRUE(blinking()) << "activation brings the blink back";
  wait(CaretBlink::INTERVAL);
  EXPECT_FALSE(caret_shows());

  with_window([](Input&, Window& w) {
    w.blur();
    return 0;
  });
  app.draw_windows();
  EXPECT_FALSE(caret_shows());
  EXPECT_FALSE(blinking());
  idle = frames();
  wait(milliseconds(3000));
  EXPECT_EQ(frames(), idle);
}

}  // namespace
}  // namespace toolkit
