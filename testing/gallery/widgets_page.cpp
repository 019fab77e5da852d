#include <string>

#include "app/kit/btn.h"
#include "testing/gallery/gallery_page.h"
#include "widgets/menu/dropdown_menu.h"
#include "widgets/menu/menu_view.h"
#include "widgets/menu/popup_menu.h"
#include "widgets/overlay/overlay_state.h"
#include "widgets/overlay/popover.h"
#include "widgets/overlay/tooltip.h"
#include "widgets/overlay/trigger.h"
#include "widgets/palette/command_palette.h"
#include "widgets/palette/palette_state.h"
#include "widgets/prompt/prompt.h"
#include "widgets/resize_handle.h"
#include "widgets/scrollbar.h"
#include "widgets/theme/theme.h"
#include "widgets/title_bar.h"

namespace kestrov_gallery {

using namespace toolkit;

namespace {

constexpr std::string_view MENU_ID = "gallery-menu";
constexpr std::string_view POPOVER_ID = "gallery-popover";

widgets::PopupMenu session_menu(widgets::PopupMenu menu, Window&, App&) {
  return menu.item(widgets::MenuItem("Rename").icon("icons/file-text.svg").key_hint("F2"))
      .item(widgets::MenuItem("Pin").icon("icons/star.svg").checked(true))
      .item(widgets::MenuItem("Duplicate").icon("icons/copy.svg"))
      .item(widgets::MenuItem("Move to")
                .icon("icons/folder.svg")
                .submenu(widgets::PopupMenu()
                             .item(widgets::MenuItem("kestrov").checked(true))
                             .item(widgets::MenuItem("kestrov-docs"))
                             .separator()
                             .item(widgets::MenuItem("New project…"))))
      .separator()
      .item(widgets::MenuItem("Archive").disabled(true))
      .item(widgets::MenuItem("Delete").icon("icons/delete.svg").key_hint("Del"));
}

// A button that shows its open look while its menu or popover is open.
widgets::TriggerBuilder button_trigger(std::string_view name, std::string_view label) {
  return [name, label](bool open, Window&, App&) -> AnyElement {
    return kestrov_ide::kit::Btn::create(name).label(label).caret(true).selected(open);
  };
}

AnyElement overlays_column(Window& window, App& app) {
  const widgets::Theme& theme = widgets::theme(app);
  return div()
      .flex()
      .flex_col()
      .gap(px(24))
      .w(px(420))
      .child(div().flex().flex_row().gap(px(12)).child(
          widgets::DropdownMenu(ElementId(MENU_ID))
              .trigger(button_trigger("gallery-menu-button", "Session"))
              .menu(session_menu)
              .render(window, app)))
      .child(div().h(px(200)))
      .child(div().flex().flex_row().gap(px(12)).child(
          widgets::Popover(ElementId(POPOVER_ID))
              .trigger(button_trigger("gallery-popover-button", "Effort"))
              .anchor(Corner::TopLeft)
              .content([](Window&, App& app) -> AnyElement {
                const widgets::Theme& theme = widgets::theme(app);
                return div()
                    .w(px(240))
                    .padding(px(12))
                    .flex()
                    .flex_col()
                    .gap(px(6))
                    .child("Reasoning effort")
                    .child(div()
                               .text_color(theme.colors.muted_text)
                               .child("Higher effort thinks longer before it answers."));
              })
              .render(window, app)))
      .child(div().h(px(120)))
      .child(div()
                 .flex()
                 .flex_col()
                 .gap(px(8))
                 .child(div().text_color(theme.colors.muted_text).child("Tooltip"))
                 .child(div().flex().flex_row().child(
                     widgets::Tooltip("Open the command palette\nwith every action")
                         .render(window, app))));
}

AnyElement session_pane(App& app) {
  const widgets::Theme& theme = widgets::theme(app);
  static const ScrollHandle scroll;
  Div& rows = div().id("gallery-sessions").flex().flex_col().size_full().overflow_scroll();
  rows.track_scroll(scroll);
  for (int i = 0; i < 40; ++i) {
    rows.child(div()
                   .flex_shrink_0()
                   .h(px(32))
                   .padding_x(px(12))
                   .flex()
                   .items_center()
                   .rounded(px(theme.radius))
                   .bg(i == 2 ? theme.colors.selected_row_background : transparent_black())
                   .child("Session " + std::to_string(i + 1)));
  }
  return div()
      .relative()
      .w(px(240))
      .h_full()
      .flex_shrink_0()
      .padding(px(8))
      .bg(theme.colors.side_panel_background)
      .border_right(1)
      .border_color(theme.colors.side_panel_border)
      .child(rows)
      .child(widgets::Scrollbar::create("gallery-sessions-bar", scroll))
      .child(widgets::ResizeHandle::create("gallery-side-resize", widgets::PaneEdge::Right, 240));
}

AnyElement palette(App&) {
  static const auto state = [] {
    std::vector<widgets::PaletteEntry> entries;
    const char* titles[][2] = {
        {"New session", "plus"},          {"Open project folder", "folder-open"},
        {"Toggle sidebar", "panel-left"}, {"Toggle terminal", "square-terminal"},
        {"Switch to dark mode", "moon"},  {"Switch to light mode", "sun"},
        {"Settings", "settings"},         {"Search in project", "search"},
        {"Sessions: archive", "inbox"},   {"Sessions: rename", "file-text"},
    };
    for (auto& [title, icon] : titles)
      entries.push_back({.title = title, .search_words = {}, .icon = icon});
    entries[4].checked = true;
    auto made = std::make_shared<widgets::PaletteState>(std::move(entries));
    made->set_query("s");
    return made;
  }();
  return widgets::CommandPalette::create("gallery-palette", state).width(420);
}

}  // namespace

AnyElement widgets_page(Window& window, App& app) {
  const widgets::Theme& theme = widgets::theme(app);
  return div()
      .size_full()
      .flex()
      .flex_col()
      .bg(theme.colors.window_background)
      .text_color(theme.colors.text)
      .text_size(px(theme.font_size))
      .child(widgets::TitleBar::create("gallery-title-bar", 44)
                 .child(div().flex().items_center().h_full().padding_x(px(16)).child(
                     "KESTROV Ruderuz")))
      .child(div()
                 .flex()
                 .flex_row()
                 .flex_1()
                 .min_h(px(0))
                 .child(session_pane(app))
                 .child(div()
                            .flex()
                            .flex_row()
                            .items_start()
                            .gap(px(32))
                            .padding(px(24))
                            .child(overlays_column(window, app))
                            .child(palette(app))))
      .child(widgets::prompt_layer(window, app));
}

void open_widgets_page_overlays(Window& window, App& app) {
  auto menu_overlay = widgets::overlay_state(window, ElementId(MENU_ID));
  auto menu = widgets::menu_state(window, ElementId(MENU_ID));
  widgets::open_menu(window, app, *menu_overlay, *menu, session_menu);
  // Down to "Move to" and into its submenu, as the keys go.
  for (const char* key : {"down", "down", "down", "down", "right"}) {
    (void)widgets::menu_keys(Keystroke{{}, key, std::nullopt}, window, app, *menu_overlay, *menu);
  }
  widgets::open_overlay(window, *widgets::overlay_state(window, ElementId(POPOVER_ID)));
  (void)widgets::prompt(window, {widgets::PromptLevel::Warning,
                                 "Discard the changes to main.rs?",
                                 "The agent's edits since the last turn are lost.",
                                 {"Discard", "Keep"}});
}

}  // namespace kestrov_gallery
