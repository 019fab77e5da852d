#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/kit/palette.h"
#include "toolkit/element/element_test_support.h"
#include "widgets/theme/theme.h"

// A window showing what the kit's builders return, in light or dark mode, with the
// display list to read their colours and sizes from.
namespace kestrov_ide::kit::testing {

inline constexpr widgets::ThemeMode MODES[] = {widgets::ThemeMode::Light, widgets::ThemeMode::Dark};

inline const char* mode_name(widgets::ThemeMode mode) {
  return mode == widgets::ThemeMode::Dark ? "dark" : "light";
}

class BuilderTest : public toolkit::ElementTest {
 protected:
  using Build = std::function<toolkit::AnyElement(toolkit::App&)>;

  // Draws `build(app)` in a row `width` px wide (children at their own width, at the
  // top), with the theme in `mode`. The builder runs anew in every frame.
  void draw(widgets::ThemeMode mode, Build build, float width = 600) {
    widgets::set_theme_mode(app_, mode);
    show([this, build = std::move(build), width](toolkit::Window&) -> toolkit::AnyElement {
      return toolkit::div()
          .id("page")
          .flex()
          .flex_row()
          .items_start()
          .w(toolkit::px(width))
          .child(build(app_));
    });
    app_.run_until_parked();
    app_.draw_windows();
  }
  // Switches the mode and draws the next frame, without a new builder.
  void switch_mode(widgets::ThemeMode mode) {
    widgets::set_theme_mode(app_, mode);
    app_.run_until_parked();
    app_.draw_windows();
  }

  // A click in the middle of the element `id`.
  void click_centre(const toolkit::ElementId& id) {
    const toolkit::Bounds box = bounds(id);
    app_.simulate_click(*page_,
                        {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
  }
  const toolkit::DisplayList& list() { return window().display_list(); }
  template <class T>
  std::vector<const T*> all() {
    return list().template all<T>();
  }
  // The quad painted for the element `id` (its box).
  const toolkit::QuadItem& quad(const toolkit::ElementId& id) {
    const toolkit::Bounds box = bounds(id);
    for (const toolkit::QuadItem* q : all<toolkit::QuadItem>())
      if (q->bounds == box) return *q;
    throw std::runtime_error("no quad painted for " + id.name);
  }
  // The glyph runs painted, in order.
  std::vector<const toolkit::GlyphRunItem*> glyphs() { return all<toolkit::GlyphRunItem>(); }
  // The palette colour of `entry` in the mode drawn now.
  toolkit::Hsla entry_color(std::size_t entry, float alpha = 1) {
    return palette_color(app_, entry, alpha);
  }
};

}  // namespace kestrov_ide::kit::testing
