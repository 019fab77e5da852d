#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/kit/btn.h"
#include "testing/desktop/desktop_session.h"
#include "toolkit/elements.h"
#include "toolkit/platform_linux/desktop_services.h"
#include "toolkit/platform_linux/fake_desktop_bus.h"
#include "toolkit/platform_sdl/sdl_window.h"
#include "widgets/menu/dropdown_menu.h"
#include "widgets/menu/menu_view.h"
#include "widgets/overlay/popover.h"
#include "widgets/theme/theme.h"
#include "widgets/title_bar.h"

namespace kestrov_desktop_tests {
namespace {

using toolkit::AnyElement;
using toolkit::App;
using toolkit::Bounds;
using toolkit::div;
using toolkit::Point;
using toolkit::px;
using toolkit::Window;

// What the page's handlers saw; read and written on the app's thread only.
struct Seen {
  std::vector<std::string> chosen;  // the context menu's items run, in order
  int saves = 0;                    // runs of the button's handler
};

// A frameless window's page (480 × 320): the app's title bar along the top, a button
// and a context area below it.
//   title bar (0, 0, 480 × 44): drag area up to x 342, then the window controls
//   "Save" button at (20, 60)
//   area (20, 140, 300 × 120): a right press opens "Rename" | "Delete"
struct Page {
  std::shared_ptr<Seen> seen;

  AnyElement render(Window& window, toolkit::Context<Page>& cx) {
    App& app = cx.app();
    auto run = [seen = seen](std::string name) {
      return [seen, name](Window&, App&) { seen->chosen.push_back(name); };
    };
    widgets::MenuBuilder menu = [run](widgets::PopupMenu menu, Window&, App&) {
      return menu.item(widgets::MenuItem("Rename").on_click(run("rename")))
          .item(widgets::MenuItem("Delete").on_click(run("delete")));
    };
    return div()
        .id("page")
        .size_full()
        .relative()
        .bg(widgets::theme(app).colors.window_background)
        .child(widgets::TitleBar::create("title-bar", 44)
                   .child(div().padding_x(px(12)).child("Kestrov")))
        .child(div().absolute().left(px(20)).top(px(60)).child(
            kestrov_ide::kit::Btn::create("save").label("Save").on_click(
                [seen = seen](const toolkit::ClickEvent&, Window&, App&) { ++seen->saves; })))
        .child(div().absolute().left(px(20)).top(px(140)).child(
            widgets::ContextMenu("area")
                .trigger(widgets::plain_trigger(
                    [] { return AnyElement(div().id("area-face").w(px(300)).h(px(120))); }))
                .menu(menu)
                .render(window, app)));
  }
};

class WidgetsOnDesktop : public DesktopSession {
 protected:
  // Opens the page and plays `script` as the user once its first frame is drawn.
  void play(const Script& script) {
    play_view<Page>([&](Window&, App& app) { return app.new_entity(Page{seen}); }, "area-face",
                    script);
  }

