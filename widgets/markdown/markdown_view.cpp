#include "widgets/markdown/markdown_view.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "toolkit/app/app.h"
#include "toolkit/elements.h"
#include "toolkit/input/action.h"
#include "toolkit/input/keymap.h"
#include "toolkit/window/window.h"
#include "widgets/markdown/markdown_document.h"
#include "widgets/markdown/markdown_selection.h"
#include "widgets/markdown/text_hits.h"
#include "widgets/syntax/highlight_cache.h"
#include "widgets/theme/theme.h"

namespace widgets {
namespace {

using toolkit::AnyElement;
using toolkit::App;
using toolkit::Div;
using toolkit::div;
using toolkit::px;
using toolkit::TextRun;
using toolkit::Window;

// What the view's handlers share with its frames.
struct ViewShared {
  MarkdownSelection selection;
  // Per top block, kept while the block is.
  std::unordered_map<const MarkdownBlock*, std::shared_ptr<DrawnBlock>> blocks;
  std::optional<toolkit::Bounds> bounds;  // the view's, in the last frame
  toolkit::FocusHandle focus = Window::focus_handle();
};

// What the view keeps under its id between frames.
struct MarkdownViewState {
  MarkdownDocument document;
  std::shared_ptr<ViewShared> shared = std::make_shared<ViewShared>();
};

// A rough height for a block never laid out at this width, to place the blocks after it
// until it is drawn.
float estimated_height(const MarkdownBlock& b, float width, float text_size) {
  float line = text_size * 1.5f;
  auto lines_of = [&](std::size_t bytes) {
    float per_line = std::max(1.0f, width / (text_size * 0.55f));
    return std::max(1.0f, std::ceil(static_cast<float>(bytes) / per_line));
  };
  switch (b.kind) {
    case BlockKind::CodeBlock:
      return line * static_cast<float>(std::count(b.code.begin(), b.code.end(), '\n') + 1) + 18;
    case BlockKind::Table:
      return (line + 12) * static_cast<float>(b.table.rows.size() + 1) + 28;
    case BlockKind::Rule:
      return 1;
    case BlockKind::Heading:
      return line * 1.4f * lines_of(b.inline_text.text.size());
    default: {
      float height = b.inline_text.text.empty() ? 0 : line * lines_of(b.inline_text.text.size());
      for (const MarkdownBlock& child : b.children)
        height += estimated_height(child, width, text_size) + 4;
      return height;
    }
  }
}

Div& styled_box(Div& box, const MarkdownBlockStyle& s) {
  if (s.text_color) box.text_color(*s.text_color);
  if (s.background) box.bg(*s.background);
  if (s.border_width > 0) {
    box.border(s.border_width);
    if (s.border_color) box.border_color(*s.border_color);
  }
  if (s.corner_radius > 0) box.rounded(px(s.corner_radius));
  if (s.padding_x > 0) box.padding_x(px(s.padding_x));
  if (s.padding_y > 0) box.padding_y(px(s.padding_y));
  if (s.font_weight) box.font_weight(*s.font_weight);
  return box;
}

class BlockRenderer {
 public:
  BlockRenderer(Window& window, App& app, MarkdownSelection& selection, const MarkdownStyle& style,
                const MarkdownCodeStyle& code, const TableActionsRenderer& table_actions,
                const LinkClickHandler& on_link, const CodeHighlighter& highlighter)
      : window_(window),
        app_(app),
        selection_(selection),
        style_(style),
        code_(code),
        table_actions_(table_actions),
        on_link_(on_link),
        highlighter_(highlighter) {}

  AnyElement top_block(const std::shared_ptr<const MarkdownBlock>& block, std::size_t index) {
    owner_ = block;
    block_index_ = index;
    // Ids inside a block count from zero under the block's own id, so they stay the same
    // whichever blocks around it are drawn.
    tables_ = code_blocks_ = linked_texts_ = 0;
    return this->block(*block, 0);
  }

