#include "widgets/theme/theme.h"

#include <set>

#include "toolkit/app/app.h"

namespace widgets {

namespace {

// The windows whose appearance the theme already watches.
struct AppearanceWatch {
  std::set<toolkit::WindowId> windows;
};

ThemeMode mode_of(toolkit::WindowAppearance appearance) {
  return appearance == toolkit::WindowAppearance::Dark ? ThemeMode::Dark : ThemeMode::Light;
}

// A new mode brings that mode's default colours; the program's own come back through
// its observer, which sees `custom_colors` false.
void switch_mode(Theme& theme, ThemeMode mode) {
  if (theme.mode == mode) return;
  theme.mode = mode;
  theme.colors = ThemeColors::defaults(mode);
  theme.custom_colors = false;
}

void set_mode(toolkit::App& app, ThemeMode mode, bool follows_system) {
  install_theme(app);
  const Theme& now = app.global<Theme>();
  if (now.mode == mode && now.follows_system == follows_system) return;
  app.update_global<Theme>([&](Theme& theme, toolkit::App&) {
    switch_mode(theme, mode);
    theme.follows_system = follows_system;
  });
}

}  // namespace

Theme Theme::defaults(ThemeMode mode) {
  Theme theme;
  theme.mode = mode;
  theme.follows_system = false;
  theme.colors = ThemeColors::defaults(mode);
  return theme;
}

const Theme& Theme::global(const toolkit::App& app) {
  if (const Theme* installed = app.try_global<Theme>()) return *installed;
  static const Theme fallback = defaults(ThemeMode::Light);
  return fallback;
}

void install_theme(toolkit::App& app) {
  if (app.has_global<Theme>()) return;
  Theme theme = Theme::defaults(mode_of(app.appearance()));
  theme.follows_system = true;
  app.set_global(std::move(theme));
  app.set_global(AppearanceWatch{});
  // Every widget reads the theme while it renders, so every window draws again.
  app.observe_global<Theme>([](toolkit::App& cx) {
       for (auto window : cx.windows()) {
         // A window being updated right now fails here; it is drawn after that update.
         (void)cx.update_window(window, [](toolkit::Window& w, toolkit::App&) { w.refresh(); });
       }
     })
      .detach();
}

void set_theme_mode(toolkit::App& app, ThemeMode mode) {
  set_mode(app, mode, false);
}

void follow_system_appearance(toolkit::App& app, const toolkit::Window& window) {
  install_theme(app);
  if (!app.global<AppearanceWatch>().windows.contains(window.id())) {
    app.update_global<AppearanceWatch>(
        [&](AppearanceWatch& watch, toolkit::App&) { watch.windows.insert(window.id()); });
    // Ends with the window.
    app.observe_window_appearance(window.handle(),
                                  [](toolkit::Window& changed, toolkit::App& cx) {
                                    if (cx.global<Theme>().follows_system)
                                      set_mode(cx, mode_of(changed.appearance()), true);
                                  })
        .detach();
  }
  set_mode(app, mode_of(window.appearance()), true);
}

void follow_system_appearance(toolkit::App& app) {
  set_mode(app, mode_of(app.appearance()), true);
}

void update_theme(toolkit::App& app, const std::function<void(Theme&)>& change) {
  install_theme(app);
  app.update_global<Theme>([&](Theme& theme, toolkit::App&) { change(theme); });
}

}  // namespace widgets
