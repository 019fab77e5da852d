// Draws the main window as it opens on a fresh data folder, with nothing in it yet, in
// the light and the dark appearance and in English and Vietnamese, through the real
// renderer, and writes each as a PNG file:
//
//   SDL_VIDEODRIVER=offscreen kestrov_workbench_shots --out DIR
//
// writes DIR/workbench-<light|dark>-<en|vi>.png. The motion clock is held still and no
// core runs, so the shots come out the same each run.

#include <stdlib.h>
#include <boost/asio/awaitable.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/kit/assets/embedded_assets.h"
#include "app/kit/builtin_fonts.h"
#include "app/kit/motion.h"
#include "app/workspace/workspace_window.h"
#include "kernel/async/task.h"
#include "kernel/bilingual.h"
#include "toolkit/app/application.h"
#include "toolkit/platform_sdl/png_image.h"
#include "toolkit/platform_sdl/sdl_platform.h"
#include "toolkit/platform_sdl/sdl_window.h"
#include "widgets/theme/theme.h"

namespace {

using namespace std::chrono_literals;
using kestrov_ide::workspace::Workspace;
using toolkit::App;
using toolkit::AsyncApp;
namespace fs = std::filesystem;

struct Shot {
  bool dark;
  bool english;
  std::string file_name() const {
    return std::string("workbench-") + (dark ? "dark" : "light") + (english ? "-en" : "-vi");
  }
};

// Waits until the window drew what it was asked to and stayed clean for a while.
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

// Opens the main window on `data_dir`, waits for it to settle and reads back what it shows.
boost::asio::awaitable<std::optional<toolkit::RgbaImage>> take(AsyncApp cx, Shot shot,
                                                               fs::path data_dir) {
  std::optional<toolkit::AnyWindowHandle> window;
  (void)cx.update([&](App& app) {
    kestrov_kernel::UI_ENGLISH = shot.english;
    kestrov_ide::workspace::WorkspaceStartData data;
    data.appearance = shot.dark ? "dark" : "light";
    data.ui_state.appearance = data.appearance;
    data.start.stores_folder = data_dir;
    auto opened = kestrov_ide::workspace::open_workspace_window_build(
        toolkit::WindowOptions().bounds({{0, 0}, {1280, 800}}).title("KESTROV Ruderuz"), app,
        std::move(data));
    if (!opened) {
      std::fprintf(stderr, "%s\n", opened.error().text.c_str());
      return;
    }
    window = *opened;
  });
  if (!window) co_return std::nullopt;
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

// A private data folder, removed at the end: the window reads and writes its state there.
struct ScratchHome {
  ScratchHome() {
    std::string pattern = (fs::temp_directory_path() / "kestrov-shots-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~ScratchHome() {
    std::error_code ignored;
    if (!path.empty()) fs::remove_all(path, ignored);
  }
  fs::path path;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || std::string_view(argv[1]) != "--out") {
    std::fprintf(stderr, "usage: %s --out DIR\n", argv[0]);
    return 2;
  }
  const fs::path out = argv[2];
  std::error_code error;
  fs::create_directories(out, error);
  if (error) {
    std::fprintf(stderr, "cannot make %s: %s\n", out.c_str(), error.message().c_str());
    return 1;
  }
  ScratchHome home;
  if (home.path.empty()) {
    std::fprintf(stderr, "cannot make a scratch data folder\n");
    return 1;
  }
  ::setenv("KESTROV_HOME", home.path.c_str(), 1);

  auto platform = toolkit::sdl::SdlPlatform::create("kestrov-workbench-shots");
  if (!platform) {
    std::fprintf(stderr, "%s\n", platform.error().text.c_str());
    return 1;
  }
  kestrov_ide::kit::fix_motion_clock(1.25);
  kestrov_ide::kit::BUILTIN_FONTS_LOADED = true;
  const std::vector<Shot> shots = {{false, true}, {true, true}, {false, false}, {true, false}};
  bool all_written = true;
  toolkit::Application(*platform)
      .with_assets(kestrov_ide::kit::app_asset_source())
      .run([&](App& cx) {
        widgets::install_theme(cx);
        cx.spawn([&](AsyncApp acx) -> boost::asio::awaitable<void> {
            for (const Shot& shot : shots) {
              // Each shot starts from a fresh data folder, as a first start would.
              const fs::path data_dir = home.path / shot.file_name();
              std::error_code made;
              fs::create_directories(data_dir, made);
              auto image = co_await take(acx, shot, data_dir);
              const fs::path path = out / (shot.file_name() + ".png");
              if (!image) {
                all_written = false;
                continue;
              }
              if (auto written = toolkit::sdl::write_png(path, *image); !written) {
                std::fprintf(stderr, "%s\n", written.error().text.c_str());
                all_written = false;
                continue;
              }
              std::printf("%s\n", path.c_str());
            }
            (void)acx.update([](App& app) { app.quit(); });
          }).detach();
      });
  return all_written ? 0 : 1;
}