 private:
  AnyElement block(const MarkdownBlock& b, int list_depth) {
    switch (b.kind) {
      case BlockKind::Paragraph:
        return inline_text(b.inline_text);
      case BlockKind::Heading: {
        int level = std::clamp(b.heading_level, 1, 6);
        Div& box = div().text_size(px(style_.text_size * style_.heading_scale[level - 1]));
        return styled_box(box, style_.heading).child(inline_text(b.inline_text));
      }
      case BlockKind::CodeBlock:
        return code_block(b);
      case BlockKind::Quote: {
        Div& box = div().flex().flex_col().gap(px(style_.block_gap)).min_w(px(0));
        MarkdownBlockStyle quote = style_.quote;
        box.border_left(quote.border_width);
        if (quote.border_color) box.border_color(*quote.border_color);
        quote.border_width = 0;
        styled_box(box, quote);
        for (const MarkdownBlock& child : b.children) box.child(block(child, list_depth));
        return box;
      }
      case BlockKind::List:
        return list(b, list_depth);
      case BlockKind::ListItem:  // only inside lists
        return AnyElement();
      case BlockKind::Rule:
        return div().h(px(1)).w_full().bg(style_.rule_color);
      case BlockKind::Table:
        return table(b.table, b.table_cells);
    }
    return AnyElement();
  }

  AnyElement list(const MarkdownBlock& b, int depth) {
    static constexpr std::string_view BULLETS[] = {"\xE2\x80\xA2", "\xE2\x97\xA6", "\xE2\x96\xAA"};
    Div& box = div().flex().flex_col().gap(px(4)).min_w(px(0));
    unsigned number = b.first_number;
    for (const MarkdownBlock& item : b.children) {
      Div& marker = div().flex_none().w(px(style_.list_indent));
      if (item.task != TaskMark::None) {
        Div& check = div().size(px(13)).border(1).rounded(px(3)).margin_top(px(3));
        if (item.task == TaskMark::Done) {
          check.bg(style_.task_done_color).border_color(style_.task_done_color);
        } else {
          check.border_color(style_.task_border_color);
        }
        marker.child(check);
      } else if (b.ordered) {
        marker.child(std::to_string(number) + ".");
      } else {
        marker.child(BULLETS[static_cast<std::size_t>(depth) % 3]);
      }
      ++number;
      Div& content = div().flex().flex_col().gap(px(4)).flex_1().min_w(px(0));
      for (const MarkdownBlock& child : item.children) content.child(block(child, depth + 1));
      box.child(div().flex().flex_row().min_w(px(0)).child(marker).child(content));
    }
    return box;
  }

  AnyElement code_block(const MarkdownBlock& b) {
    Div& box = div()
                   .id({"code", code_blocks_++})
                   .flex()
                   .flex_col()
                   .min_w(px(0))
                   .overflow_x_hidden()
                   .font_family(code_.font_family);
    MarkdownBlockStyle look = style_.code_block;
    if (!look.background) look.background = code_.background;
    if (look.border_width == 0 && code_.border_width > 0) {
      look.border_width = code_.border_width;
      look.border_color = code_.border_color;
    }
    styled_box(box, look);
    std::string_view code = b.code;
    // Without a highlighter of the owner's, the fence's language colours the block, parsed
    // whole so that a comment or a string over several lines keeps its colour.
    std::shared_ptr<const std::vector<syntax::HighlightSpan>> block_spans;
    bool dark = theme(app_).is_dark();
    if (!highlighter_) {
      syntax::Language language = syntax::language_for_name(b.code_language);
      if (language != syntax::Language::Text)
        block_spans = syntax::cached_highlights(language, code);
    }
    std::uint32_t line_start = 0;
    std::vector<TextRun> runs;
    while (true) {
      std::size_t end = code.find('\n');
      std::string_view line = code.substr(0, end);
      runs.clear();
      if (highlighter_ && !line.empty()) {
        for (const CodeColorRun& run : highlighter_(b.code_language, line)) {
          std::size_t start = std::min(run.start, line.size());
          std::size_t stop = std::min(run.end, line.size());
          if (start < stop)
            runs.push_back(TextRun{.start = start, .end = stop, .color = run.color});
        }
      } else if (block_spans) {
        auto line_end = line_start + static_cast<std::uint32_t>(line.size());
        for (const syntax::HighlightSpan& span :
             syntax::spans_between(*block_spans, line_start, line_end)) {
          runs.push_back(TextRun{.start = span.start,
                                 .end = span.end,
                                 .color = syntax::highlight_color(span.kind, dark)});
        }
      }
      line_start += static_cast<std::uint32_t>(line.size()) + 1;
      // An empty line keeps its height.
      box.child(div().whitespace_nowrap().child(
          selectable(line.empty() ? std::string_view(" ") : line, runs, '\n')));
      if (end == std::string_view::npos) break;
      code.remove_prefix(end + 1);
    }
    return box;
  }

