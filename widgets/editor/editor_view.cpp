#include "widgets/editor/editor_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "toolkit/app/app.h"
#include "toolkit/elements.h"
#include "toolkit/text/text_system.h"
#include "widgets/scrollbar.h"
#include "widgets/text/input_actions.h"
#include "widgets/text/input_wiring.h"
#include "widgets/text/text_units.h"
#include "widgets/theme/theme.h"

namespace widgets {

using toolkit::AnyElement;
using toolkit::App;
using toolkit::div;
using toolkit::px;
using toolkit::Window;

namespace {

constexpr float CARET_WIDTH = 2;
constexpr float GUTTER_PADDING = 12;  // px each side of the line numbers
constexpr float TEXT_PADDING = 8;     // px between the numbers and the text
constexpr float SQUIGGLE_HEIGHT = 2;
// Rows drawn before the first layout tells how many fit.
constexpr std::size_t FIRST_FRAME_ROWS = 60;
constexpr std::size_t MENU_ROWS = 8;

// Typed text and compositions go to the text engine; typed text also tells the editor,
// which asks for completions and the inline suggestion.
class EditorTyping : public toolkit::TextInputHandler {
 public:
  EditorTyping(toolkit::WeakEntity<EditorState> editor, toolkit::WeakEntity<InputState> input)
      : editor_(std::move(editor)), inner_(input_handler(std::move(input))) {}

  std::optional<toolkit::TextRange> selected_range(Window& w, App& app) override {
    return inner_->selected_range(w, app);
  }
  std::optional<toolkit::TextRange> marked_range(Window& w, App& app) override {
    return inner_->marked_range(w, app);
  }
  void insert_text(std::string_view text, Window& w, App& app) override {
    inner_->insert_text(text, w, app);
    (void)editor_.update(app,
                         [&](EditorState& e, EditorState::Cx& cx) { e.user_edited(text, cx); });
  }
  void set_marked_text(std::string_view marked, std::size_t cursor, Window& w, App& app) override {
    inner_->set_marked_text(marked, cursor, w, app);
  }
  void unmark_text(Window& w, App& app) override { inner_->unmark_text(w, app); }
  std::optional<toolkit::Bounds> bounds_for_range(toolkit::TextRange range, Window& w,
                                                  App& app) override {
    return inner_->bounds_for_range(range, w, app);
  }

