#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kernel/result.h"
#include "toolkit/app/entity.h"
#include "toolkit/app/subscription.h"
#include "toolkit/forward.h"
#include "toolkit/geometry.h"
#include "toolkit/input/focus_handle.h"
#include "toolkit/input/text_input_handler.h"
#include "toolkit/window/caret_blink.h"
#include "widgets/error.h"
#include "widgets/text/edit_history.h"
#include "widgets/text/input_event.h"
#include "widgets/text/text_buffer.h"

namespace toolkit {
struct TextLayout;
}

namespace widgets {

enum class InputKind : std::uint8_t { SingleLine, TextArea };

struct InputOptions {
  InputKind kind = InputKind::SingleLine;
  // Shown, muted, while the text is empty.
  std::string placeholder;
  // Draws a bullet per character; reads still give the typed text.
  bool masked = false;
  // A text area whose Enter submits (emits input::Enter); Shift+Enter breaks the line.
  bool submit_on_enter = false;
  // A text area grows with its text between these many rows, then scrolls.
  std::size_t min_rows = 1;
  std::size_t max_rows = 1;
  bool mono = false;
  // Takes no edits from the user (keys, typing, compositions, paste, cut, undo); the
  // caret still moves and the text can be selected and copied.
  bool read_only = false;
  // The theme's text size when not set.
  std::optional<float> text_size;

  static InputOptions single_line(std::string placeholder = {});
  static InputOptions text_area(std::size_t min_rows, std::size_t max_rows,
                                std::string placeholder = {});
};

// A place in the text as rows and columns of characters (Unicode scalar values).
struct TextPosition {
  std::uint32_t row = 0;
  std::uint32_t column = 0;
  friend bool operator==(const TextPosition&, const TextPosition&) = default;
};

// Bytes `range` of the text replaced by `text`.
struct TextReplacement {
  toolkit::TextRange range;
  std::string text;
};

// The text at one version, with the selection it had.
struct InputSnapshot {
  std::uint64_t version = 0;
  std::string text;
  toolkit::TextRange selection;
};

// Where the last frame drew the text, for clicks and the input method's candidate
// window. Offsets of `layout` are bytes of the drawn text (bullets when masked).
struct InputLayout {
  std::shared_ptr<const toolkit::TextLayout> layout;
  toolkit::Point origin;  // of the first line, in window coordinates, scroll applied
  float line_height = 0;
};

// The state behind a single-line input, a text area and the code editor: the text,
// selection, composition, undo history and caret blink. All offsets are bytes of the
// text, on character boundaries.
class InputState : public toolkit::EventEmitter<input::Event> {
 public:
  using Cx = toolkit::Context<InputState>;

  explicit InputState(InputOptions options, std::string_view text = {});

  const InputOptions& options() const { return options_; }
  void set_placeholder(std::string placeholder, Cx& cx);
  void set_masked(bool masked, Cx& cx);
  // A text area's rows: it grows from `min_rows` to `max_rows`, then scrolls.
  void set_rows(std::size_t min_rows, std::size_t max_rows, Cx& cx);
  void set_read_only(bool read_only, Cx& cx);
  bool read_only() const { return options_.read_only; }
  const toolkit::FocusHandle& focus_handle() const { return focus_; }
  // The handle of the element that edits the text now, when several draw it (views of
  // a code editor): the caret blinks for it.
  void set_focus_handle(toolkit::FocusHandle focus) { focus_ = std::move(focus); }
  bool is_single_line() const { return options_.kind == InputKind::SingleLine; }

  // Reading ----------------------------------------------------------------------
  // The text as typed (also when masked).
  const std::string& text() const { return buffer_.text(); }
  std::uint64_t version() const { return version_; }
  InputSnapshot snapshot() const;
  // The selection as [start, end); empty: the caret.
  toolkit::TextRange selection() const;
  // The end of the selection that moves (the caret).
  std::size_t cursor() const { return head_; }
  std::size_t anchor() const { return anchor_; }
  TextPosition cursor_position() const { return position_of(head_); }
  // Rows and columns of characters to byte offsets and back, clamped to the text.
  TextPosition position_of(std::size_t offset) const;
  std::size_t offset_of(TextPosition position) const;
  // The row holding byte `offset`.
  std::size_t row_of(std::size_t offset) const;
  std::optional<toolkit::TextRange> marked_range() const { return marked_; }
  bool can_undo() const { return history_.can_undo(); }
  bool can_redo() const { return history_.can_redo(); }