  // A cell with its emphasis, code and links (`cells` holds the header row first).
  AnyElement cell_text(const std::vector<std::vector<InlineText>>& cells, std::size_t row,
                       std::size_t column, char joiner, float align) {
    static const InlineText EMPTY;
    const InlineText& text =
        row < cells.size() && column < cells[row].size() ? cells[row][column] : EMPTY;
    return inline_text(text, joiner, align);
  }

  AnyElement table(const MarkdownTable& t, const std::vector<std::vector<InlineText>>& cells) {
    Div& box = div().id({"table", tables_++}).flex().flex_col().gap(px(4)).min_w(px(0));
    if (table_actions_) box.child(table_actions_(t, window_, app_));
    Div& grid = div().flex().flex_col().min_w(px(0)).overflow_hidden();
    styled_box(grid, style_.table);
    auto cell_align = [&](Div& cell, std::size_t column) -> Div& {
      ColumnAlign align = column < t.aligns.size() ? t.aligns[column] : ColumnAlign::Default;
      if (align == ColumnAlign::Center) cell.text_center();
      if (align == ColumnAlign::Right) cell.text_right();
      return cell;
    };
    auto line_align = [&](std::size_t column) {
      ColumnAlign align = column < t.aligns.size() ? t.aligns[column] : ColumnAlign::Default;
      return align == ColumnAlign::Center ? 0.5f : align == ColumnAlign::Right ? 1.0f : 0.0f;
    };
    Div& header = div().flex().flex_row();
    for (std::size_t c = 0; c < t.header.size(); ++c) {
      Div& cell = div().flex_1().min_w(px(0)).flex().flex_col();
      header.child(
          cell_align(styled_box(cell, style_.table_header), c)
              .child(cell_text(cells, 0, c, c + 1 < t.header.size() ? '\t' : '\n', line_align(c))));
    }
    grid.child(header);
    MarkdownBlockStyle look = style_.table_cell;
    float rule = look.border_width;
    look.border_width = 0;
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
      const auto& row = t.rows[r];
      Div& line = div().flex().flex_row();
      if (rule > 0) {
        line.border_top(rule);
        if (look.border_color) line.border_color(*look.border_color);
      }
      for (std::size_t c = 0; c < row.size(); ++c) {
        Div& cell = div().flex_1().min_w(px(0)).flex().flex_col();
        line.child(cell_align(styled_box(cell, look), c)
                       .child(cell_text(cells, r + 1, c, c + 1 < row.size() ? '\t' : '\n',
                                        line_align(c))));
      }
      grid.child(line);
    }
    return box.child(grid);
  }

