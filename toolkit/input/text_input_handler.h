#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "toolkit/geometry.h"

namespace toolkit {

class App;
class Window;

// A range of bytes in an element's UTF-8 text; an empty one is a caret position.
struct TextRange {
  std::size_t start = 0;
  std::size_t end = 0;

  bool empty() const { return start == end; }
  friend bool operator==(const TextRange&, const TextRange&) = default;
};

// What an element that edits text does with typed text and input-method compositions.
// While its focus handle has the focus, the element registers one with
// Window::handle_input in every frame; the window passes typed text (keystrokes nothing
// else handled, and text the input method commits) and compositions to it, and tells
// the platform where the caret is so the input method's candidate window sits there.
class TextInputHandler {
 public:
  virtual ~TextInputHandler() = default;

  // The selection; an empty range is the caret. Nothing when there is no text to edit.
  virtual std::optional<TextRange> selected_range(Window& window, App& app) = 0;
  // The text the input method is composing (marked), while it composes.
  virtual std::optional<TextRange> marked_range(Window& window, App& app) = 0;
  // Typed or committed text: replaces the marked text if there is any, else the
  // selection, and ends a composition.
  virtual void insert_text(std::string_view text, Window& window, App& app) = 0;
  // The composition so far: replaces the marked text (or else the selection) with
  // `marked`, marks it and puts the caret `cursor` bytes into it. An empty `marked`
  // removes the marked text and ends the composition (the input method cancelled, or
  // commits next with insert_text).
  virtual void set_marked_text(std::string_view marked, std::size_t cursor, Window& window,
                               App& app) = 0;
  // Ends a composition and keeps its text as typed (the focus moved away).
  virtual void unmark_text(Window& window, App& app) = 0;
  // Where `range` is drawn, in window coordinates; for an empty range, the caret.
  virtual std::optional<Bounds> bounds_for_range(TextRange range, Window& window, App& app) = 0;
};

}  // namespace toolkit
