#pragma once

#include <chrono>
#include <memory>

#include "toolkit/async/clock.h"
#include "toolkit/forward.h"
#include "toolkit/input/focus_handle.h"

namespace toolkit {

struct CaretBlinkState;

// The blink of a text input's caret, kept by the input's view and asked in each frame
// the input renders. While the window is active and the input has the focus, the caret
// shows and hides in turns of INTERVAL, each turn one frame. Otherwise no timer runs, so
// a window nobody types into draws nothing: the caret shows steadily in the focused
// input of an inactive window (and blinks again once the window is active), and not at
// all without the focus.
class CaretBlink {
 public:
  static constexpr Duration INTERVAL = std::chrono::milliseconds(500);

  CaretBlink();
  ~CaretBlink();
  CaretBlink(CaretBlink&&) noexcept;
  CaretBlink& operator=(CaretBlink&&) noexcept;

  // Whether the caret of the input tracking `focus` shows in the frame being built;
  // starts or stops the blinking as the window and the focus now need.
  bool visible(Window& window, const FocusHandle& focus, App& app);
  // After typing or a caret move: the caret shows, for a whole turn from now.
  void restart(Window& window, const FocusHandle& focus, App& app);
  // Whether a timer runs (for tests).
  bool is_blinking() const;

 private:
  std::shared_ptr<CaretBlinkState> state_;
};

}  // namespace toolkit
