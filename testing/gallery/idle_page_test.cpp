#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "app/kit/app_theme.h"
#include "testing/gallery/gallery_page.h"
#include "toolkit/app/test_app.h"
#include "toolkit/elements.h"
#include "widgets/theme/theme.h"

// A window at rest costs nothing: once a gallery page has drawn, it asks for no frame while
// nothing happens, whatever it shows and in either appearance.
namespace kestrov_gallery {
namespace {

using namespace std::chrono_literals;
using toolkit::TestApp;

// A 60 Hz display.
constexpr toolkit::Duration REFRESH = std::chrono::microseconds(16'667);
constexpr int REFRESHES_IN_TWO_SECONDS = 120;

struct PageView {
  const GalleryPage* page;
  toolkit::AnyElement render(toolkit::Window& window, toolkit::Context<PageView>& cx) {
    return page->build(window, cx);
  }
};

class IdlePageTest : public ::testing::Test {
 protected:
  // Opens `page` in `mode`, as the active window, and lets it draw what its first frames
  // lead to (a hover found after layout, a mode painted over).
  void open(const GalleryPage& page, widgets::ThemeMode mode) {
    widgets::install_theme(app_);
    widgets::set_theme_mode(app_, mode);
    kestrov_ide::kit::apply_app_theme(app_);
    view_ = app_.open_window<PageView>(
        [&page](toolkit::Window&, toolkit::App& cx) { return cx.new_entity(PageView{&page}); },
        toolkit::WindowOptions().bounds({{0, 0}, page.size}));
    app_.window(*view_).simulate_activation(true);
    refresh(3);
  }

  // Lets `count` display refreshes pass; the platform draws a window that asked for a
  // frame at each.
  void refresh(int count) {
    for (int i = 0; i < count; ++i) {
      app_.advance_clock(REFRESH);
      app_.draw_windows();
    }
  }

  std::size_t frames_drawn() { return app_.window(*view_).frames_presented(); }
  std::size_t frames_asked() { return app_.window(*view_).frame_requests(); }

  TestApp app_;
  std::optional<toolkit::WindowHandle<PageView>> view_;
};

TEST_F(IdlePageTest, EveryPageDrawsNoFrameOverTwoSecondsAtRest) {
  for (const GalleryPage& page : gallery_pages()) {
    for (widgets::ThemeMode mode : {widgets::ThemeMode::Light, widgets::ThemeMode::Dark}) {
      SCOPED_TRACE(std::string(page.name) +
                   (mode == widgets::ThemeMode::Dark ? " (dark)" : " (light)"));
      open(page, mode);
      // A focused input's caret blinks (the palette focuses its query): at rest nothing
      // holds the focus.
      (void)app_->update_window(*view_, [](toolkit::Window& w, toolkit::App&) { w.blur(); });
      refresh(3);
      const std::size_t drawn = frames_drawn();
      const std::size_t asked = frames_asked();
      ASSERT_GT(drawn, 0u) << "the page never drew";
      refresh(REFRESHES_IN_TWO_SECONDS);
      EXPECT_EQ(frames_drawn() - drawn, 0u) << "frames drawn at rest";
      EXPECT_EQ(frames_asked() - asked, 0u) << "frames asked for at rest";
      (void)app_->update_window(*view_,
                                [](toolkit::Window& w, toolkit::App&) { w.remove_window(); });
      app_.run_until_parked();
    }
  }
}

}  // namespace
}  // namespace kestrov_gallery