 private:
  toolkit::WeakEntity<EditorState> editor_;
  std::shared_ptr<toolkit::TextInputHandler> inner_;
};

// The theme's strong colour of each kind (its *_text colours are for text on them).
toolkit::Hsla severity_color(DiagnosticSeverity severity, const ThemeColors& colors) {
  switch (severity) {
    case DiagnosticSeverity::Error:
      return colors.danger_background;
    case DiagnosticSeverity::Warning:
      return colors.warning_background;
    case DiagnosticSeverity::Information:
      return colors.info_background;
    case DiagnosticSeverity::Hint:
      return colors.muted_text;
  }
  return colors.danger_background;
}

std::size_t digits(std::size_t n) {
  std::size_t d = 1;
  while (n >= 10) {
    n /= 10;
    ++d;
  }
  return d;
}

// Keys the editor takes before the text engine: the menu's, Tab, Escape, F12 and
// Ctrl+Space. Whether it handled the key.
bool editor_key(EditorState& e, const toolkit::Keystroke& keystroke, EditorState::Cx& cx) {
  const toolkit::Modifiers& m = keystroke.modifiers;
  const std::string& key = keystroke.key;
  const bool plain = !m.control && !m.alt && !m.shift && !m.platform && !m.function;
  if (e.completion_menu() && plain) {
    if (key == "up" || key == "down") {
      e.select_completion(key == "up" ? -1 : 1, cx);
      return true;
    }
    if (key == "enter" || key == "tab") return e.accept_completion(cx);
  }
  if (key == "escape" && plain) return e.dismiss(cx);
  if (key == "tab" && plain) {
    if (e.accept_ghost_text(cx)) return true;
    if (e.read_only()) return false;
    e.input().update(cx,
                     [](InputState& s, InputState::Cx& icx) { s.insert_at_cursor("    ", icx); });
    e.user_edited({}, cx);
    return true;
  }
  if (key == "enter" && plain && !e.read_only()) {
    // A new line starts with the indentation of the line it breaks.
    e.input().update(cx, [](InputState& s, InputState::Cx& icx) {
      auto [start, end] = s.line_range(s.position_of(s.cursor()).row);
      std::string_view line = std::string_view(s.text()).substr(start, s.cursor() - start);
      std::size_t indent = line.find_first_not_of(" \t");
      s.insert_at_cursor("\n" + std::string(line.substr(0, std::min(indent, line.size()))), icx);
    });
    e.user_edited({}, cx);
    return true;
  }
  if (key == "f12" && plain) {
    e.go_to_definition(cx);
    return true;
  }
  if (key == "space" && m.control && !m.alt && !m.shift) {
    e.request_completions({CompletionTrigger::Invoked, {}}, cx);
    return true;
  }
  return false;
}

}  // namespace

EditorView::EditorView(toolkit::Entity<EditorState> editor)
    : editor_(std::move(editor)), focus_(Window::focus_handle()) {}

EditorView::~EditorView() = default;
EditorView::EditorView(EditorView&&) noexcept = default;
EditorView& EditorView::operator=(EditorView&&) noexcept = default;

// A view's ids carry its focus handle's number: two views of one text in a window are
// told apart.
toolkit::ElementId EditorView::row_id(std::size_t row) const {
  return {"editor-row-" + std::to_string(focus_.id()), row};
}
toolkit::ElementId EditorView::number_id(std::size_t row) const {
  return {"editor-number-" + std::to_string(focus_.id()), row};
}
toolkit::ElementId EditorView::mark_id(std::size_t row) const {
  return {"editor-mark-" + std::to_string(focus_.id()), row};
}
toolkit::ElementId EditorView::menu_item_id(std::size_t item) const {
  return {"editor-menu-item-" + std::to_string(focus_.id()), item};
}
toolkit::ElementId EditorView::caret_id() const {
  return {"editor-caret", focus_.id()};
}
toolkit::ElementId EditorView::ghost_id() const {
  return {"editor-ghost", focus_.id()};
}
toolkit::ElementId EditorView::hover_id() const {
  return {"editor-hover", focus_.id()};
}
toolkit::ElementId EditorView::scrollbar_id() const {
  return {"editor-scrollbar", focus_.id()};
}
toolkit::ElementId EditorView::menu_id() const {
  return {"editor-menu", focus_.id()};
}

void EditorView::focus(Window& window, toolkit::Context<EditorView>& cx) {
  window.focus(focus_);
  (void)editor_.read(cx).input().update(cx, [&](InputState& s, InputState::Cx& icx) {
    s.set_focus_handle(focus_);
    s.restart_blink(window, icx);
  });
}

void EditorView::scroll_to(std::size_t row, std::size_t column, toolkit::Context<EditorView>& cx) {
  top_row_ = row;
  left_column_ = column;
  cx.notify();
}

void EditorView::page(int direction, bool extend, Window& window,
                      toolkit::Context<EditorView>& cx) {
  const std::size_t rows = std::max<std::size_t>(rows_, 2) - 1;
  (void)editor_.read(cx).input().update(cx, [&](InputState& s, InputState::Cx& icx) {
    TextPosition at = s.cursor_position();
    const std::size_t last = s.line_count() - 1;
    at.row = static_cast<std::uint32_t>(direction < 0 ? (at.row > rows ? at.row - rows : 0)
                                                      : std::min(at.row + rows, last));
    const std::size_t anchor = s.anchor();
    const std::size_t head = s.offset_of(at);
    s.select({extend ? anchor : head, head}, icx);
    s.restart_blink(window, icx);
  });
  top_row_ = direction < 0 ? (top_row_ > rows ? top_row_ - rows : 0) : top_row_ + rows;
  cx.notify();
}

std::optional<AnyElement> EditorView::scrollbar(std::size_t line_count, const ThemeColors& colors,
                                                toolkit::Context<EditorView>& cx) {
  // The last line may scroll up to the top: the content is one view more than the lines.
  const float content = static_cast<float>(line_count - 1) * line_height_ + height_;
  const float offset = static_cast<float>(top_row_) * line_height_;
  const bool fits = static_cast<float>(line_count) * line_height_ <= height_ && top_row_ == 0;
  auto thumb = place_thumb(height_, height_, content, offset);
  if (fits || !thumb || height_ <= 0) return std::nullopt;
  auto weak = cx.weak_entity();
  const float free_track = height_ - thumb->height;
  const ThumbPlacement at = *thumb;
  return AnyElement(
      div()
          .id(scrollbar_id())
          .absolute()
          .top(px(0))
          .right(px(0))
          .w(px(Scrollbar::TRACK_WIDTH))
          .h_full()
          .cursor(toolkit::CursorStyle::Arrow)
          .on_mouse_down(
              toolkit::MouseButton::Left,
              [weak, at, free_track, line_count](const toolkit::MouseEvent& event, Window& window,
                                                 App& app) {
                (void)weak.update(app, [&](EditorView& v, toolkit::Context<EditorView>& cx) {
                  const float y = event.position.y - (v.text_origin_.y);
                  const std::size_t page = std::max<std::size_t>(v.rows_, 2) - 1;
                  if (y < at.top) {
                    v.top_row_ = v.top_row_ > page ? v.top_row_ - page : 0;
                  } else if (y > at.top + at.height) {
                    v.top_row_ += page;
                  } else {
                    v.thumb_drag_ =
                        ThumbDrag{event.position.y, v.top_row_,
                                  static_cast<float>(line_count - 1) / std::max(free_track, 1.0f)};
                  }
                  cx.notify();
                });
                window.stop_propagation();
              })
          .child(div()
                     .absolute()
                     .top(px(at.top))
                     .right(px((Scrollbar::TRACK_WIDTH - Scrollbar::THUMB_WIDTH) / 2))
                     .w(px(Scrollbar::THUMB_WIDTH))
                     .h(px(at.height))
                     .rounded_full()
                     .bg(thumb_drag_ ? colors.scrollbar_thumb_hover : colors.scrollbar_thumb)));
}

bool EditorView::drag_thumb(float pointer_y, bool pressed, std::size_t line_count) {
  if (!thumb_drag_) return false;
  if (!pressed) {
    thumb_drag_.reset();
    return true;
  }
  const float rows = (pointer_y - thumb_drag_->pointer_y) * thumb_drag_->rows_per_pixel;
  const long top = static_cast<long>(thumb_drag_->top_row) + std::lround(rows);
  top_row_ = static_cast<std::size_t>(std::clamp(top, 0L, static_cast<long>(line_count) - 1));
  return true;
}

std::optional<std::size_t> EditorView::offset_at(toolkit::Point point) const {
  if (drawn_.empty()) return std::nullopt;
  float at = std::floor((point.y - text_origin_.y) / std::max(line_height_, 1.0f));
  std::size_t index = at < 0 ? 0 : std::min(static_cast<std::size_t>(at), drawn_.size() - 1);
  const DrawnRow& row = drawn_[index];
  return std::min(row.start + row.shaped->index_for_x(point.x - text_origin_.x), row.end);
}

void EditorView::reveal_caret(const InputState& input) {
  // Until the first layout tells the room, there is nothing to reveal the caret in.
  if (rows_ == 0) return;
  if (revealed_head_ == input.cursor() && revealed_version_ == input.version()) return;
  revealed_head_ = input.cursor();
  revealed_version_ = input.version();
  const TextPosition caret = input.cursor_position();
  const std::size_t rows = std::max<std::size_t>(rows_, 1);
  if (caret.row < top_row_) top_row_ = caret.row;
  if (caret.row >= top_row_ + rows) top_row_ = caret.row + 1 - rows;
  if (columns_ == 0) return;
  // A few columns of the text beyond the caret stay in sight.
  const std::size_t margin = std::min<std::size_t>(4, columns_ / 4);
  if (caret.column < left_column_ + margin) {
    left_column_ = caret.column > margin ? caret.column - margin : 0;
  } else if (caret.column + margin >= left_column_ + columns_) {
    left_column_ = caret.column + margin + 1 - columns_;
  }
}

void EditorView::listen_to_focus(Window& window, toolkit::Context<EditorView>& cx) {
  if (focus_subscriptions_) return;
  auto input = editor_.read(cx).input().downgrade();
  auto focus = focus_;
  auto on_focus = window.on_focus(focus_, [input, focus](Window&, App& app) {
    (void)input.update(app, [&](InputState& s, InputState::Cx& icx) {
      s.set_focus_handle(focus);
      s.focused(icx);
    });
  });
  auto on_blur = window.on_blur(focus_, [input](Window&, App& app) {
    (void)input.update(app, [](InputState& s, InputState::Cx& icx) { s.blurred(icx); });
  });
  focus_subscriptions_.emplace(std::move(on_focus), std::move(on_blur));
}

AnyElement EditorView::render(Window& window, toolkit::Context<EditorView>& cx) {
  App& app = cx;
  input::install_input_actions(app);
  listen_to_focus(window, cx);
  const EditorState& editor = editor_.read(app);
  const toolkit::Entity<InputState>& input_entity = editor.input();
  const InputState& input = input_entity.read(app);
  window.record_rendered_view(editor_.id());
  window.record_rendered_view(input_entity.id());

  const Theme& look = theme(app);
  const ThemeColors& colors = look.colors;
  toolkit::TextStyle style;
  style.font.family = look.mono_font_family;
  style.font_size = look.font_size - 1;
  toolkit::TextSystem& text_system = app.text_system();
  const float line_height = text_system.line_height(style);
  const float char_width = text_system.shape("0", style.font, style.font_size)->width;
  line_height_ = line_height;

  const std::string& text = input.text();
  const std::size_t line_count = input.line_count();
  const float gutter =
      static_cast<float>(std::max<std::size_t>(digits(line_count), 2)) * char_width +
      2 * GUTTER_PADDING;
  reveal_caret(input);
  top_row_ = std::min(top_row_, line_count - 1);

  // The lines in view, and of each only the columns in view.
  const std::size_t rows = rows_ ? rows_ : FIRST_FRAME_ROWS;
  const std::size_t columns = columns_ ? columns_ + 2 : 400;
  drawn_.clear();
  for (std::size_t row = top_row_; row < line_count && drawn_.size() < rows; ++row) {
    auto [start, end] = input.line_range(row);
    std::string_view line = std::string_view(text).substr(start, end - start);
    std::size_t from = left_column_ ? offset_of_char(line, left_column_) : 0;
    std::size_t to = from + offset_of_char(line.substr(from), columns);
    drawn_.push_back(
        {row, start + from, start + to,
         text_system.shape(line.substr(from, to - from), style.font, style.font_size)});
  }

  const bool focused = focus_.is_focused(window);
  const TextPosition caret_at = input.cursor_position();
  const std::size_t caret = input.cursor();
  const toolkit::TextRange selection = input.selection();
  const std::optional<toolkit::TextRange> marked = input.marked_range();
  const std::vector<EditorDiagnostic> diagnostics = editor.diagnostics(app);
  const std::optional<InlineSuggestion> ghost = editor.ghost_text(app);
  const bool dark = look.is_dark();

  if (focused) {
    // The text engine finds rows for up and down, and the input method its candidate
    // window, in what this view drew.
    auto layout = std::make_shared<toolkit::TextLayout>();
    for (const DrawnRow& row : drawn_) {
      layout->lines.push_back(toolkit::TextLine{*row.shaped, row.start, row.end});
    }
    (void)input_entity.update(app, [&](InputState& s, InputState::Cx&) {
      s.set_last_layout(InputLayout{layout, text_origin_, line_height});
    });
    window.handle_input(
        focus_, std::make_shared<EditorTyping>(editor_.downgrade(), input_entity.downgrade()));
  }

  // The styler is asked once for the bytes of all the lines in view, unless they hold
  // long lines of which only some columns show: then once per line, for those columns.
  std::size_t shown_bytes = 0;
  for (const DrawnRow& row : drawn_) shown_bytes += row.end - row.start;
  const bool one_query =
      !drawn_.empty() && drawn_.back().end - drawn_.front().start <= 4 * shown_bytes + 4096;
  std::vector<StyledSpan> shown_spans;
  if (one_query) shown_spans = editor.styler().spans(drawn_.front().start, drawn_.back().end, dark);
  std::size_t next_span = 0;

  toolkit::Hsla current_line = colors.muted_background;
  current_line.a *= 0.7f;
  const float text_left = gutter + TEXT_PADDING;
  toolkit::Div& lines = div();
  lines.absolute().top(px(0)).left(px(0)).size_full();
  std::optional<toolkit::Point> caret_point;  // within the view, below the caret's line
  for (std::size_t i = 0; i < drawn_.size(); ++i) {
    const DrawnRow& drawn = drawn_[i];
    const toolkit::ShapedLine& shaped = *drawn.shaped;
    const float top = static_cast<float>(i) * line_height;
    const bool is_caret_row = drawn.row == caret_at.row;
    auto [line_start, line_end] = input.line_range(drawn.row);
    auto x_of = [&](std::size_t offset) {
      offset = std::clamp(offset, drawn.start, drawn.end);
      return shaped.x_for_index(offset - drawn.start);
    };

    toolkit::Div& row = div();
    row.id(row_id(drawn.row)).absolute().top(px(top)).left(px(0)).w_full().h(px(line_height));
    if (is_caret_row) row.bg(current_line);
    row.child(div()
                  .id(number_id(drawn.row))
                  .absolute()
                  .top(px(0))
                  .left(px(0))
                  .w(px(gutter - GUTTER_PADDING))
                  .h_full()
                  .flex()
                  .justify_end()
                  .items_center()
                  .text_color(is_caret_row ? colors.text : colors.muted_text)
                  .child(std::to_string(drawn.row + 1)));

    // The selection, on to the end of the line when it takes the line break too.
    if (!selection.empty() && selection.start <= line_end && selection.end >= line_start) {
      std::size_t a = std::max(selection.start, drawn.start);
      std::size_t b = std::min(selection.end, drawn.end);
      if (a <= b && !(selection.start >= drawn.end && drawn.end < line_end)) {
        float x0 = x_of(a);
        float x1 = x_of(b) + (selection.end > line_end ? char_width : 0);
        if (x1 > x0) {
          row.child(div()
                        .absolute()
                        .top(px(0))
                        .left(px(text_left + x0))
                        .w(px(x1 - x0))
                        .h_full()
                        .bg(colors.text_selection));
        }
      }
    }

    // The text, coloured by the styler in the bytes shown.
    std::vector<toolkit::TextRun> runs;
    std::vector<StyledSpan> own;
    if (!one_query) own = editor.styler().spans(drawn.start, drawn.end, dark);
    const std::vector<StyledSpan>& spans = one_query ? shown_spans : own;
    while (one_query && next_span < spans.size() && spans[next_span].end <= drawn.start) {
      ++next_span;
    }
    for (std::size_t k = one_query ? next_span : 0; k < spans.size() && spans[k].start < drawn.end;
         ++k) {
      const StyledSpan& span = spans[k];
      std::size_t a = std::max(span.start, drawn.start);
      std::size_t b = std::min(span.end, drawn.end);
      if (a < b)
        runs.push_back({.start = a - drawn.start, .end = b - drawn.start, .color = span.color});
    }
    // An input method's unfinished text shows underlined.
    if (marked && marked->start < drawn.end && marked->end > drawn.start) {
      runs.push_back({.start = std::max(marked->start, drawn.start) - drawn.start,
                      .end = std::min(marked->end, drawn.end) - drawn.start,
                      .underline = true});
    }
    std::string_view shown = std::string_view(text).substr(drawn.start, drawn.end - drawn.start);
    row.child(div()
                  .absolute()
                  .top(px(0))
                  .left(px(text_left))
                  .h_full()
                  .flex()
                  .items_center()
                  .whitespace_nowrap()
                  .child(runs.empty() ? AnyElement(toolkit::text(shown))
                                      : AnyElement(toolkit::styled_text(shown, runs))));

    // Diagnostics: a line under their range, one character wide when it is empty.
    for (const EditorDiagnostic& d : diagnostics) {
      if (drawn.row < d.start.row || drawn.row > d.end.row) continue;
      std::size_t a = drawn.row == d.start.row ? input.offset_of(d.start) : line_start;
      std::size_t b = drawn.row == d.end.row ? input.offset_of(d.end) : line_end;
      if (b < drawn.start || a > drawn.end) continue;
      float x0 = x_of(a);
      float x1 = std::max(x_of(b), x0 + char_width);
      row.child(div()
                    .id(mark_id(drawn.row))
                    .absolute()
                    .top(px(line_height - SQUIGGLE_HEIGHT))
                    .left(px(text_left + x0))
                    .w(px(x1 - x0))
                    .h(px(SQUIGGLE_HEIGHT))
                    .bg(severity_color(d.severity, colors)));
    }

    if (is_caret_row && caret >= drawn.start && caret <= drawn.end) {
      const float caret_x = text_left + x_of(caret);
      caret_point = toolkit::Point{caret_x, top + line_height};
      if (ghost) {
        std::string_view first = ghost->text;
        bool more = false;
        if (auto nl = first.find('\n'); nl != std::string_view::npos) {
          first = first.substr(0, nl);
          more = true;
        }
        row.child(div()
                      .id(ghost_id())
                      .absolute()
                      .top(px(0))
                      .left(px(caret_x))
                      .h_full()
                      .flex()
                      .items_center()
                      .whitespace_nowrap()
                      .italic()
                      .text_color(colors.muted_text)
                      .child(std::string(first) + (more ? " \u2026" : "")));
      }
      bool caret_on = focused && selection.empty();
      if (caret_on) {
        caret_on = input_entity.update(app, [&](InputState& s, InputState::Cx&) {
          return s.blink().visible(window, focus_, app);
        });
      }
      if (caret_on) {
        row.child(div()
                      .id(caret_id())
                      .absolute()
                      .top(px(0))
                      .left(px(caret_x))
                      .w(px(CARET_WIDTH))
                      .h_full()
                      .bg(colors.text_caret));
      }
    }
    lines.child(row);
  }

  auto weak = cx.weak_entity();
  auto weak_editor = editor_.downgrade();
  auto weak_input = input_entity.downgrade();
  // The pointer over the text, or anywhere in the window while a selection or the thumb
  // is dragged.
  toolkit::MouseHandler pointer_move = [weak, weak_input, weak_editor, line_count](
                                           const toolkit::MouseEvent& event, Window& window,
                                           App& app) {
    std::optional<std::size_t> at;
    (void)weak.update(app, [&](EditorView& v, toolkit::Context<EditorView>& cx) {
      if (v.drag_thumb(event.position.y, window.pointer().pressed.has_value(), line_count)) {
        cx.notify();
      } else {
        at = v.offset_at(event.position);
      }
    });
    if (!at) return;
    bool dragging = false;
    (void)weak_input.update(app, [&](InputState& s, InputState::Cx& icx) {
      dragging = s.dragging();
      if (dragging) s.mouse_drag(*at, icx);
    });
    // Resting the pointer on the text asks what is under it.
    if (dragging || window.pointer().pressed) return;
    (void)weak_editor.update(app, [&](EditorState& e, EditorState::Cx& cx) {
      if (e.has_hover()) e.request_hover(*at, theme(cx).tooltip_delay, cx);
    });
  };
  toolkit::MouseHandler pointer_up = [weak, weak_input](const toolkit::MouseEvent&, Window&,
                                                        App& app) {
    (void)weak.update(app, [](EditorView& v, toolkit::Context<EditorView>& cx) {
      if (v.thumb_drag_) cx.notify();
      v.thumb_drag_.reset();
    });
    (void)weak_input.update(app, [](InputState& s, InputState::Cx& icx) {
      s.end_drag();
      icx.notify();
    });
  };
  toolkit::Div& root = div();
  root.id(toolkit::ElementId("code-editor", focus_.id()))
      .relative()
      .size_full()
      .overflow_hidden()
      .bg(colors.editor_background)
      .font_family(style.font.family)
      .text_size(px(style.font_size))
      .text_color(colors.text)
      .cursor(toolkit::CursorStyle::Ibeam)
      .track_focus(focus_)
      .key_context(input::KEY_CONTEXT)
      .on_layout([weak, line_height, char_width, gutter](toolkit::Bounds bounds, Window& window,
                                                         App& app) {
        (void)weak.update(app, [&](EditorView& v, toolkit::Context<EditorView>&) {
          auto rows = static_cast<std::size_t>(std::ceil(bounds.size.height / line_height));
          auto columns = static_cast<std::size_t>(
              std::max(0.0f, bounds.size.width - gutter - TEXT_PADDING) / char_width);
          v.text_origin_ = {bounds.origin.x + gutter + TEXT_PADDING, bounds.origin.y};
          v.height_ = bounds.size.height;
          if (rows != v.rows_ || columns != v.columns_) {
            v.rows_ = rows;
            v.columns_ = columns;
            v.revealed_head_ = SIZE_MAX;  // the caret may have left the new room
            window.on_next_frame([](Window& w, App&) { w.refresh(); });
          }
        });
      })
      .on_key_down([weak, weak_editor, weak_input](const toolkit::Keystroke& keystroke,
                                                   Window& window, App& app) {
        const toolkit::Modifiers& m = keystroke.modifiers;
        if ((keystroke.key == "pageup" || keystroke.key == "pagedown") && !m.control && !m.alt) {
          (void)weak.update(app, [&](EditorView& v, toolkit::Context<EditorView>& cx) {
            v.page(keystroke.key == "pageup" ? -1 : 1, m.shift, window, cx);
          });
          window.stop_propagation();
          return;
        }
        auto taken = weak_editor.update(
            app, [&](EditorState& e, EditorState::Cx& cx) { return editor_key(e, keystroke, cx); });
        if (taken && *taken) {
          window.stop_propagation();
          return;
        }
        std::uint64_t before = 0;
        auto handled = weak_input.update(app, [&](InputState& s, InputState::Cx& icx) {
          before = s.version();
          return s.handle_key(keystroke, window, icx);
        });
        if (!handled || !*handled) return;
        window.stop_propagation();
        (void)weak_editor.update(app, [&](EditorState& e, EditorState::Cx& cx) {
          if (e.version(cx) != before) {
            e.user_edited({}, cx);
          } else if (e.completion_menu() || e.hover()) {
            e.dismiss(cx);
          }
        });
      })
      .on_mouse_down(
          toolkit::MouseButton::Left,
          [weak, weak_editor](const toolkit::MouseEvent& event, Window& window, App& app) {
            std::optional<std::size_t> at;
            (void)weak.update(app, [&](EditorView& v, toolkit::Context<EditorView>& cx) {
              v.focus(window, cx);
              at = v.offset_at(event.position);
            });
            if (!at) return;
            (void)weak_editor.update(app, [&](EditorState& e, EditorState::Cx& cx) {
              e.input().update(cx, [&](InputState& s, InputState::Cx& icx) {
                s.mouse_down(*at, event.click_count, event.modifiers.shift, icx);
              });
              e.dismiss(cx);
              // Ctrl+click goes to the definition of what was clicked.
              if (event.modifiers.control) e.go_to_definition(cx);
            });
          })
      .on_mouse_move(pointer_move)
      .on_mouse_up(toolkit::MouseButton::Left, pointer_up)
      .on_scroll_wheel([weak, line_height, char_width](const toolkit::ScrollEvent& event,
                                                       Window& window, App& app) {
        (void)weak.update(app, [&](EditorView& v, toolkit::Context<EditorView>& cx) {
          const bool by_lines = event.delta.unit == toolkit::ScrollDelta::Unit::Lines;
          auto down =
              std::lround(by_lines ? event.delta.value.y : event.delta.value.y / line_height);
          auto right =
              std::lround(by_lines ? event.delta.value.x : event.delta.value.x / char_width);
          if (down == 0 && right == 0) return;
          auto top = static_cast<long>(v.top_row_) + down;
          auto left = static_cast<long>(v.left_column_) + right;
          v.top_row_ = static_cast<std::size_t>(std::max(0L, top));
          v.left_column_ = static_cast<std::size_t>(std::max(0L, left));
          window.stop_propagation();
          cx.notify();
        });
      });
  on_edit_actions(root, weak_input);
  root.child(lines);
  if (auto bar = scrollbar(line_count, colors, cx)) root.child(std::move(*bar));
  // While the button is held after a press in the text or on the thumb, a layer over the
  // whole window takes the pointer's moves and the release.
  if ((input.dragging() || thumb_drag_) && window.pointer().pressed) {
    toolkit::Size room = window.bounds().size;
    root.child(toolkit::anchored().position({0, 0}).child(
        div()
            .w(px(room.width))
            .h(px(room.height))
            .on_mouse_move(pointer_move)
            .on_mouse_up(toolkit::MouseButton::Left, pointer_up)));
  }

  // The completion menu, under the caret's line.
  if (focused && caret_point) {
    toolkit::Point below{text_origin_.x - text_left + caret_point->x,
                         text_origin_.y + caret_point->y};
    if (const auto& menu = editor.completion_menu()) {
      toolkit::Div& list = div();
      list.id(menu_id())
          .flex()
          .flex_col()
          .min_w(px(180))
          .max_w(px(480))
          .padding(px(4))
          .rounded(px(look.radius))
          .border(1)
          .border_color(colors.border)
          .bg(colors.popover_background)
          .text_color(colors.popover_text);
      const std::size_t first = menu->selected >= MENU_ROWS ? menu->selected + 1 - MENU_ROWS : 0;
      for (std::size_t i = first; i < std::min(menu->items.size(), first + MENU_ROWS); ++i) {
        const CompletionItem& item = menu->items[i];
        toolkit::Div& entry = div();
        entry.id(menu_item_id(i))
            .flex()
            .gap(px(12))
            .padding_x(px(6))
            .rounded(px(look.radius - 2))
            .whitespace_nowrap()
            .child(item.label);
        if (!item.detail.empty()) {
          entry.child(div().text_color(colors.muted_text).truncate().child(item.detail));
        }
        if (i == menu->selected) entry.bg(colors.accent_background);
        list.child(entry);
      }
      root.child(toolkit::anchored().position(below).child(list));
    }
  }
  if (const auto& hover = editor.hover()) {
    // Under the line of what it tells of, where that line is in view.
    for (std::size_t i = 0; i < drawn_.size(); ++i) {
      const DrawnRow& row = drawn_[i];
      if (hover->first < row.start || hover->first > row.end) continue;
      toolkit::Point at{text_origin_.x + row.shaped->x_for_index(hover->first - row.start),
                        text_origin_.y + static_cast<float>(i + 1) * line_height};
      root.child(toolkit::anchored().position(at).child(div()
                                                            .id(hover_id())
                                                            .max_w(px(480))
                                                            .padding(px(8))
                                                            .rounded(px(look.radius))
                                                            .border(1)
                                                            .border_color(colors.border)
                                                            .bg(colors.popover_background)
                                                            .text_color(colors.popover_text)
                                                            .font_family(look.font_family)
                                                            .child(hover->second.text)));
      break;
    }
  }
  return root;
}

}  // namespace widgets
