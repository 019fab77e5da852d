#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "toolkit/app/entity.h"
#include "toolkit/app/subscription.h"
#include "toolkit/element/element_id.h"
#include "toolkit/forward.h"
#include "toolkit/geometry.h"
#include "toolkit/input/focus_handle.h"
#include "widgets/editor/editor_state.h"
#include "widgets/theme/theme.h"

namespace toolkit {
struct ShapedLine;
}

namespace widgets {

// One view of an EditorState: line numbers, the current line, the selection, coloured
// text, diagnostics, ghost text, the completion menu and the hover card. Only the lines
// in view are coloured, shaped and laid out, and of a long line only the columns in view,
// so a 1 MB line costs a keystroke no more than a short one. Each view keeps its own
// scroll and focus; every view of one state shows the same text.
class EditorView {
 public:
  explicit EditorView(toolkit::Entity<EditorState> editor);
  ~EditorView();
  EditorView(EditorView&&) noexcept;
  EditorView& operator=(EditorView&&) noexcept;

  const toolkit::Entity<EditorState>& editor() const { return editor_; }
  const toolkit::FocusHandle& focus_handle() const { return focus_; }
  void focus(toolkit::Window& window, toolkit::Context<EditorView>& cx);

  // The first line in view and the first column (characters) of the lines in view.
  std::size_t top_row() const { return top_row_; }
  std::size_t left_column() const { return left_column_; }
  void scroll_to(std::size_t row, std::size_t column, toolkit::Context<EditorView>& cx);
  // Page Up (-1) and Page Down (1): the caret and the view move by the rows in view; with
  // `extend` the selection follows.
  void page(int direction, bool extend, toolkit::Window& window, toolkit::Context<EditorView>& cx);
  // How many lines the last frame drew.
  std::size_t drawn_rows() const { return drawn_.size(); }

  toolkit::AnyElement render(toolkit::Window& window, toolkit::Context<EditorView>& cx);

  // Element ids under the view: a drawn line by its row, its number, the caret.
  toolkit::ElementId row_id(std::size_t row) const;
  toolkit::ElementId number_id(std::size_t row) const;
  toolkit::ElementId caret_id() const;
  // The diagnostic mark drawn under a row (the last one when there are several).
  toolkit::ElementId mark_id(std::size_t row) const;
  toolkit::ElementId ghost_id() const;
  toolkit::ElementId menu_id() const;
  toolkit::ElementId hover_id() const;
  toolkit::ElementId scrollbar_id() const;
  toolkit::ElementId menu_item_id(std::size_t item) const;

  // Where the last frame drew one line: its row and the bytes of it shown.
  struct DrawnRow {
    std::size_t row = 0;
    std::size_t start = 0;
    std::size_t end = 0;
    std::shared_ptr<const toolkit::ShapedLine> shaped;
  };
  // The caret's offset under a point of the window, from the last frame.
  std::optional<std::size_t> offset_at(toolkit::Point point) const;

 private:
  // Keeps the caret in view when it moved or the text changed since the last frame.
  void reveal_caret(const InputState& input);
  void listen_to_focus(toolkit::Window& window, toolkit::Context<EditorView>& cx);
  // The scrollbar at the right edge, while the lines do not all fit.
  std::optional<toolkit::AnyElement> scrollbar(std::size_t line_count, const ThemeColors& colors,
                                               toolkit::Context<EditorView>& cx);

  toolkit::Entity<EditorState> editor_;
  toolkit::FocusHandle focus_;
  std::optional<std::pair<toolkit::Subscription, toolkit::Subscription>> focus_subscriptions_;
  std::size_t top_row_ = 0;
  std::size_t left_column_ = 0;
  // The rows and columns the last layout had room for.
  std::size_t rows_ = 0;
  std::size_t columns_ = 0;
  std::size_t revealed_head_ = SIZE_MAX;
  std::uint64_t revealed_version_ = UINT64_MAX;
  std::vector<DrawnRow> drawn_;
  // Where the text of the first drawn row starts, in window coordinates.
  toolkit::Point text_origin_;
  float line_height_ = 0;
  float height_ = 0;  // of the view, from the last layout
  // While the scrollbar's thumb is dragged: the pointer's y and the top row at the press,
  // and how many rows a pixel of the track stands for.
  struct ThumbDrag {
    float pointer_y = 0;
    std::size_t top_row = 0;
    float rows_per_pixel = 0;
  };
  std::optional<ThumbDrag> thumb_drag_;
  // Moves the view with a dragged thumb; false when no thumb is dragged.
  bool drag_thumb(float pointer_y, bool pressed, std::size_t line_count);
};

}  // namespace widgets
