// A test fixture base for widgets a user types into: keystrokes and typed text played on
// the test page, each run followed by the frame it leads to.
#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>

#include "toolkit/element/element_test_support.h"
#include "toolkit/input/text_input_handler.h"

namespace widgets {

// Keys played on a starting text, and the text and selection they leave.
struct KeyCase {
  std::string_view start;
  std::string_view steps;
  std::string_view text;
  toolkit::TextRange selection;
};

// Plays `steps` in `window`, separated by spaces: a keystroke ("shift-left"), or "'text"
// typed as it is ("'_" types a space).
inline void play_steps(toolkit::TestApp& app, toolkit::AnyWindowHandle window,
                       std::string_view steps) {
  std::istringstream in{std::string(steps)};
  std::string step;
  while (in >> step) {
    if (step.starts_with('\'')) {
      std::string typed = step.substr(1);
      std::replace(typed.begin(), typed.end(), '_', ' ');
      app.simulate_text_input(window, typed);
    } else {
      app.simulate_keystroke(window, step);
    }
  }
}

class TypingTest : public toolkit::ElementTest {
 protected:
  // Runs what is pending and draws the frame that follows.
  void settle() {
    app_.run_until_parked();
    app_.draw_windows();
  }
  // Steps as `play_steps` takes them.
  void play(std::string_view steps) {
    play_steps(app_, *page_, steps);
    settle();
  }
};

}  // namespace widgets
