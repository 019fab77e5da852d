#include "testing/shots/offscreen_shots.h"

#include <chrono>
#include <cstdio>
#include <utility>

#include "app/kit/assets/embedded_assets.h"
#include "app/kit/builtin_fonts.h"
#include "app/kit/motion.h"
#include "kernel/async/task.h"
#include "toolkit/app/application.h"
#include "toolkit/platform_sdl/sdl_platform.h"
#include "toolkit/platform_sdl/sdl_window.h"
#include "widgets/theme/theme.h"

namespace kestrov_shots {
namespace {

using namespace std::chrono_literals;
using toolkit::App;
using toolkit::AsyncApp;

// Waits until the window drew what it was asked to and stayed clean for a while, so a
// loaded machine takes its shot as late as it needs; gives up after ten seconds.
boost::asio::awaitable<void> settle(AsyncApp cx, toolkit::AnyWindowHandle window) {
  int quiet_checks = 0;
  for (int check = 0; check < 100 && quiet_checks < 3; ++check) {
    co_await cx.timer(100ms);
    bool dirty = cx.update_window(window, [](toolkit::Window& shown, App&) {
                     return shown.is_dirty();
                   }).value_or(false);
    quiet_checks = dirty ? 0 : quiet_checks + 1;
  }
}

}  // namespace

toolkit::AnyElement BuildView::render(toolkit::Window& window, toolkit::Context<BuildView>& cx) {
  return build(window, cx);
}

std::optional<toolkit::AnyWindowHandle> open_build_window(
    App& app, toolkit::Size size, std::string title,
    std::function<toolkit::AnyElement(toolkit::Window&, App&)> build) {
  auto opened = app.open_window<BuildView>(
      toolkit::WindowOptions().bounds({{0, 0}, size}).title(std::move(title)),
      [&](toolkit::Window&, App& app) { return app.new_entity(BuildView{std::move(build)}); });
  if (!opened) {
    std::fprintf(stderr, "%s\n", opened.error().text.c_str());
    return std::nullopt;
  }
  return *opened;
}

boost::asio::awaitable<std::optional<toolkit::RgbaImage>> take_shot(AsyncApp cx, OpenWindow open,
                                                                    PrepareWindow prepare) {
  std::optional<toolkit::AnyWindowHandle> window;
  (void)cx.update([&](App& app) { window = open(app); });
  if (!window) co_return std::nullopt;
  if (prepare) {
    co_await cx.timer(100ms);
    (void)cx.update_window(*window, [&](toolkit::Window& shown, App& app) { prepare(shown, app); });
  }
  // Pictures decode away from the UI thread and ask for a frame when ready: the shot
  // waits until a while passed with no new frame asked for.
  co_await settle(cx, *window);
  std::optional<toolkit::RgbaImage> image;
  (void)cx.update([&](App& app) {
    auto* desktop = static_cast<toolkit::sdl::SdlWindow*>(app.platform_window(*window));
    auto shot_image = desktop->screenshot();
    if (shot_image)
      image = std::move(*shot_image);
    else
      std::fprintf(stderr, "%s\n", shot_image.error().text.c_str());
    (void)app.update_window(*window, [](toolkit::Window& shown, App&) { shown.remove_window(); });
  });
  co_return image;
}

bool write_shot(const std::filesystem::path& path, const toolkit::RgbaImage& image) {
  if (auto written = toolkit::sdl::write_png(path, image); !written) {
    std::fprintf(stderr, "%s\n", written.error().text.c_str());
    return false;
  }
  std::printf("%s\n", path.c_str());
  return true;
}

bool run_offscreen_shots(std::string_view program, ShotLoop shots) {
  auto platform = toolkit::sdl::SdlPlatform::create(std::string(program));
  if (!platform) {
    std::fprintf(stderr, "%s\n", platform.error().text.c_str());
    return false;
  }
  kestrov_ide::kit::fix_motion_clock(1.25);
  kestrov_ide::kit::BUILTIN_FONTS_LOADED = true;
  bool all_kept = false;
  toolkit::Application(*platform)
      .with_assets(kestrov_ide::kit::app_asset_source())
      .run([&](App& cx) {
        widgets::install_theme(cx);
        cx.spawn([&](AsyncApp acx) -> boost::asio::awaitable<void> {
            all_kept = co_await shots(acx);
            (void)acx.update([](App& app) { app.quit(); });
          }).detach();
      });
  return all_kept;
}

bool make_out_folder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "cannot make %s: %s\n", folder.c_str(), error.message().c_str());
    return false;
  }
  return true;
}

std::expected<std::filesystem::path, int> out_folder_argument(int argc, char** argv) {
  if (argc != 3 || std::string_view(argv[1]) != "--out") {
    std::fprintf(stderr, "usage: %s --out DIR\n", argv[0]);
    return std::unexpected(2);
  }
  std::filesystem::path out = argv[2];
  if (!make_out_folder(out)) return std::unexpected(1);
  return out;
}

}  // namespace kestrov_shots