  // Editing from the program --------------------------------------------------------
  // Replaces the whole text; the caret goes to its end.
  void set_text(std::string_view text, Cx& cx);
  // Inserts at the caret, over the selection.
  void insert_at_cursor(std::string_view text, Cx& cx);
  void clear(Cx& cx) { set_text({}, cx); }
  // Replaces the whole text, keeping the caret at the same row and column (clamped).
  void replace_text_keep_cursor(std::string_view text, Cx& cx);
  // The same for a text computed from version `based_on` (a snapshot's): refused, and
  // nothing changed, when the text was edited since.
  kestrov_kernel::Result<void, WidgetError> replace_text_keep_cursor(std::string_view text,
                                                                     std::uint64_t based_on,
                                                                     Cx& cx);
  // Replaces several ranges of the text at version `based_on` at once, as one undo step
  // and one change event (its ranges in the order they were applied: from the last range
  // to the first, so each is valid in the text it was applied to). Refused, with
  // nothing changed, when the text was edited since, when ranges overlap or reach past
  // the text, or when the input is read-only. The caret and the anchor keep their
  // places in the text around them.
  kestrov_kernel::Result<void, WidgetError> apply_edits(std::vector<TextReplacement> edits,
                                                        std::uint64_t based_on, Cx& cx);
  // Moves the caret to a row and column of characters, clamped to the line and text.
  void place_caret(TextPosition position, Cx& cx);
  void select(toolkit::TextRange range, Cx& cx);
  void select_all(Cx& cx);
  // Keeps an unfinished composition as typed text.
  void end_composition(Cx& cx);
  void focus(toolkit::Window& window, Cx& cx);
  // The caret shows at once, for a whole blink.
  void restart_blink(toolkit::Window& window, Cx& cx);

  // Editing by the user ---------------------------------------------------------------
  // A key that reached the input (after the ancestors' capture listeners and the key
  // bindings); whether it handled it.
  bool handle_key(const toolkit::Keystroke& keystroke, toolkit::Window& window, Cx& cx);
  // Typed or committed text.
  void type_text(std::string_view text, toolkit::Window& window, Cx& cx);
  // The input method's composition so far (see TextInputHandler::set_marked_text).
  void set_marked_text(std::string_view marked, std::size_t cursor, toolkit::Window& window,
                       Cx& cx);
  bool undo(Cx& cx);
  bool redo(Cx& cx);
  // The selected text; nothing when the selection is empty or the input is masked.
  std::optional<std::string> copy_text() const;
  // Copies and removes the selection; nothing (and no edit) when masked.
  std::optional<std::string> cut(Cx& cx);
  // Inserts the clipboard's text; line breaks become spaces in a single-line input.
  void paste(std::string_view text, Cx& cx);

  // Pointer: a press at `offset` with the click count (2 selects a word, 3 the line),
  // with Shift extending the selection; a drag moves the caret's end.
  void mouse_down(std::size_t offset, int click_count, bool shift, Cx& cx);
  void mouse_drag(std::size_t offset, Cx& cx);
  // Whether the left button is held since a press in the input (the drag goes on
  // outside it).
  bool dragging() const { return dragging_; }
  void end_drag() { dragging_ = false; }