  AnyElement inline_text(const InlineText& t, char joiner = '\n', float align = 0) {
    std::vector<TextRun> runs;
    runs.reserve(t.spans.size());
    for (const InlineSpan& span : t.spans) {
      TextRun run{.start = span.start, .end = span.end};
      if (span.flags & INLINE_STRONG) run.font_weight = 700;
      if (span.flags & INLINE_EMPHASIS) run.italic = true;
      if (span.flags & INLINE_STRIKE) run.strikethrough = true;
      if (span.flags & INLINE_UNDERLINE) run.underline = true;
      if (span.flags & INLINE_LINK) {
        run.color = style_.link_color;
        run.underline = true;
      }
      if (span.flags & INLINE_CODE) {
        run.font_family = code_.font_family;
        run.background = code_.background;
      }
      runs.push_back(std::move(run));
    }
    std::shared_ptr<TextHits> hits;
    toolkit::Element& text = selectable(t.text, std::move(runs), joiner, &hits, align);
    if (t.links.empty() || !on_link_) return div().flex().flex_col().min_w(px(0)).child(text);
    // Links are found under the pointer in the lines this frame lays out.
    Div& box = div().id({"links", linked_texts_++}).flex().flex_col().min_w(px(0)).child(text);
    {
      box.on_click([hits, owner = owner_, spans = &t, handler = on_link_](
                       const toolkit::ClickEvent& event, Window& window, App& app) {
        std::optional<std::size_t> at = hits->index_at(event.up.position);
        if (!at) return;
        for (const InlineSpan& span : spans->spans) {
          if (span.link >= 0 && span.start <= *at && *at < span.end &&
              static_cast<std::size_t>(span.link) < spans->links.size()) {
            handler(spans->links[static_cast<std::size_t>(span.link)], window, app);
            return;
          }
        }
      });
    }
    return box;
  }

  // A text the pointer can select: its selected bytes are highlighted, and it leaves
  // where it was laid out for the pointer's next events.
  toolkit::Element& selectable(std::string_view text, std::vector<TextRun> runs, char joiner,
                               std::shared_ptr<TextHits>* hits_out = nullptr, float align = 0) {
    auto [hits, selected] = selection_.add_text(block_index_, std::string(text), joiner);
    hits->align = align;
    if (selected) {
      runs.push_back(TextRun{
          .start = selected->first, .end = selected->second, .background = style_.selection_color});
    }
    if (hits_out) *hits_out = hits;
    return toolkit::frame_arena().make<HitText>(toolkit::styled_text(text, runs), hits);
  }

  Window& window_;
  App& app_;
  MarkdownSelection& selection_;
  std::size_t block_index_ = 0;
  const MarkdownStyle& style_;
  const MarkdownCodeStyle& code_;
  const TableActionsRenderer& table_actions_;
  const LinkClickHandler& on_link_;
  const CodeHighlighter& highlighter_;
  std::shared_ptr<const MarkdownBlock> owner_;  // keeps the block alive for click handlers
  std::uint64_t tables_ = 0;
  std::uint64_t code_blocks_ = 0;
  std::uint64_t linked_texts_ = 0;
};

}  // namespace

toolkit::ActionRegistrar<CopyMarkdownSelection> register_copy_markdown_selection;

void bind_markdown_view_keys(App& app) {
  app.bind_keys({toolkit::KeyBinding::of("ctrl-c", CopyMarkdownSelection{}, "MarkdownView")});
}

MarkdownView::MarkdownView(toolkit::ElementId id, std::string_view text)
    : id_(std::move(id)), text_(text) {}

MarkdownView& MarkdownView::style(MarkdownStyle style) {
  style_ = std::move(style);
  return *this;
}
MarkdownView& MarkdownView::code_style(MarkdownCodeStyle style) {
  code_style_ = std::move(style);
  return *this;
}
MarkdownView& MarkdownView::table_actions(TableActionsRenderer renderer) {
  table_actions_ = std::move(renderer);
  return *this;
}
MarkdownView& MarkdownView::on_link(LinkClickHandler handler) {
  on_link_ = std::move(handler);
  return *this;
}
MarkdownView& MarkdownView::code_highlighter(CodeHighlighter highlighter) {
  highlighter_ = std::move(highlighter);
  return *this;
}

