#pragma once

#include <string>

namespace widgets {

// Why the widget library refused a request; the text is in the UI language and says
// what the caller can do about it.
struct WidgetError {
  std::string text;

  // A prompt must offer something to answer with.
  static WidgetError prompt_without_answers();
  // A window asks one question at a time.
  static WidgetError prompt_already_open();

  friend bool operator==(const WidgetError&, const WidgetError&) = default;
};

}  // namespace widgets
