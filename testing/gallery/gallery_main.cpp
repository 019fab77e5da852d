// Draws every component of the widget library and the app's kit, in the light and the
// dark appearance, through the real renderer, and writes each page as a PNG file:
//
//   SDL_VIDEODRIVER=offscreen kestrov_gallery --out DIR [--page NAME] [--compare REF_DIR]
//
// writes DIR/<page>-light.png and DIR/<page>-dark.png. With --compare, each shot is
// checked against the file of the same name in REF_DIR; a shot that differs writes
// DIR/<page>-<mode>-diff.png and the program ends with status 1.
// The motion clock is held still, so spinners and shimmers draw the same each run.

#include <boost/asio/awaitable.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/kit/app_theme.h"
#include "app/kit/assets/embedded_assets.h"
#include "app/kit/builtin_fonts.h"
#include "app/kit/motion.h"
#include "kernel/async/task.h"
#include "kernel/fs.h"
#include "testing/gallery/gallery_page.h"
#include "testing/gallery/image_compare.h"
#include "toolkit/app/application.h"
#include "toolkit/platform_sdl/png_image.h"
#include "toolkit/platform_sdl/sdl_platform.h"
#include "toolkit/platform_sdl/sdl_window.h"
#include "widgets/theme/theme.h"

namespace {

using namespace std::chrono_literals;
using kestrov_gallery::GalleryPage;
using toolkit::App;
using toolkit::AsyncApp;

// Anti-aliasing and glyph rasterisation differ a little between Mesa builds.
constexpr std::uint8_t CHANNEL_TOLERANCE = 24;
constexpr double MOST_DIFFERING_SHARE = 0.002;

struct Options {
  std::filesystem::path out;
  std::optional<std::filesystem::path> compare;
  std::optional<std::string> page;
};

std::optional<Options> parse_options(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string_view flag = argv[i];
    if (flag == "--out")
      options.out = argv[i + 1];
    else if (flag == "--compare")
      options.compare = argv[i + 1];
    else if (flag == "--page")
      options.page = argv[i + 1];
    else
      return std::nullopt;
  }
  if (argc % 2 == 0 || options.out.empty()) return std::nullopt;
  return options;
}

struct PageView {
  const GalleryPage* page;
  toolkit::AnyElement render(toolkit::Window& window, toolkit::Context<PageView>& cx) {
    return page->build(window, cx);
  }
};

struct Shot {
  const GalleryPage* page;
  widgets::ThemeMode mode;
  std::string file_name() const {
    return std::string(page->name) + (mode == widgets::ThemeMode::Dark ? "-dark" : "-light");
  }
};

// Writes the shot and compares it with its reference; false when it could not be
// written or differs.
bool keep_shot(const Options& options, const Shot& shot, const toolkit::RgbaImage& image) {
  auto path = options.out / (shot.file_name() + ".png");
  if (auto written = toolkit::sdl::write_png(path, image); !written) {
    std::fprintf(stderr, "%s\n", written.error().text.c_str());
    return false;
  }
  if (!options.compare) {
    std::printf("%s\n", path.c_str());
    return true;
  }
  auto reference_path = *options.compare / (shot.file_name() + ".png");
  auto bytes = kestrov_kernel::read_file(reference_path);
  if (!bytes) {
    std::fprintf(stderr, "%s: no reference: %s\n", shot.file_name().c_str(),
                 bytes.error().text.c_str());
    return false;
  }
  auto reference =
      toolkit::sdl::decode_png(std::vector<std::uint8_t>(bytes->begin(), bytes->end()));
  if (!reference) {
    std::fprintf(stderr, "%s: %s\n", reference_path.c_str(), reference.error().text.c_str());
    return false;
  }
  auto difference = kestrov_gallery::compare_images(image, *reference, CHANNEL_TOLERANCE);
  std::printf("%s: %.4f%% of pixels differ (largest channel difference %d)\n",
              shot.file_name().c_str(), difference.differing_share * 100,
              difference.largest_channel_difference);
  if (difference.same_size && difference.differing_share <= MOST_DIFFERING_SHARE) return true;
  auto diff_path = options.out / (shot.file_name() + "-diff.png");
  (void)toolkit::sdl::write_png(
      diff_path, kestrov_gallery::difference_image(image, *reference, CHANNEL_TOLERANCE));
  std::fprintf(stderr, "%s differs from its reference; see %s\n", shot.file_name().c_str(),
               diff_path.c_str());
  return false;
}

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

// Opens a window for the shot, waits until its pictures have come in and the frames
// have settled, and reads back what it shows.
boost::asio::awaitable<std::optional<toolkit::RgbaImage>> take(AsyncApp cx, Shot shot) {
  std::optional<toolkit::AnyWindowHandle> window;
  (void)cx.update([&](App& app) {
    widgets::set_theme_mode(app, shot.mode);
    kestrov_ide::kit::apply_app_theme(app);
    auto opened = app.open_window<PageView>(
        toolkit::WindowOptions()
            .bounds({{0, 0}, shot.page->size})
            .title(std::string("Gallery: ") + std::string(shot.page->name)),
        [&](toolkit::Window&, App& app) { return app.new_entity(PageView{shot.page}); });
    if (!opened) {
      std::fprintf(stderr, "%s\n", opened.error().text.c_str());
      return;
    }
    window = *opened;
  });
  if (!window) co_return std::nullopt;
  if (shot.page->prepare) {
    co_await cx.timer(100ms);
    (void)cx.update_window(
        *window, [&](toolkit::Window& shown, App& app) { shot.page->prepare(shown, app); });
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

}  // namespace

int main(int argc, char** argv) {
  auto options = parse_options(argc, argv);
  if (!options) {
    std::fprintf(stderr, "usage: %s --out DIR [--page NAME] [--compare REF_DIR]\n", argv[0]);
    return 2;
  }
  std::error_code error;
  std::filesystem::create_directories(options->out, error);
  if (error) {
    std::fprintf(stderr, "cannot make %s: %s\n", options->out.c_str(), error.message().c_str());
    return 1;
  }
  std::vector<Shot> shots;
  for (const GalleryPage& page : kestrov_gallery::gallery_pages()) {
    if (options->page && *options->page != page.name) continue;
    shots.push_back({&page, widgets::ThemeMode::Light});
    shots.push_back({&page, widgets::ThemeMode::Dark});
  }
  if (shots.empty()) {
    std::fprintf(stderr, "no page is called %s\n", options->page->c_str());
    return 2;
  }

  auto platform = toolkit::sdl::SdlPlatform::create("kestrov-gallery");
  if (!platform) {
    std::fprintf(stderr, "%s\n", platform.error().text.c_str());
    return 1;
  }
  kestrov_ide::kit::fix_motion_clock(1.25);
  kestrov_ide::kit::BUILTIN_FONTS_LOADED = true;
  bool all_kept = true;
  toolkit::Application(*platform)
      .with_assets(kestrov_ide::kit::app_asset_source())
      .run([&](App& cx) {
        widgets::install_theme(cx);
        cx.spawn([&](AsyncApp acx) -> boost::asio::awaitable<void> {
            for (const Shot& shot : shots) {
              auto image = co_await take(acx, shot);
              all_kept = (image && keep_shot(*options, shot, *image)) && all_kept;
            }
            (void)acx.update([](App& app) { app.quit(); });
          }).detach();
      });
  return all_kept ? 0 : 1;
}
