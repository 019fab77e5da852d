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
  // An edit computed on an earlier version of an input's text would land on the wrong
  // places.
  static WidgetError stale_edit();
  // Edits handed in at once must not overlap or reach past the text.
  static WidgetError overlapping_edits();
  // A read-only text takes no edits.
  static WidgetError read_only();

  friend bool operator==(const WidgetError&, const WidgetError&) = default;
};

}  // namespace widgets
