#include "widgets/text/text_input.h"

#include <algorithm>
#include <cmath>

#include "toolkit/app/app.h"
#include "toolkit/elements.h"
#include "widgets/text/input_actions.h"
#include "widgets/text/input_wiring.h"
#include "widgets/theme/theme.h"

namespace widgets {
namespace {

using toolkit::App;
using toolkit::px;
using toolkit::Window;

constexpr float CARET_WIDTH = 1.5f;

// The visual line holding display offset `offset` (the last one starting at or before it).
std::size_t line_of(const toolkit::TextLayout& layout, std::size_t offset) {
  std::size_t index = 0;
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    if (layout.lines[i].start <= offset) index = i;
  }
  return index;
}

// What an input draws this frame: its rows of text, laid out, and the drawn text.
struct TextRows {
  std::shared_ptr<const toolkit::TextLayout> layout;
  // The drawn text that the rows' offsets point into.
  std::string_view text;
  std::string owned;  // the bullets of a masked input
  std::size_t rows = 1;
  float scroll_x = 0;
};

// A single line (or a masked text) laid out whole, scrolled sideways to keep the caret
// in view.
TextRows one_paragraph(const toolkit::Entity<InputState>& state, const toolkit::TextStyle& style,
                       App& app) {
  const InputState& s = state.read(app);
  TextRows out;
  if (s.options().masked) {
    out.owned = s.display_text();
    out.text = out.owned;
  } else {
    out.text = s.text();
  }
  toolkit::TextWrap wrap;
  if (!s.is_single_line()) wrap.width = s.content_width();
  out.layout =
      std::make_shared<const toolkit::TextLayout>(app.text_system().layout(out.text, style, wrap));
  const auto& lines = out.layout->lines;
  out.rows = std::clamp(std::max<std::size_t>(lines.size(), 1), s.options().min_rows,
                        s.options().max_rows);
  // Until the first layout gives the width there is nothing to scroll by.
  if (!s.is_single_line() || lines.empty() || !s.content_width()) return out;

  const std::size_t caret = s.display_offset(s.cursor());
  float caret_x = lines.front().shaped.x_for_index(std::min(caret, lines.front().end));
  float width = *s.content_width();
  float scroll = s.scroll();
  if (caret_x - scroll > width - CARET_WIDTH) scroll = caret_x - width + CARET_WIDTH;
  if (caret_x < scroll) scroll = caret_x;
  scroll =
      std::clamp(scroll, 0.0f, std::max(0.0f, lines.front().shaped.width + CARET_WIDTH - width));
  if (scroll != s.scroll()) {
    (void)state.update(app, [&](InputState& st, InputState::Cx&) { st.set_scroll(scroll); });
  }
  out.scroll_x = scroll;
  return out;
}

// A text area's lines from its top line on, only as many as fill its rows: a long text
// costs a frame no more than a short one. The top line follows the caret when it moved.
TextRows visible_lines(const toolkit::Entity<InputState>& state, const toolkit::TextStyle& style,
                       App& app) {
  const InputState& s = state.read(app);
  const std::size_t max_rows = s.options().max_rows;
  TextRows out;
  out.text = s.text();
  toolkit::TextWrap wrap;
  wrap.width = s.content_width();
  // The rows of one line, at the offsets of the whole text.
  auto lay_out = [&](std::size_t row) {
    auto [start, end] = s.line_range(row);
    toolkit::TextLayout one =
        app.text_system().layout(out.text.substr(start, end - start), style, wrap);
    if (one.lines.empty()) one.lines.push_back(toolkit::TextLine{});
    for (auto& line : one.lines) {
      line.start += start;
      line.end += start;
    }
    return std::move(one.lines);
  };

  std::size_t top = s.top_line();
  const bool reveal =
      state.update(app, [](InputState& st, InputState::Cx&) { return st.take_caret_moved(); });
  if (reveal) {
    const std::size_t caret_row = s.cursor_position().row;
    top = std::min(top, caret_row);
    std::size_t used = 0;
    for (std::size_t row = caret_row;; --row) {
      used += lay_out(row).size();
      if (used > max_rows) {
        top = std::min(row + 1, caret_row);
        break;
      }
      if (row == top) break;
    }
  }
  std::vector<toolkit::TextLine> lines;
  for (std::size_t row = top; row < s.line_count() && lines.size() < max_rows; ++row) {
    auto more = lay_out(row);
    lines.insert(lines.end(), std::make_move_iterator(more.begin()),
                 std::make_move_iterator(more.end()));
  }
  // Deleted lines leave room: earlier lines come back into it.
  while (top > 0) {
    auto before = lay_out(top - 1);
    if (lines.size() + before.size() > max_rows) break;
    lines.insert(lines.begin(), std::make_move_iterator(before.begin()),
                 std::make_move_iterator(before.end()));
    --top;
  }
  if (top != s.top_line()) {
    (void)state.update(app, [&](InputState& st, InputState::Cx&) { st.set_top_line(top); });
  }
  out.rows = std::clamp(std::max<std::size_t>(lines.size(), 1), s.options().min_rows, max_rows);
  auto layout = std::make_shared<toolkit::TextLayout>();
  layout->lines = std::move(lines);
  out.layout = std::move(layout);
  return out;
}

}  // namespace