  // Look ----------------------------------------------------------------------------
  // What is drawn: the text, or a bullet per character when masked.
  std::string display_text() const;
  // Byte offsets between the text and what is drawn.
  std::size_t display_offset(std::size_t offset) const;
  std::size_t text_offset(std::size_t display_offset) const;
  toolkit::CaretBlink& blink() { return blink_; }
  // Where the text was drawn last, kept by the input element.
  const std::optional<InputLayout>& last_layout() const { return layout_; }
  void set_last_layout(InputLayout layout) { layout_ = std::move(layout); }
  // The caret's offset under a point of the window, from the last layout.
  std::optional<std::size_t> offset_at(toolkit::Point point) const;
  // Where `range` was drawn, in window coordinates.
  std::optional<toolkit::Bounds> bounds_of(toolkit::TextRange range) const;
  // The width the text was laid out in, for wrapping a text area's lines.
  std::optional<float> content_width() const { return content_width_; }
  void set_content_width(float width) { content_width_ = width; }
  // How far a single line is scrolled sideways, in px.
  float scroll() const { return scroll_; }
  void set_scroll(float scroll) { scroll_ = scroll; }
  // The first line a text area shows (it scrolls by whole lines).
  std::size_t top_line() const { return top_line_; }
  void set_top_line(std::size_t line) { top_line_ = std::min(line, line_count() - 1); }
  // Lines of the text (one more than its line breaks), and where line `row` starts and
  // ends (before its line break).
  std::size_t line_count() const { return line_starts_.size(); }
  std::pair<std::size_t, std::size_t> line_range(std::size_t row) const;
  // Whether the caret moved or the text changed since the last call: the view then
  // brings the caret into sight; otherwise the wheel may have scrolled it away.
  bool take_caret_moved();
  // Set when the focus and blur listeners of a window are in place.
  bool listens_to_focus() const { return focus_subscriptions_.has_value(); }
  void listen_to_focus(toolkit::Subscription focus, toolkit::Subscription blur) {
    focus_subscriptions_.emplace(std::move(focus), std::move(blur));
  }
  // Called by the focus listeners: a blur commits a composition and ends the typing run.
  void focused(Cx& cx);
  void blurred(Cx& cx);

 private:
  // Replaces `range` with `text` (made valid UTF-8 first), records it for undo and
  // tells the subscribers; the caret goes after the inserted text.
  void edit(toolkit::TextRange range, std::string_view text, EditKind kind, Cx& cx);
  // Applies a replacement without recording it (undo and redo); returns the change.
  input::TextChange apply(std::size_t start, std::size_t end, std::string_view text);
  void announce(std::vector<input::TextChange> changes, Cx& cx);
  // Moves the caret; with `extend` the anchor stays.
  void move_to(std::size_t offset, bool extend, Cx& cx);
  // Deletes from the caret to `offset`, or the selection when there is one.
  void delete_to(std::size_t offset, Cx& cx);
  // The caret `rows` lines up or down, at the column where a run of such moves began.
  std::size_t line_move(std::size_t from, int rows);
  // The caret `rows` drawn rows up or down where the last frame drew both rows (rows a
  // wrapped line makes), at the x where a run of such moves began; nothing otherwise.
  std::optional<std::size_t> row_move(std::size_t from, int rows);
  std::string accepted(std::string_view text) const;
  // `offset` clamped to the text and moved back onto a character's first byte.
  std::size_t clamp_offset(std::size_t offset) const;
  // Records the composition that just ended, as typing of the text it left.
  void finish_composition(std::string_view committed);

  InputOptions options_;
  TextBuffer buffer_;
  std::size_t anchor_ = 0;
  std::size_t head_ = 0;
  std::optional<toolkit::TextRange> marked_;
  // What a composition replaced when it started, so that it undoes as one edit.
  struct Composition {
    std::size_t start = 0;
    std::string removed;
    toolkit::TextRange selection_before;
  };
  std::optional<Composition> composition_;
  EditHistory history_;
  std::uint64_t version_ = 0;
  toolkit::FocusHandle focus_;
  toolkit::CaretBlink blink_;
  std::optional<InputLayout> layout_;
  float scroll_ = 0;
  std::size_t top_line_ = 0;
  // The column a run of up and down moves keeps to, and the caret it left; any other
  // caret move ends the run.
  std::optional<std::pair<std::size_t, std::uint32_t>> goal_column_;
  std::optional<std::pair<std::size_t, float>> goal_x_;
  // Where each line starts, kept up to date by every edit, so a row and column is found
  // without reading the text from its start.
  std::vector<std::size_t> line_starts_{0};
  std::size_t revealed_head_ = SIZE_MAX;
  std::uint64_t revealed_version_ = UINT64_MAX;
  std::optional<float> content_width_;
  // The word or line a double or triple click selected, kept while dragging.
  std::optional<toolkit::TextRange> drag_unit_;
  int drag_clicks_ = 1;
  bool dragging_ = false;
  std::optional<std::pair<toolkit::Subscription, toolkit::Subscription>> focus_subscriptions_;
};

}  // namespace widgets
