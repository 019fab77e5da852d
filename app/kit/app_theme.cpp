#include "app/kit/app_theme.h"

#include <chrono>

#include "app/kit/builtin_fonts.h"
#include "toolkit/app/app.h"

namespace kestrov_ide::kit {

namespace {

using toolkit::Hsla;

constexpr Hsla black_at(float alpha) {
  return {0, 0, 0, alpha};
}
constexpr Hsla white_at(float alpha) {
  return {0, 0, 1, alpha};
}

// Marks an app whose theme observer already paints each new mode.
struct AppThemeFollowsModes {};

}  // namespace

void theme_from_palette(widgets::ThemeColors& c, const Palette& palette, bool dark) {
  auto entry = [&](std::size_t index) { return rgb_to_hsla(palette[index]); };
  // An entry, or the light and the dark variant's entries.
  auto pick = [&](std::size_t light, std::size_t dark_entry) {
    return entry(dark ? dark_entry : light);
  };
  const Hsla hairline = dark ? white_at(0.08f) : black_at(0.08f);
  const Hsla faint_line = dark ? white_at(0.05f) : black_at(0.06f);
  const Hsla brand = pick(17, 16);
  const Hsla brand_pressed = pick(18, 15);

  c.accent_background = pick(3, 4);
  c.accent_text = entry(7);
  c.window_background = entry(0);
  c.border = hairline;
  c.primary_button_background = brand;
  c.primary_button_pressed_background = brand_pressed;
  c.primary_button_text = entry(23);
  c.primary_button_hover_background = brand_pressed;
  c.text_caret = entry(22);
  c.danger_background = entry(28);
  c.danger_text = entry(29);
  c.text = entry(7);
  c.info_background = entry(30);
  c.info_text = entry(31);
  c.input_border = dark ? white_at(0.14f) : entry(32);
  c.link = entry(22);
  c.link_pressed = brand_pressed;
  c.link_hover = brand_pressed;
  c.list_background = entry(0);
  c.selected_row_background = entry(35);
  c.selected_row_border = entry(16);
  c.hovered_row_background = entry(3);
  c.muted_background = entry(3);
  c.muted_text = entry(8);
  c.popover_background = pick(2, 3);
  c.popover_text = entry(7);
  c.primary_background = brand;
  c.primary_pressed_background = brand_pressed;
  c.primary_text = entry(23);
  c.primary_hover_background = brand_pressed;
  c.focus_ring = entry(16);
  c.secondary_background = entry(3);
  c.secondary_pressed_background = entry(4);
  c.secondary_text = entry(7);
  c.secondary_hover_background = entry(4);
  c.text_selection = pick(13, 19);
  c.side_panel_background = entry(0);
  c.side_panel_accent_background = entry(33);
  c.side_panel_accent_text = entry(7);
  c.side_panel_border = faint_line;
  c.side_panel_text = entry(7);
  c.side_panel_primary_background = brand;
  c.side_panel_primary_text = entry(23);
  c.success_background = entry(24);
  c.success_text = entry(25);
  c.tab_background = entry(2);
  c.active_tab_background = entry(2);
  c.active_tab_text = entry(7);
  c.tab_bar_background = entry(2);
  c.tab_text = entry(8);
  c.title_bar_background = entry(0);
  c.title_bar_border = toolkit::transparent_black();
  c.status_bar_background = entry(1);
  c.status_bar_border = faint_line;
  c.warning_background = entry(26);
  c.warning_text = entry(27);
  c.window_border = hairline;
}

void apply_app_theme(toolkit::App& app) {
  widgets::install_theme(app);
  if (!app.has_global<AppThemeFollowsModes>()) {
    app.set_global(AppThemeFollowsModes{});
    // A mode switch put the library's colours back; paint ours over them. Painting
    // notifies this observer once more, and then the colours are ours: no loop.
    app.observe_global<widgets::Theme>([](toolkit::App& cx) {
         if (!widgets::theme(cx).custom_colors) apply_app_theme(cx);
       })
        .detach();
  }
  widgets::update_theme(app, [](widgets::Theme& theme) {
    const bool dark = theme.is_dark();
    theme_from_palette(theme.colors, dark ? DARK_PALETTE : LIGHT_PALETTE, dark);
    theme.custom_colors = true;
    theme.radius = 8;
    theme.radius_large = 10;
    theme.font_size = 13;
    if (BUILTIN_FONTS_LOADED.load()) {
      theme.font_family = "Inter";
      theme.mono_font_family = "Geist Mono";
    }
    theme.notice_duration = std::chrono::seconds(10);
    theme.tooltip_delay = std::chrono::milliseconds(500);
  });
}

void apply_appearance(toolkit::Window& window, toolkit::App& app, std::string_view appearance) {
  if (appearance == "dark") {
    widgets::set_theme_mode(app, widgets::ThemeMode::Dark);
  } else if (appearance == "light") {
    widgets::set_theme_mode(app, widgets::ThemeMode::Light);
  } else {
    widgets::follow_system_appearance(app, window);
  }
  apply_app_theme(app);
  window.refresh();  // asks nothing more of a window already due to draw
}

}  // namespace kestrov_ide::kit
