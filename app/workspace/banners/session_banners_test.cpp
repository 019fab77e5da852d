#include "app/workspace/banners/session_banners.h"

#include <gtest/gtest.h>

#include "app/kit/builder_test_support.h"
#include "widgets/theme/theme.h"

namespace kestrov_ide::workspace::banners {
namespace {

class SessionBannersLookTest : public kit::testing::BuilderTest {};

TEST_F(SessionBannersLookTest, EachBannerIsWashedInItsTone) {
  for (widgets::ThemeMode mode : kit::testing::MODES) {
    SCOPED_TRACE(kit::testing::mode_name(mode));
    const bool dark = mode == widgets::ThemeMode::Dark;
    draw(mode, [](toolkit::App& app) -> toolkit::AnyElement {
      return toolkit::div()
          .flex()
          .flex_col()
          .w_full()
          .child(remote_banner("Remote Control is on", {}, app))
          .child(control_banner({"Controlling Studio · disconnected: x", true}, {}, app))
          .child(control_banner({"Controlling Studio", false}, {}, app).id("calm-control"));
    });
    const widgets::ThemeColors& colors = widgets::theme(app_).colors;
    const toolkit::QuadItem& remote = quad("remote-banner");
    EXPECT_EQ(remote.background.color, colors.info_background.fade(0.10f));
    EXPECT_EQ(remote.border_widths.bottom, 1);
    const toolkit::Hsla hairline =
        dark ? toolkit::Hsla{0, 0, 1, 0.075f} : toolkit::Hsla{0, 0, 0, 0.08f};
    EXPECT_EQ(remote.border_color, hairline);
    EXPECT_EQ(quad("control-banner").background.color, colors.warning_background.fade(0.12f));
    EXPECT_EQ(quad("calm-control").background.color, colors.info_background.fade(0.12f));
    EXPECT_EQ(bounds("remote-banner-off").size.height, 24);
  }
}

TEST_F(SessionBannersLookTest, OnlyACoreThatGaveUpOffersTheRestart) {
  draw(widgets::ThemeMode::Light, [](toolkit::App& app) -> toolkit::AnyElement {
    return core_banner({"restarting", false}, {}, app).id("restarting");
  });
  EXPECT_EQ(window().find_element("core-restart"), nullptr);
  EXPECT_EQ(quad("restarting").background.color,
            widgets::theme(app_).colors.warning_background.fade(0.12f));
  draw(widgets::ThemeMode::Light, [](toolkit::App& app) -> toolkit::AnyElement {
    return core_banner({"failed", true}, {}, app);
  });
  EXPECT_NE(window().find_element("core-restart"), nullptr);
}

}  // namespace
}  // namespace kestrov_ide::workspace::banners