AnyElement MarkdownView::render(Window& window, App& app) {
  auto& state = window.use_state<MarkdownViewState>(id_, [] { return MarkdownViewState{}; });
  state.document.set_text(text_);
  ViewShared& shared = *state.shared;
  const Theme& theme = widgets::theme(app);
  MarkdownStyle style = style_ ? *style_ : MarkdownStyle::defaults(theme);
  MarkdownCodeStyle code = code_style_ ? *code_style_ : MarkdownCodeStyle::defaults(theme);
  BlockRenderer renderer(window, app, shared.selection, style, code, table_actions_, on_link_,
                         highlighter_);

  // Blocks far from the window are stand-ins of their last height: a long answer lays
  // out only what can be seen, and a streamed one only its growing end.
  float width = shared.bounds ? shared.bounds->size.width : window.size().width;
  float y = shared.bounds ? shared.bounds->origin.y : 0;
  float margin = window.size().height / 2;
  float top = -margin;
  float bottom = window.size().height + margin;

  std::unordered_map<const MarkdownBlock*, std::shared_ptr<DrawnBlock>> kept;
  shared.selection.begin_frame();
  Div& root = div().id(id_).flex().flex_col().gap(px(style.block_gap)).w_full().min_w(px(0));
  std::optional<float> stand_in;  // the height of the blocks not drawn since the last drawn one
  auto flush_stand_in = [&] {
    if (!stand_in) return;
    root.child(toolkit::frame_arena().make<MeasuredElement>(
        div().w_full().flex_none().h(px(*stand_in)),
        [top, bottom](toolkit::FrameContext& cx, toolkit::Bounds b) {
          // Scrolled into sight without a new render: draw it next frame.
          if (b.origin.y + b.size.height >= top && b.origin.y <= bottom) cx.window().refresh();
        }));
    stand_in.reset();
  };
  for (const TopBlock& top_block : state.document.blocks()) {
    const MarkdownBlock* key = top_block.block.get();
    auto found = shared.blocks.find(key);
    std::shared_ptr<DrawnBlock> drawn =
        found != shared.blocks.end() ? found->second : std::make_shared<DrawnBlock>();
    kept.emplace(key, drawn);
    bool measured = drawn->height >= 0 && drawn->width == width;
    float height = measured ? drawn->height : estimated_height(*key, width, style.text_size);
    bool near = y + height >= top && y <= bottom;
    std::size_t index = shared.selection.add_block(drawn, near);
    y += height + style.block_gap;
    if (!near) {
      // Blocks in a row that are not drawn stand in as one box.
      stand_in = stand_in ? *stand_in + style.block_gap + height : height;
      continue;
    }
    flush_stand_in();
    AnyElement element = renderer.top_block(top_block.block, index);
    if (!element) continue;
    root.child(toolkit::frame_arena().make<MeasuredElement>(
        // A block keeps its height in a view squeezed by its parent.
        div()
            .id({"block", index})
            .flex_none()
            .flex()
            .flex_col()
            .w_full()
            .min_w(px(0))
            .child(element),
        [drawn](toolkit::FrameContext&, toolkit::Bounds b) {
          drawn->width = -1;
          drawn->height = b.size.height;
        }));
  }
  flush_stand_in();
  shared.blocks = std::move(kept);

  std::shared_ptr<ViewShared> handle = state.shared;
  root.key_context("MarkdownView")
      .track_focus(shared.focus)
      .on_action<CopyMarkdownSelection>([handle](const CopyMarkdownSelection&, Window&, App& cx) {
        std::string text = handle->selection.selected_text();
        if (!text.empty()) cx.platform().write_clipboard_text(text);
      })
      .on_mouse_down(toolkit::MouseButton::Left,
                     [handle](const toolkit::MouseEvent& event, Window& w, App&) {
                       handle->selection.press(event.position);
                       w.focus(handle->focus);
                       w.refresh();
                     })
      .on_mouse_move([handle](const toolkit::MouseEvent& event, Window& w, App&) {
        if (!handle->selection.dragging()) return;
        handle->selection.drag(event.position);
        w.refresh();
      })
      .on_mouse_up(toolkit::MouseButton::Left, [handle](const toolkit::MouseEvent&, Window&, App&) {
        handle->selection.release();
      });
  return toolkit::frame_arena().make<MeasuredElement>(
      root, [handle](toolkit::FrameContext&, toolkit::Bounds b) {
        // Heights measured in this frame hold for this width.
        for (auto& [_, drawn] : handle->blocks)
          if (drawn->width < 0 && drawn->height >= 0) drawn->width = b.size.width;
        handle->bounds = b;
      });
}

std::string markdown_selected_text(Window& window, const toolkit::ElementId& id) {
  auto& state = window.use_state<MarkdownViewState>(id, [] { return MarkdownViewState{}; });
  return state.shared->selection.selected_text();
}

}  // namespace widgets