  std::shared_ptr<Seen> seen = std::make_shared<Seen>();
};

// Where the window stands on the screen, as the app knows it.
auto position(toolkit::AnyWindowHandle handle) {
  return [handle](App& app) -> Point {
    auto* desktop = app.platform_window(handle);
    return desktop ? desktop->bounds().origin : Point{-1, -1};
  };
}

auto maximized(toolkit::AnyWindowHandle handle) {
  return [handle](App& app) {
    auto* desktop = app.platform_window(handle);
    return desktop && desktop->is_maximized();
  };
}

TEST_F(WidgetsOnDesktop, TheTitleBarDragsTheWindowAndADoubleClickZoomsIt) {
  play([this](User& user, const std::string& id) {
    auto where = position(user.window());
    Point start = user.ask(where).value_or(Point{-1, -1});
    ASSERT_GE(start.x, 0);

    user.shell("xdotool mousemove --window " + id + " 250 20 mousedown 1");
    ASSERT_TRUE(user.until([&] { return manager->moving(); }))
        << "a press on the bar hands the window to the window manager";
    const Point wanted{start.x + 60, start.y + 40};
    user.shell("xdotool mousemove " + pixel_text({wanted.x + 250, wanted.y + 20}));
    EXPECT_TRUE(user.eventually([&](App& app) { return where(app) == wanted; }))
        << "the window follows the pointer";
    user.shell("xdotool mouseup 1");
    EXPECT_TRUE(user.until([&] { return !manager->moving(); }));
    EXPECT_EQ(user.ask(where), wanted) << "the window stays where it was let go";
    EXPECT_EQ(user.ask(maximized(user.window())), false);

    // A double click on the bar maximises the window, a second one restores it.
    auto size = [handle = user.window()](App& app) {
      auto* desktop = app.platform_window(handle);
      return desktop ? desktop->bounds().size : toolkit::Size{};
    };
    for (bool zoomed : {true, false}) {
      bool reached = false;
      // Two presses the app took too far apart (a loaded machine) are no double click:
      // try again once the pause that pairs presses is past.
      for (int attempt = 0; attempt < 3 && !reached; ++attempt) {
        user.shell("xdotool mousemove --window " + id + " 250 20 click --repeat 2 --delay 80 1");
        reached =
            user.eventually([&](App& app) { return maximized(user.window())(app) == zoomed; }, 3s);
        if (!reached) std::this_thread::sleep_for(600ms);
      }
      EXPECT_TRUE(reached) << (zoomed ? "maximised" : "restored");
      toolkit::Size wanted_size = zoomed ? toolkit::Size{1280, 800} : toolkit::Size{480, 320};
      EXPECT_TRUE(user.eventually([&](App& app) { return size(app) == wanted_size; }))
          << (zoomed ? "a maximised window fills the screen" : "a restored one its old place");
    }
    EXPECT_EQ(user.ask(where), wanted);
  });
}

TEST_F(WidgetsOnDesktop, ARightClickOpensTheContextMenuAndAClickRunsAnItem) {
  play([this](User& user, const std::string& id) {
    auto open = [handle = user.window()](App& app) {
      bool shown = false;
      (void)app.update_window(
          handle, [&](Window& window, App&) { shown = widgets::is_popover_open(window, "area"); });
      return shown;
    };
    user.shell("xdotool mousemove --window " + id + " 100 180 click 1");
    EXPECT_FALSE(user.eventually(open, 300ms)) << "a left click opens nothing";

    user.shell("xdotool mousemove --window " + id + " 100 180 click 3");
    ASSERT_TRUE(user.eventually(open)) << "a right click opens the menu";
    std::optional<Point> item;
    ASSERT_TRUE(user.eventually([&](App& app) {
      item = centre_of(app, user.window(), widgets::menu_item_id("area", 1));
      return item.has_value();
    })) << "the menu's rows are laid out";
    EXPECT_GE(item->x, 100) << "the menu opens at the pointer";

    user.shell("xdotool mousemove --window " + id + " " + pixel_text(*item) + " click 1");
    EXPECT_TRUE(user.eventually([&](App&) { return !seen->chosen.empty(); }));
    EXPECT_TRUE(user.eventually([&](App& app) { return !open(app); })) << "the menu closed";
    EXPECT_EQ(user.ask([&](App&) { return seen->chosen; }), std::vector<std::string>{"delete"});
  });
}

TEST_F(WidgetsOnDesktop, AClickOnAKitButtonRunsItsHandlerOnce) {
  play([this](User& user, const std::string& id) {
    std::optional<Point> button;
    ASSERT_TRUE(user.eventually([&](App& app) {
      button = centre_of(app, user.window(), "save");
      return button.has_value();
    }));
    user.shell("xdotool mousemove --window " + id + " " + pixel_text(*button) + " click 1");
    EXPECT_TRUE(user.eventually([&](App&) { return seen->saves == 1; }));
    // The window takes its input in order: once a later right click has opened the
    // menu, the button's click has been handled whole.
    user.shell("xdotool mousemove --window " + id + " 100 180 click 3");
    EXPECT_TRUE(user.eventually([handle = user.window()](App& app) {
      bool shown = false;
      (void)app.update_window(
          handle, [&](Window& window, App&) { shown = widgets::is_popover_open(window, "area"); });
      return shown;
    }));
    EXPECT_EQ(user.ask([&](App&) { return seen->saves; }), 1) << "one click, one run";
  });
}

constexpr const char* SETTINGS_XML = R"(<node>
  <interface name='org.freedesktop.portal.Settings'>
    <method name='ReadOne'><arg type='s' direction='in'/><arg type='s' direction='in'/>
      <arg type='v' direction='out'/></method>
  </interface></node>)";

// The lightness of a drawn pixel, as HSL names it.
float lightness(toolkit::RgbaImage::Pixel pixel) {
  auto [low, high] = std::minmax({pixel.r, pixel.g, pixel.b});
  return (low + high) / 2.0f / 255.0f;
}

TEST_F(WidgetsOnDesktop, TheThemeFollowsTheDesktopsAppearanceLive) {
  using toolkit::platform_linux::fake_desktop::FakeService;
  using toolkit::platform_linux::fake_desktop::PrivateBus;
  auto bus = PrivateBus::start();
  if (!bus) GTEST_SKIP() << "dbus-daemon is not installed";
  // A settings portal whose colour scheme starts with no preference (light).
  FakeService portal(bus->address());
  portal.serve(
      "/org/freedesktop/portal/desktop", SETTINGS_XML,
      [](const std::string&, const std::string&, GVariant*, GDBusMethodInvocation* invocation) {
        g_dbus_method_invocation_return_value(invocation,
                                              g_variant_new("(v)", g_variant_new_uint32(0)));
      });
  portal.own_name("org.freedesktop.portal.Desktop");
  platform->set_desktop_services(std::make_shared<toolkit::platform_linux::DesktopServices>(
      toolkit::platform_linux::DesktopServicesOptions{.bus_address = bus->address()}));
  auto set_color_scheme = [&](std::uint32_t value) {
    portal.emit(nullptr, "/org/freedesktop/portal/desktop", "org.freedesktop.portal.Settings",
                "SettingChanged",
                g_variant_new("(ssv)", "org.freedesktop.appearance", "color-scheme",
                              g_variant_new_uint32(value)));
  };

  play([&](User& user, const std::string&) {
    // Whether the window shows the theme's title bar colour under its bar, and the
    // theme is dark or light as `dark` says.
    auto shows_theme = [handle = user.window()](bool dark) {
      return [handle, dark](App& app) {
        if (widgets::is_dark(app) != dark) return false;
        auto* desktop = static_cast<toolkit::sdl::SdlWindow*>(app.platform_window(handle));
        if (!desktop) return false;
        auto shot = desktop->screenshot();
        if (!shot) return false;
        float wanted = widgets::theme(app).colors.title_bar_background.l;
        return std::abs(lightness(shot->at(300, 40)) - wanted) < 0.02f;
      };
    };
    ASSERT_TRUE(user.eventually(shows_theme(false))) << "the desktop starts light";
    std::optional<float> light_bar =
        user.ask([&](App& app) { return widgets::theme(app).colors.title_bar_background.l; });

    for (bool dark : {true, false, true}) {
      set_color_scheme(dark ? 1 : 2);
      EXPECT_TRUE(user.eventually(shows_theme(dark))) << (dark ? "to dark" : "to light");
    }
    std::optional<float> dark_bar =
        user.ask([&](App& app) { return widgets::theme(app).colors.title_bar_background.l; });
    ASSERT_TRUE(light_bar && dark_bar);
    EXPECT_LT(*dark_bar + 0.3f, *light_bar) << "the app's palette is painted for dark";
  });
}

}  // namespace
}  // namespace kestrov_desktop_tests
