#include "widgets/palette/command_palette.h"

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "kernel/bilingual.h"
#include "toolkit/app/app.h"
#include "toolkit/element/div.h"
#include "toolkit/element/element.h"
#include "toolkit/element/frame_arena.h"
#include "toolkit/element/uniform_list.h"
#include "toolkit/input/keystroke.h"
#include "toolkit/window/window.h"
#include "widgets/icons/icon.h"
#include "widgets/scrollbar.h"
#include "widgets/text/text_input.h"
#include "widgets/theme/theme.h"

namespace widgets {

using toolkit::px;

namespace {

constexpr float ICON_SIZE = 16;

// Chooses row `row` of the state's rows: the opener hears first, then the action runs.
void choose(const std::shared_ptr<PaletteState>& state, std::size_t row,
            const CommandPalette::ChooseHandler& on_choose, toolkit::Window& window,
            toolkit::App& app) {
  if (row >= state->rows().size()) return;
  const std::size_t entry = state->rows()[row];
  const PaletteAction action = state->entries()[entry].action;
  if (on_choose) on_choose(entry, window, app);
  if (action) action(window, app);
  window.refresh();
}

toolkit::Div& palette_row(const PaletteEntry& entry, std::size_t row, bool lit, const Theme& look,
                          toolkit::ClickHandler click) {
  const ThemeColors& colors = look.colors;
  toolkit::Div& line = toolkit::div()
                           .id(toolkit::ElementId("palette-row", row))
                           .flex()
                           .items_center()
                           .gap(px(10))
                           .h(px(CommandPalette::ROW_HEIGHT))
                           .padding_x(px(10))
                           .rounded(px(look.radius))
                           .cursor_pointer()
                           .on_click(std::move(click));
  if (lit) {
    line.bg(colors.accent_background).text_color(colors.accent_text);
  } else {
    line.hover([&](toolkit::StyleRefinement& s) { s.bg(colors.accent_background); });
  }
  toolkit::Div& icon_box = toolkit::div().size(px(ICON_SIZE)).flex_shrink_0();
  if (entry.icon) icon_box.child(svg_icon(*entry.icon));
  line.child(icon_box);
  line.child(toolkit::div().flex_1().min_w(px(0)).truncate().child(entry.title));
  if (entry.checked) {
    line.child(toolkit::div()
                   .id("palette-check")
                   .size(px(ICON_SIZE))
                   .flex_shrink_0()
                   .text_color(colors.primary_background)
                   .child(icon(IconName::Check)));
  }
  return line;
}

// The state's query input, made on the palette's first frame: it starts with the
// state's query, and every edit filters the rows.
const toolkit::Entity<InputState>& query_input(const std::shared_ptr<PaletteState>& state,
                                               const std::string& placeholder, toolkit::App& app) {
  if (!state->query_input()) {
    auto input = app.new_entity(InputState(InputOptions::single_line(placeholder), state->query()));
    std::weak_ptr<PaletteState> weak = state;
    auto edits = app.subscribe(input, [weak](toolkit::Entity<InputState> input,
                                             const input::Event& event, toolkit::App& app) {
      if (!std::holds_alternative<input::Changed>(event)) return;
      if (auto palette = weak.lock()) palette->set_query(input.read(app).text());
    });
    state->set_query_input(input, std::move(edits));
  }
  return *state->query_input();
}

}  // namespace

CommandPalette& CommandPalette::create(toolkit::ElementId id, std::shared_ptr<PaletteState> state) {
  return toolkit::frame_arena().make<CommandPalette>(std::move(id), std::move(state));
}

toolkit::AnyElement CommandPalette::build(toolkit::FrameContext& cx) {
  const Theme& look = theme(cx.app());
  const ThemeColors& colors = look.colors;
  std::shared_ptr<PaletteState> state = state_;
  toolkit::Window& window = cx.window();

  // The palette takes the focus once, when it first shows.
  std::string key = "command-palette:";
  key += cx.push_id(id_);
  cx.pop_id();
  const toolkit::Entity<InputState>& query = query_input(state, placeholder_, cx.app());
  bool& focused_once = cx.states().get<bool>(key, [] { return false; });
  if (!focused_once) {
    focused_once = true;
    if (!window.contains_focused(state->focus_handle())) {
      window.focus(query.read(cx.app()).focus_handle());
    }
  }

  const ChooseHandler on_choose = on_choose_;
  const CloseHandler on_close = on_close_;
  toolkit::Div& panel = toolkit::div()
                            .id(id_)
                            .flex()
                            .flex_col()
                            .w(px(width_))
                            .bg(colors.popover_background)
                            .text_color(colors.popover_text)
                            .border(1)
                            .border_color(colors.border)
                            .rounded(px(look.radius_large))
                            .overflow_hidden()
                            .key_context("CommandPalette")
                            .track_focus(state->focus_handle());
  // Caught on the way down, before the query's input, which would move its caret on
  // ↑ and ↓ and take Enter for itself.
  auto keys = [state, on_choose, on_close](const toolkit::Keystroke& keystroke,
                                           toolkit::Window& window, toolkit::App& app) {
    if (keystroke.modifiers.any()) return;
    // Enter while composing commits the composition in the input.
    const auto& query = state->query_input();
    if (query && query->read(app).marked_range()) return;
    if (keystroke.key == "up") {
      state->highlight_previous();
    } else if (keystroke.key == "down") {
      state->highlight_next();
    } else if (keystroke.key == "enter") {
      if (auto row = state->highlighted()) choose(state, *row, on_choose, window, app);
    } else if (keystroke.key == "escape") {
      if (on_close) on_close(window, app);
    } else {
      return;
    }
    window.stop_propagation();
    window.refresh();
  };
  panel.on_key_down(std::move(keys), toolkit::DispatchPhase::Capture);
  panel.child(
      toolkit::div()
          .id("palette-query")
          .flex()
          .items_center()
          .gap(px(8))
          .h(px(QUERY_HEIGHT))
          .padding_x(px(14))
          .border_bottom(1)
          .border_color(colors.border)
          .text_color(colors.muted_text)
          .child(icon(IconName::Search).size(px(ICON_SIZE)).flex_none())
          .child(toolkit::div().flex_1().min_w(px(0)).child(text_input(query, window, cx.app()))));
  if (header_) panel.child(header_);

  const std::size_t count = state->rows().size();
  if (count == 0) {
    panel.child(toolkit::div()
                    .id("palette-empty")
                    .padding_x(px(16))
                    .padding_y(px(14))
                    .text_color(colors.muted_text)
                    .child(kestrov_kernel::tr("Không có kết quả", "No results")));
  } else {
    const float shown = static_cast<float>(std::min(count, ROWS_SHOWN));
    auto rows = [state, on_choose](std::size_t start, std::size_t end, toolkit::Window&,
                                   toolkit::App& app) {
      const Theme& look = theme(app);
      std::vector<toolkit::AnyElement> out;
      for (std::size_t row = start; row < end && row < state->rows().size(); ++row) {
        const PaletteEntry& entry = state->entries()[state->rows()[row]];
        out.push_back(
            palette_row(entry, row, state->highlighted() == row, look,
                        [state, row, on_choose](const toolkit::ClickEvent&, toolkit::Window& window,
                                                toolkit::App& app) {
                          choose(state, row, on_choose, window, app);
                        }));
      }
      return out;
    };
    toolkit::UniformList& list = toolkit::uniform_list(count, rows)
                                     .id("palette-rows")
                                     .track_scroll(state->scroll_handle())
                                     .row_height(ROW_HEIGHT)
                                     .w_full()
                                     .h(px(shown * ROW_HEIGHT + 8))
                                     .padding_y(px(4));
    panel.child(toolkit::div().relative().w_full().child(list).child(
        Scrollbar::create("palette-scrollbar", state->scroll_handle())));
  }
  if (footer_) panel.child(footer_);
  return panel;
}

}  // namespace widgets
