// How DiffState draws: a list of rows, of which only those in view are built.
#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "kernel/bilingual.h"
#include "toolkit/app/app.h"
#include "toolkit/app/context.h"
#include "toolkit/elements.h"
#include "widgets/diff/diff_colors.h"
#include "widgets/diff/diff_state.h"
#include "widgets/syntax/highlight_cache.h"
#include "widgets/theme/theme.h"

namespace widgets {

using toolkit::AnyElement;
using toolkit::App;
using toolkit::div;
using toolkit::px;
using toolkit::Window;

namespace {

constexpr float ROW_HEIGHT = 20;
constexpr float DIGIT_WIDTH = 8;  // a digit of the mono face at the view's size, rounded up

// The language a file's lines are coloured in: the one it names, else its name's.
syntax::Language file_language(const DiffFile& file) {
  return file.language ? syntax::language_for_name(*file.language)
                       : syntax::language_for_path(file.name);
}

float number_width(std::size_t digits) {
  return static_cast<float>(std::max<std::size_t>(digits, 2)) * DIGIT_WIDTH + 12;
}

bool picked(const std::optional<LinePick>& pick, const DiffFile& file, DiffSide side,
            std::uint64_t line) {
  return pick && line != 0 && pick->side == side && pick->file == file.name &&
         line >= pick->first && line <= pick->last;
}

}  // namespace

// Builds the rows; a friend of DiffState for its row data and its pick handling.
class DiffRowView {
 public:
  DiffRowView(const DiffState& state, toolkit::WeakEntity<DiffState> self, DiffColors colors)
      : state_(state), self_(std::move(self)), colors_(colors) {}

  AnyElement row(std::size_t index, Window& window, App& app) const {
    const DiffRow& row = state_.rows_[index];
    const DiffFile& file = state_.files_[row.file];
    switch (row.kind) {
      case DiffRow::Kind::FileHeader:
        return file_header(index, file, window, app);
      case DiffRow::Kind::Note:
        return div()
            .id(DiffState::row_id(index))
            .h(px(ROW_HEIGHT))
            .padding_x(px(12))
            .flex()
            .items_center()
            .text_color(colors_.line_number)
            .italic()
            .whitespace_nowrap()
            .child(file.patch.notes[row.item]);
      case DiffRow::Kind::HunkHeader:
        return div()
            .id(DiffState::row_id(index))
            .h(px(ROW_HEIGHT))
            .padding_x(px(12))
            .flex()
            .items_center()
            .bg(colors_.hunk_background)
            .text_color(colors_.hunk_text)
            .whitespace_nowrap()
            .child(file.patch.hunks[row.hunk].header());
      case DiffRow::Kind::Line:
        return line(index, row, file);
      case DiffRow::Kind::Anchor: {
        const DiffAnchor& anchor = state_.anchors_[row.item];
        toolkit::Div& wrapper = div().id(anchor.id).w_full().font_family(theme(app).font_family);
        if (state_.anchor_row_) wrapper.child(state_.anchor_row_(anchor.id, window, app));
        return wrapper;
      }
    }
    return div();
  }

 private:
  AnyElement file_header(std::size_t index, const DiffFile& file, Window& window, App& app) const {
    toolkit::Div& header = div()
                               .id(DiffState::row_id(index))
                               .flex()
                               .items_center()
                               .gap(px(8))
                               .min_h(px(28))
                               .padding_x(px(12))
                               .bg(colors_.file_header_background)
                               .border_top(1)
                               .border_color(colors_.border)
                               .font_family(theme(app).font_family)
                               .child(div().font_weight(600).truncate().min_w(px(0)).child(
                                   file.name.empty() ? std::string("—") : file.name))
                               .child(div()
                                          .flex_none()
                                          .text_color(colors_.added_sign)
                                          .child(fmt::format("+{}", file.patch.added)))
                               .child(div()
                                          .flex_none()
                                          .text_color(colors_.removed_sign)
                                          .child(fmt::format("\u2212{}", file.patch.removed)))
                               .child(div().flex_1());
    if (state_.file_header_) header.child(state_.file_header_(file.name, window, app));
    return header;
  }