toolkit::Div& text_input(const toolkit::Entity<InputState>& state, Window& window, App& app,
                         const InputLook& drawn) {
  input::install_input_actions(app);
  // The window draws again whenever the state notifies.
  window.record_rendered_view(state.id());
  listen_to_focus(state, state.read(app).focus_handle(), window, app);
  const Theme& look = theme(app);
  const InputState& s = state.read(app);
  const InputOptions& options = s.options();
  const toolkit::FocusHandle& focus = s.focus_handle();
  const bool focused = focus.is_focused(window);

  toolkit::TextStyle style;
  style.font.family = drawn.mono.value_or(options.mono) ? look.mono_font_family : look.font_family;
  style.font_size = drawn.text_size.value_or(options.text_size.value_or(look.font_size));
  toolkit::TextSystem& text_system = app.text_system();
  const float line_height = text_system.line_height(style);

  // The rows to draw, with byte offsets of the drawn text, and how far they are moved.
  TextRows view = s.is_single_line() || options.masked ? one_paragraph(state, style, app)
                                                       : visible_lines(state, style, app);
  const std::shared_ptr<const toolkit::TextLayout>& layout = view.layout;
  const std::size_t rows = view.rows;
  const float height = static_cast<float>(rows) * line_height;
  const float scroll_x = view.scroll_x;
  const toolkit::TextRange selection = s.selection();
  const std::size_t caret = s.display_offset(s.cursor());
  const bool caret_shown = !layout->lines.empty() && caret >= layout->lines.front().start &&
                           caret <= layout->lines.back().end;
  std::size_t caret_line = 0;
  float caret_x = 0;
  if (caret_shown) {
    caret_line = line_of(*layout, caret);
    const auto& line = layout->lines[caret_line];
    caret_x = line.shaped.x_for_index(std::min(caret, line.end) - line.start);
  }

  if (focused) window.handle_input(focus, input_handler(state.downgrade()));

  auto weak = state.downgrade();
  toolkit::MouseHandler drag = [weak](const toolkit::MouseEvent& event, Window& window, App& app) {
    (void)weak.update(app, [&](InputState& st, InputState::Cx& cx) {
      if (!st.dragging() || !st.focus_handle().is_focused(window)) return;
      if (auto at = st.offset_at(event.position)) st.mouse_drag(*at, cx);
    });
  };
  toolkit::MouseHandler end_drag = [weak](const toolkit::MouseEvent&, Window&, App& app) {
    (void)weak.update(app, [](InputState& st, InputState::Cx& cx) {
      st.end_drag();
      cx.notify();
    });
  };
  // The rows sit in `lines`, centred in the input when a caller makes it taller.
  toolkit::Div& lines = toolkit::div();
  lines.relative()
      .w_full()
      .h(px(height))
      .flex_shrink_0()
      .on_layout(
          [weak, layout, line_height, scroll_x](toolkit::Bounds bounds, Window& window, App& app) {
            (void)weak.update(app, [&](InputState& st, InputState::Cx&) {
              bool resized = st.content_width() != bounds.size.width;
              st.set_content_width(bounds.size.width);
              st.set_last_layout(
                  InputLayout{layout, {bounds.origin.x - scroll_x, bounds.origin.y}, line_height});
              // Lines wrap, and a long line scrolls, by the width known only once laid out.
              if (resized) window.on_next_frame([](Window& w, App&) { w.refresh(); });
            });
          });
  toolkit::Div& root = toolkit::div();
  root.id(toolkit::ElementId("text-input", state.id()))
      .flex()
      .flex_col()
      .justify_center()
      .overflow_hidden()
      .w_full()
      .h(px(height))
      .text_size(px(style.font_size))
      .font_family(style.font.family)
      .text_color(look.colors.text)
      .cursor(toolkit::CursorStyle::Ibeam)
      .track_focus(focus)
      .key_context(input::KEY_CONTEXT)
      .on_key_down([weak](const toolkit::Keystroke& keystroke, Window& window, App& app) {
        auto handled = weak.update(app, [&](InputState& st, InputState::Cx& cx) {
          return st.handle_key(keystroke, window, cx);
        });
        if (handled && *handled) window.stop_propagation();
      })
      .on_mouse_down(toolkit::MouseButton::Left,
                     [weak](const toolkit::MouseEvent& event, Window& window, App& app) {
                       (void)weak.update(app, [&](InputState& st, InputState::Cx& cx) {
                         st.focus(window, cx);
                         if (auto at = st.offset_at(event.position)) {
                           st.mouse_down(*at, event.click_count, event.modifiers.shift, cx);
                         }
                       });
                     })
      .on_mouse_move(drag)
      .on_mouse_up(toolkit::MouseButton::Left, end_drag)
      .on_scroll_wheel(
          [weak, line_height](const toolkit::ScrollEvent& event, Window& window, App& app) {
            (void)weak.update(app, [&](InputState& st, InputState::Cx& cx) {
              if (st.is_single_line()) return;
              float lines = event.delta.unit == toolkit::ScrollDelta::Unit::Lines
                                ? event.delta.value.y
                                : event.delta.value.y / line_height;
              auto step = static_cast<long>(std::lround(lines));
              if (step == 0) return;
              auto top = static_cast<long>(st.top_line()) + step;
              st.set_top_line(static_cast<std::size_t>(std::max(0L, top)));
              window.stop_propagation();
              cx.notify();
            });
          });
  on_edit_actions(root, weak);

  // Placeholder, or the visible lines with the selection and the composition.
  if (s.text().empty() && !s.marked_range()) {
    lines.child(toolkit::div()
                    .absolute()
                    .top(px(0))
                    .left(px(0))
                    .whitespace_nowrap()
                    .text_color(look.colors.muted_text)
                    .child(options.placeholder));
  } else {
    const std::size_t last = std::min(layout->lines.size(), rows + 1);
    const std::size_t sel_start = s.display_offset(selection.start);
    const std::size_t sel_end = s.display_offset(selection.end);
    std::optional<toolkit::TextRange> marked;
    if (auto m = s.marked_range()) {
      marked = toolkit::TextRange{s.display_offset(m->start), s.display_offset(m->end)};
    }
    const std::string_view display = view.text;
    for (std::size_t i = 0; i < last; ++i) {
      const toolkit::TextLine& line = layout->lines[i];
      std::string_view content =
          std::string_view(display).substr(line.start, line.end - line.start);
      toolkit::TextElement& text = toolkit::text(content);
      auto clip = [&](std::size_t a,
                      std::size_t b) -> std::optional<std::pair<std::size_t, std::size_t>> {
        std::size_t from = std::max(a, line.start);
        std::size_t to = std::min(b, line.end);
        if (from >= to) return std::nullopt;
        return std::pair{from - line.start, to - line.start};
      };
      if (auto r = clip(sel_start, sel_end)) {
        text.run(toolkit::TextRun{
            .start = r->first, .end = r->second, .background = look.colors.text_selection});
      }
      if (marked) {
        if (auto r = clip(marked->start, marked->end)) {
          text.run(toolkit::TextRun{.start = r->first, .end = r->second, .underline = true});
        }
      }
      lines.child(toolkit::div()
                      .absolute()
                      .top(px(static_cast<float>(i) * line_height))
                      .left(px(-scroll_x))
                      .whitespace_nowrap()
                      .child(text));
    }
  }

  // The caret, while focused and blinking on, and nothing is selected.
  bool caret_on = focused && selection.empty() && caret_shown;
  if (caret_on) {
    caret_on = state.update(app, [&](InputState& st, InputState::Cx&) {
      return st.blink().visible(window, focus, app);
    });
  }
  if (caret_on) {
    lines.child(toolkit::div()
                    .id(toolkit::ElementId("text-input-caret", state.id()))
                    .absolute()
                    .top(px(static_cast<float>(caret_line) * line_height))
                    .left(px(caret_x - scroll_x))
                    .w(px(CARET_WIDTH))
                    .h(px(line_height))
                    .bg(look.colors.text_caret));
  }
  root.child(lines);
  // While the button is held, the selection follows the pointer outside the input too:
  // a layer over the whole window takes its moves and the release.
  if (s.dragging()) {
    if (window.pointer().pressed) {
      toolkit::Size room = window.bounds().size;
      root.child(toolkit::anchored().position({0, 0}).child(
          toolkit::div()
              .w(px(room.width))
              .h(px(room.height))
              .on_mouse_move(drag)
              .on_mouse_up(toolkit::MouseButton::Left, end_drag)));
    } else {
      (void)state.update(app, [](InputState& st, InputState::Cx&) { st.end_drag(); });
    }
  }
  return root;
}

}  // namespace widgets
