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

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/kit/app_theme.h"
#include "kernel/fs.h"
#include "testing/gallery/gallery_page.h"
#include "testing/gallery/image_compare.h"
#include "testing/shots/offscreen_shots.h"
#include "toolkit/platform_sdl/png_image.h"
#include "widgets/theme/theme.h"

namespace {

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

// Opens the page's window in the shot's appearance.
kestrov_shots::OpenWindow open_page(const Shot& shot) {
  return [shot](App& app) {
    widgets::set_theme_mode(app, shot.mode);
    kestrov_ide::kit::apply_app_theme(app);
    return kestrov_shots::open_build_window(app, shot.page->size,
                                            std::string("Gallery: ") + std::string(shot.page->name),
                                            shot.page->build);
  };
}

}  // namespace

int main(int argc, char** argv) {
  auto options = parse_options(argc, argv);
  if (!options) {
    std::fprintf(stderr, "usage: %s --out DIR [--page NAME] [--compare REF_DIR]\n", argv[0]);
    return 2;
  }
  if (!kestrov_shots::make_out_folder(options->out)) return 1;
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

  const bool all_kept = kestrov_shots::run_offscreen_shots(
      "kestrov-gallery", [&](AsyncApp acx) -> boost::asio::awaitable<bool> {
        bool kept = true;
        for (const Shot& shot : shots) {
          auto image = co_await kestrov_shots::take_shot(acx, open_page(shot), shot.page->prepare);
          kept = (image && keep_shot(*options, shot, *image)) && kept;
        }
        co_return kept;
      });
  return all_kept ? 0 : 1;
}
