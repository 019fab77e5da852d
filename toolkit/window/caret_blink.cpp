#include "toolkit/window/caret_blink.h"

#include <memory>
#include <utility>

#include "toolkit/app/app.h"

namespace toolkit {

struct CaretBlinkState {
  bool shown = true;
  // The timer's task; it ends by itself once the blink is not needed, and says so here.
  std::unique_ptr<Task<void>> timer;
  bool running = false;
  // While the focused input's window is inactive: its activation asks for the frame
  // that starts the blink again.
  Subscription activation;
  bool watching = false;

  void stop() {
    timer.reset();
    running = false;
    shown = true;
  }
};

namespace {

// Turns the caret until the window is inactive or the input lost the focus.
boost::asio::awaitable<void> blink(std::weak_ptr<CaretBlinkState> weak, FocusHandle focus,
                                   AsyncWindowContext cx) {
  for (;;) {
    co_await cx.timer(CaretBlink::INTERVAL);
    auto state = weak.lock();
    if (!state) co_return;
    bool needed = false;
    (void)cx.update([&](Window& window, App&) {
      needed = window.is_active() && window.is_focused(focus);
      // Stopping on a hidden turn draws the steady caret, and that frame watches for
      // the window's activation.
      if (needed || !state->shown) window.refresh();
      state->shown = needed ? !state->shown : true;
    });
    if (!needed) {
      // The task is not dropped from inside itself: the next frame that needs the
      // blink starts a new one.
      state->running = false;
      co_return;
    }
  }
}

}  // namespace

CaretBlink::CaretBlink() : state_(std::make_shared<CaretBlinkState>()) {}
CaretBlink::~CaretBlink() = default;
CaretBlink::CaretBlink(CaretBlink&&) noexcept = default;
CaretBlink& CaretBlink::operator=(CaretBlink&&) noexcept = default;

bool CaretBlink::is_blinking() const {
  return state_ && state_->running;
}

bool CaretBlink::visible(Window& window, const FocusHandle& focus, App& app) {
  CaretBlinkState& state = *state_;
  bool focused = window.is_focused(focus);
  if (!focused || !window.is_active()) {
    state.stop();
    if (focused && !state.watching) {
      state.watching = true;
      state.activation = app.observe_window_activation(
          window.handle(), [weak = std::weak_ptr<CaretBlinkState>(state_)](Window& window, App&) {
            auto state = weak.lock();
            if (!state) return false;
            if (!window.is_active()) return true;
            state->watching = false;
            window.refresh();
            return false;
          });
    }
    return focused;
  }
  if (state.watching) {
    state.watching = false;
    state.activation = Subscription();
  }
  if (!state.running) restart(window, focus, app);
  return state.shown;
}

void CaretBlink::restart(Window& window, const FocusHandle& focus, App& app) {
  CaretBlinkState& state = *state_;
  bool was_hidden = !state.shown;
  state.shown = true;
  state.running = true;
  // The old task goes first: the new one counts its turns from now.
  state.timer.reset();
  state.timer = std::make_unique<Task<void>>(window.spawn(
      app, [weak = std::weak_ptr<CaretBlinkState>(state_), focus](AsyncWindowContext cx) {
        return blink(weak, focus, std::move(cx));
      }));
  if (was_hidden) window.refresh();
}

}  // namespace toolkit
