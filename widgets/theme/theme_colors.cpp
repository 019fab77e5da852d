#include "toolkit/color.h"
#include "widgets/theme/theme.h"

namespace widgets {

namespace {

using toolkit::Hsla;

// Hue in degrees, saturation and lightness in percent, as designers write them.
constexpr Hsla hsl(float degrees, float saturation, float lightness, float alpha = 1) {
  return {degrees / 360.0f, saturation / 100.0f, lightness / 100.0f, alpha};
}

constexpr Hsla WHITE = hsl(0, 0, 100);
constexpr Hsla BLACK = hsl(0, 0, 0);
constexpr Hsla CLEAR = hsl(0, 0, 0, 0);

// Neutral greys with a hint of blue, and one blue for emphasis.
ThemeColors light_colors() {
  const Hsla text = hsl(240, 10, 4);
  const Hsla muted = hsl(240, 5, 96);
  const Hsla muted_text = hsl(240, 4, 46);
  const Hsla border = hsl(240, 6, 90);
  const Hsla hover = hsl(240, 5, 94);
  const Hsla pressed = hsl(240, 5, 88);
  const Hsla blue = hsl(221, 83, 53);
  const Hsla blue_hover = hsl(221, 83, 47);
  const Hsla blue_pressed = hsl(221, 83, 41);
  const Hsla bar = hsl(240, 5, 98);
  ThemeColors c;
  c.window_background = WHITE;
  c.window_border = border;
  c.text = text;
  c.border = border;
  c.input_border = hsl(240, 6, 84);
  c.focus_ring = blue;
  c.text_caret = text;
  c.text_selection = blue.fade(0.25f);
  c.muted_background = muted;
  c.muted_text = muted_text;
  c.accent_background = hover;
  c.accent_text = text;
  c.popover_background = WHITE;
  c.popover_text = text;
  c.editor_background = WHITE;
  c.drop_target_background = blue.fade(0.08f);
  c.table_header_background = muted;

  c.primary_background = blue;
  c.primary_hover_background = blue_hover;
  c.primary_pressed_background = blue_pressed;
  c.primary_text = WHITE;
  c.primary_button_background = blue;
  c.primary_button_hover_background = blue_hover;
  c.primary_button_pressed_background = blue_pressed;
  c.primary_button_text = WHITE;
  c.secondary_background = muted;
  c.secondary_hover_background = hover;
  c.secondary_pressed_background = pressed;
  c.secondary_text = text;
  c.link = blue;
  c.link_hover = blue_hover;
  c.link_pressed = blue_pressed;

  c.success_background = hsl(142, 72, 29);
  c.success_text = WHITE;
  c.warning_background = hsl(32, 95, 40);
  c.warning_text = WHITE;
  c.danger_background = hsl(0, 72, 45);
  c.danger_text = WHITE;
  c.info_background = hsl(200, 98, 35);
  c.info_text = WHITE;

  c.list_background = WHITE;
  c.hovered_row_background = hover;
  c.selected_row_background = blue.fade(0.1f);
  c.selected_row_border = blue;

  c.side_panel_background = bar;
  c.side_panel_text = text;
  c.side_panel_border = border;
  c.side_panel_accent_background = hover;
  c.side_panel_accent_text = text;
  c.side_panel_primary_background = blue;
  c.side_panel_primary_text = WHITE;

  c.tab_bar_background = muted;
  c.tab_background = muted;
  c.tab_text = muted_text;
  c.active_tab_background = WHITE;
  c.active_tab_text = text;
  c.title_bar_background = bar;
  c.title_bar_border = border;
  c.status_bar_background = bar;
  c.status_bar_border = border;

  c.menu_hover_background = hover;
  c.menu_hover_text = text;
  c.menu_separator = border;
  c.disabled_text = hsl(240, 4, 65);
  c.tooltip_background = hsl(240, 6, 10);
  c.tooltip_text = hsl(0, 0, 98);
  c.tooltip_border = hsl(240, 6, 10);
  c.scrollbar_track = CLEAR;
  c.scrollbar_thumb = muted_text.fade(0.35f);
  c.scrollbar_thumb_hover = muted_text.fade(0.6f);
  c.switch_off_background = hsl(240, 6, 84);
  c.switch_on_background = blue;
  c.switch_thumb = WHITE;
  c.modal_backdrop = BLACK.fade(0.4f);
  c.shadow = BLACK.fade(0.12f);
  return c;
}

ThemeColors dark_colors() {
  const Hsla background = hsl(240, 8, 7);
  const Hsla raised = hsl(240, 6, 11);
  const Hsla text = hsl(0, 0, 96);
  const Hsla muted = hsl(240, 5, 15);
  const Hsla muted_text = hsl(240, 5, 65);
  const Hsla border = hsl(240, 4, 20);
  const Hsla hover = hsl(240, 5, 18);
  const Hsla pressed = hsl(240, 5, 24);
  const Hsla blue = hsl(217, 91, 60);
  const Hsla blue_hover = hsl(217, 91, 66);
  const Hsla blue_pressed = hsl(217, 91, 72);
  const Hsla dark_text = hsl(240, 10, 4);
  ThemeColors c;
  c.window_background = background;
  c.window_border = border;
  c.text = text;
  c.border = border;
  c.input_border = hsl(240, 4, 26);
  c.focus_ring = blue;
  c.text_caret = text;
  c.text_selection = blue.fade(0.35f);
  c.muted_background = muted;
  c.muted_text = muted_text;
  c.accent_background = hover;
  c.accent_text = text;
  c.popover_background = raised;
  c.popover_text = text;
  c.editor_background = background;
  c.drop_target_background = blue.fade(0.12f);
  c.table_header_background = muted;

  c.primary_background = blue;
  c.primary_hover_background = blue_hover;
  c.primary_pressed_background = blue_pressed;
  c.primary_text = dark_text;
  c.primary_button_background = blue;
  c.primary_button_hover_background = blue_hover;
  c.primary_button_pressed_background = blue_pressed;
  c.primary_button_text = dark_text;
  c.secondary_background = muted;
  c.secondary_hover_background = hover;
  c.secondary_pressed_background = pressed;
  c.secondary_text = text;
  c.link = blue;
  c.link_hover = blue_hover;
  c.link_pressed = blue_pressed;

  c.success_background = hsl(142, 69, 58);
  c.success_text = dark_text;
  c.warning_background = hsl(43, 96, 56);
  c.warning_text = dark_text;
  c.danger_background = hsl(0, 91, 71);
  c.danger_text = dark_text;
  c.info_background = hsl(199, 93, 60);
  c.info_text = dark_text;

  c.list_background = background;
  c.hovered_row_background = hover;
  c.selected_row_background = blue.fade(0.15f);
  c.selected_row_border = blue;

  c.side_panel_background = raised;
  c.side_panel_text = text;
  c.side_panel_border = border;
  c.side_panel_accent_background = hover;
  c.side_panel_accent_text = text;
  c.side_panel_primary_background = blue;
  c.side_panel_primary_text = dark_text;

  c.tab_bar_background = raised;
  c.tab_background = raised;
  c.tab_text = muted_text;
  c.active_tab_background = background;
  c.active_tab_text = text;
  c.title_bar_background = raised;
  c.title_bar_border = border;
  c.status_bar_background = raised;
  c.status_bar_border = border;

  c.menu_hover_background = hover;
  c.menu_hover_text = text;
  c.menu_separator = border;
  c.disabled_text = hsl(240, 4, 42);
  c.tooltip_background = hsl(240, 5, 90);
  c.tooltip_text = dark_text;
  c.tooltip_border = hsl(240, 5, 90);
  c.scrollbar_track = CLEAR;
  c.scrollbar_thumb = muted_text.fade(0.3f);
  c.scrollbar_thumb_hover = muted_text.fade(0.55f);
  c.switch_off_background = hsl(240, 4, 26);
  c.switch_on_background = blue;
  c.switch_thumb = WHITE;
  c.modal_backdrop = BLACK.fade(0.6f);
  c.shadow = BLACK.fade(0.4f);
  return c;
}

}  // namespace

ThemeColors ThemeColors::defaults(ThemeMode mode) {
  return mode == ThemeMode::Dark ? dark_colors() : light_colors();
}

}  // namespace widgets