  AnyElement number(std::size_t index, DiffSide side, std::uint64_t line, float width,
                    bool is_picked) const {
    toolkit::Div& cell = div()
                             .id(side == DiffSide::Old ? DiffState::old_number_id(index)
                                                       : DiffState::new_number_id(index))
                             .w(px(width))
                             .flex_none()
                             .h_full()
                             .padding_right(px(6))
                             .flex()
                             .items_center()
                             .justify_end()
                             .text_color(colors_.line_number)
                             .cursor(toolkit::CursorStyle::PointingHand);
    if (is_picked) cell.bg(colors_.picked);
    if (line != 0) cell.child(std::to_string(line));
    auto self = self_;
    cell.on_mouse_down(toolkit::MouseButton::Left,
                       [self, index, side](const toolkit::MouseEvent&, Window&, App& app) {
                         (void)self.update(app, [&](DiffState& s, toolkit::Context<DiffState>& cx) {
                           s.start_pick(index, side);
                           cx.notify();
                         });
                       });
    // Moving over a number, or letting go on one, takes the pick to its line; the view
    // ends the pick when the button comes up over it. A move with the button up ends a
    // pick whose button came up elsewhere.
    cell.on_mouse_move([self, index](const toolkit::MouseEvent&, Window& window, App& app) {
      std::optional<LinePick> ended;
      LinePickHandler handler;
      (void)self.update(app, [&](DiffState& s, toolkit::Context<DiffState>& cx) {
        if (!s.drag_) return;
        if (!window.pointer().pressed) {
          ended = s.finish_pick();
          handler = s.on_line_pick_;
          return;
        }
        auto before = s.selection_;
        s.extend_pick(index);
        if (s.selection_ != before) cx.notify();
      });
      if (ended && handler) handler(*ended, window, app);
    });
    cell.on_mouse_up(toolkit::MouseButton::Left,
                     [self, index](const toolkit::MouseEvent&, Window&, App& app) {
                       (void)self.update(app, [&](DiffState& s, toolkit::Context<DiffState>& cx) {
                         s.extend_pick(index);
                         cx.notify();
                       });
                     });
    return cell;
  }

  AnyElement line(std::size_t index, const DiffRow& row, const DiffFile& file) const {
    const PatchLine& line = file.patch.hunks[row.hunk].lines[row.item];
    float width = number_width(state_.number_digits_);
    const char* sign = " ";
    toolkit::Div& cells =
        div().id(DiffState::row_id(index)).h(px(ROW_HEIGHT)).flex().items_center();
    if (line.kind == LineKind::Added) {
      cells.bg(colors_.added_background);
      sign = "+";
    } else if (line.kind == LineKind::Removed) {
      cells.bg(colors_.removed_background);
      sign = "\u2212";
    }
    const auto& pick = state_.selection_;
    cells.child(number(index, DiffSide::Old, row.old_line, width,
                       picked(pick, file, DiffSide::Old, row.old_line)));
    cells.child(number(index, DiffSide::New, row.new_line, width,
                       picked(pick, file, DiffSide::New, row.new_line)));
    cells.child(div()
                    .w(px(16))
                    .flex_none()
                    .text_center()
                    .text_color(line.kind == LineKind::Added     ? colors_.added_sign
                                : line.kind == LineKind::Removed ? colors_.removed_sign
                                                                 : colors_.line_number)
                    .child(sign));
    DiffSide side = line.kind == LineKind::Removed ? DiffSide::Old : DiffSide::New;
    std::vector<toolkit::TextRun> runs;
    if (state_.highlighter_) {
      for (const HighlightRun& run : state_.highlighter_(file, side, line.text)) {
        std::size_t end = std::min(run.end, line.text.size());
        if (run.start < end) runs.push_back({.start = run.start, .end = end, .color = run.color});
      }
    } else if (syntax::Language language = file_language(file);
               language != syntax::Language::Text && !line.text.empty()) {
      for (const syntax::HighlightSpan& span : *syntax::cached_highlights(language, line.text)) {
        runs.push_back({.start = span.start,
                        .end = span.end,
                        .color = syntax::highlight_color(span.kind, colors_.dark)});
      }
    }
    toolkit::Div& text = div().flex_1().min_w(px(0)).whitespace_nowrap().overflow_x_hidden();
    if (runs.empty()) {
      text.child(line.text);
    } else {
      text.child(toolkit::styled_text(line.text, runs));
    }
    cells.child(text);
    return cells;
  }

  const DiffState& state_;
  toolkit::WeakEntity<DiffState> self_;
  DiffColors colors_;
};

AnyElement DiffState::render(Window&, toolkit::Context<DiffState>& cx) {
  const Theme& look = theme(cx);
  DiffColors colors = diff_colors(look);
  auto self = cx.weak_entity();
  toolkit::List& rows =
      toolkit::list(list_, [self, colors](std::size_t index, Window& window, App& app) {
        auto entity = self.upgrade();
        if (!entity) return AnyElement(div());
        const DiffState& state = entity->read(app);
        if (index >= state.rows_.size()) return AnyElement(div());
        return DiffRowView(state, self, colors).row(index, window, app);
      });
  rows.id("diff-rows").flex_1();
  return div()
      .id(id_)
      .size_full()
      .flex()
      .flex_col()
      .bg(colors.background)
      .text_color(colors.text)
      .font_family(look.mono_font_family)
      .text_size(px(12.5f))
      .on_mouse_up(toolkit::MouseButton::Left,
                   [self](const toolkit::MouseEvent&, Window& window, App& app) {
                     std::optional<LinePick> pick;
                     LinePickHandler handler;
                     (void)self.update(app, [&](DiffState& s, toolkit::Context<DiffState>& cx) {
                       pick = s.finish_pick();
                       handler = s.on_line_pick_;
                       if (pick) cx.notify();
                     });
                     if (pick && handler) handler(*pick, window, app);
                   })
      .child(rows);
}

}  // namespace widgets
