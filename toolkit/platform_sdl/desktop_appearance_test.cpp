#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "toolkit/platform_linux/desktop_services.h"
#include "toolkit/platform_linux/fake_desktop_bus.h"
#include "toolkit/platform_sdl/sdl_platform.h"
#include "toolkit/platform_sdl/sdl_window.h"

namespace toolkit::sdl {
namespace {

using namespace std::chrono_literals;
using platform_linux::fake_desktop::FakeService;
using platform_linux::fake_desktop::PrivateBus;

constexpr const char* SETTINGS_XML = R"(<node>
  <interface name='org.freedesktop.portal.Settings'>
    <method name='ReadOne'><arg type='s' direction='in'/><arg type='s' direction='in'/>
      <arg type='v' direction='out'/></method>
  </interface></node>)";

TEST(DesktopAppearance, WindowsFollowTheDesktopsDarkSetting) {
  auto bus = PrivateBus::start();
  if (!bus) GTEST_SKIP() << "dbus-daemon is not installed";
  // A settings portal that prefers dark.
  FakeService portal(bus->address());
  portal.serve(
      "/org/freedesktop/portal/desktop", SETTINGS_XML,
      [](const std::string&, const std::string&, GVariant*, GDBusMethodInvocation* invocation) {
        g_dbus_method_invocation_return_value(invocation,
                                              g_variant_new("(v)", g_variant_new_uint32(1)));
      });
  portal.own_name("org.freedesktop.portal.Desktop");

  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  auto platform = SdlPlatform::create();
  ASSERT_TRUE(platform) << platform.error().text;
  auto window = (*platform)->open_window(WindowOptions().bounds({{0, 0}, {64, 48}}));
  ASSERT_TRUE(window) << window.error().text;
  std::vector<WindowAppearance> seen;
  (*window)->set_callbacks(
      {.appearance_changed = [&](WindowAppearance appearance) { seen.push_back(appearance); }});
  EXPECT_EQ((*window)->appearance(), WindowAppearance::Light);

  (*platform)->set_desktop_services(std::make_shared<platform_linux::DesktopServices>(
      platform_linux::DesktopServicesOptions{.bus_address = bus->address()}));
  for (int i = 0; i < 500 && seen.empty(); ++i) {
    (*platform)->pump();
    if (seen.empty()) std::this_thread::sleep_for(10ms);
  }
  EXPECT_EQ(seen, std::vector{WindowAppearance::Dark});
  EXPECT_EQ((*window)->appearance(), WindowAppearance::Dark);
  EXPECT_EQ((*platform)->appearance(), WindowAppearance::Dark);

  // A window opened later starts dark.
  auto later = (*platform)->open_window(WindowOptions().bounds({{0, 0}, {64, 48}}));
  ASSERT_TRUE(later) << later.error().text;
  EXPECT_EQ((*later)->appearance(), WindowAppearance::Dark);
}

}  // namespace
}  // namespace toolkit::sdl
