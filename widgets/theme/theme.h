#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "toolkit/color.h"
#include "toolkit/forward.h"

// The look every widget reads: light or dark, a colour for each role, corner radii,
// fonts and timings. One `Theme` lives as a global on the app; a change of it redraws
// every window.
//
//   const auto& colors = widgets::theme(cx).colors;
//   div().bg(colors.popover_background).text_color(colors.popover_text)
namespace widgets {

enum class ThemeMode : std::uint8_t { Light, Dark };

// Colour roles. A program may overwrite any of them after a mode switch (which resets
// them to the library's defaults for the new mode).
struct ThemeColors {
  // Surfaces and text
  toolkit::Hsla window_background;
  toolkit::Hsla window_border;
  toolkit::Hsla text;
  toolkit::Hsla border;
  toolkit::Hsla input_border;
  toolkit::Hsla focus_ring;
  toolkit::Hsla text_caret;
  toolkit::Hsla text_selection;
  toolkit::Hsla muted_background;
  toolkit::Hsla muted_text;
  toolkit::Hsla accent_background;  // hover of rows and items
  toolkit::Hsla accent_text;
  toolkit::Hsla popover_background;  // popovers and menus
  toolkit::Hsla popover_text;
  toolkit::Hsla editor_background;
  toolkit::Hsla drop_target_background;
  toolkit::Hsla table_header_background;

  // Buttons and emphasis
  toolkit::Hsla primary_background;
  toolkit::Hsla primary_hover_background;
  toolkit::Hsla primary_pressed_background;
  toolkit::Hsla primary_text;
  toolkit::Hsla primary_button_background;
  toolkit::Hsla primary_button_hover_background;
  toolkit::Hsla primary_button_pressed_background;
  toolkit::Hsla primary_button_text;
  toolkit::Hsla secondary_background;
  toolkit::Hsla secondary_hover_background;
  toolkit::Hsla secondary_pressed_background;
  toolkit::Hsla secondary_text;
  toolkit::Hsla link;
  toolkit::Hsla link_hover;
  toolkit::Hsla link_pressed;

  // Status
  toolkit::Hsla success_background;
  toolkit::Hsla success_text;
  toolkit::Hsla warning_background;
  toolkit::Hsla warning_text;
  toolkit::Hsla danger_background;
  toolkit::Hsla danger_text;
  toolkit::Hsla info_background;
  toolkit::Hsla info_text;

  // Lists
  toolkit::Hsla list_background;
  toolkit::Hsla hovered_row_background;
  toolkit::Hsla selected_row_background;
  toolkit::Hsla selected_row_border;

  // Side panel
  toolkit::Hsla side_panel_background;
  toolkit::Hsla side_panel_text;
  toolkit::Hsla side_panel_border;
  toolkit::Hsla side_panel_accent_background;
  toolkit::Hsla side_panel_accent_text;
  toolkit::Hsla side_panel_primary_background;
  toolkit::Hsla side_panel_primary_text;

  // Tabs and bars
  toolkit::Hsla tab_bar_background;
  toolkit::Hsla tab_background;
  toolkit::Hsla tab_text;
  toolkit::Hsla active_tab_background;
  toolkit::Hsla active_tab_text;
  toolkit::Hsla title_bar_background;
  toolkit::Hsla title_bar_border;
  toolkit::Hsla status_bar_background;
  toolkit::Hsla status_bar_border;

  // Menus, tooltips, scrollbars, switches, overlays
  toolkit::Hsla menu_hover_background;
  toolkit::Hsla menu_hover_text;
  toolkit::Hsla menu_separator;
  toolkit::Hsla disabled_text;
  toolkit::Hsla tooltip_background;
  toolkit::Hsla tooltip_text;
  toolkit::Hsla tooltip_border;
  toolkit::Hsla scrollbar_track;
  toolkit::Hsla scrollbar_thumb;
  toolkit::Hsla scrollbar_thumb_hover;
  toolkit::Hsla switch_off_background;
  toolkit::Hsla switch_on_background;
  toolkit::Hsla switch_thumb;
  toolkit::Hsla modal_backdrop;
  toolkit::Hsla shadow;

  // The library's own neutral colours for a mode.
  static ThemeColors defaults(ThemeMode mode);
  friend bool operator==(const ThemeColors&, const ThemeColors&) = default;
};

struct Theme {
  ThemeMode mode = ThemeMode::Light;
  // The mode follows the system appearance of the windows passed to
  // `follow_system_appearance` (the installed theme starts so), until a mode is set.
  bool follows_system = false;
  // False right after a mode switch put the library's defaults in `colors`; a program
  // that writes its own colours sets it, and re-applies them while it is false.
  bool custom_colors = false;
  ThemeColors colors = ThemeColors::defaults(ThemeMode::Light);

  float radius = 6;        // px, controls and rows
  float radius_large = 8;  // px, cards, popovers and dialogs
  float font_size = 14;    // px, base text; the rem stays 16 px
  // The faces every text system registers. A generic name ("monospace") would not do:
  // fontconfig answers it with another family's name, and the first registered face
  // stands in for it at every weight.
  std::string font_family = "Inter";
  std::string mono_font_family = "Geist Mono";
  // How long a transient notice stays, and how long the pointer rests before a tooltip.
  std::chrono::milliseconds notice_duration{10'000};
  std::chrono::milliseconds tooltip_delay{500};

  bool is_dark() const { return mode == ThemeMode::Dark; }

  // The library's theme for a mode.
  static Theme defaults(ThemeMode mode);
  // The app's theme; the library's light defaults while none was installed.
  static const Theme& global(const toolkit::App& app);
};

// The app's theme (see Theme::global).
inline const Theme& theme(const toolkit::App& app) {
  return Theme::global(app);
}
inline bool is_dark(const toolkit::App& app) {
  return theme(app).is_dark();
}

// Puts the theme on the app, once: following the desktop's appearance, and redrawing
// every window when it changes. Every function below calls it first.
void install_theme(toolkit::App& app);
// Sets light or dark and stops following the system.
void set_theme_mode(toolkit::App& app, ThemeMode mode);
// Takes the mode from the window's system appearance, now and whenever the window
// reports a change, until a mode is set.
void follow_system_appearance(toolkit::App& app, const toolkit::Window& window);
// The same without a window: the desktop's appearance as the platform reports it now.
void follow_system_appearance(toolkit::App& app);

// `change(Theme&)` edits the installed theme in place; its observers and the windows
// hear of it. A program writing its own colours sets `custom_colors`.
void update_theme(toolkit::App& app, const std::function<void(Theme&)>& change);

}  // namespace widgets
