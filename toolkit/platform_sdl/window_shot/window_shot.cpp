// Opens a window on the desktop (or SDL's offscreen driver), draws one frame and writes
// what the window shows as a PNG file.
//
//   kestrov_window_shot <out.png> [width height] [light|dark]

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "toolkit/app/application.h"
#include "toolkit/platform_sdl/png_image.h"
#include "toolkit/platform_sdl/sdl_platform.h"
#include "toolkit/platform_sdl/sdl_window.h"

namespace {

struct Blank {
  void render(toolkit::Window&, toolkit::Context<Blank>&) {}
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <out.png> [width height] [light|dark]\n", argv[0]);
    return 2;
  }
  std::string out = argv[1];
  float width = argc >= 4 ? std::strtof(argv[2], nullptr) : 640;
  float height = argc >= 4 ? std::strtof(argv[3], nullptr) : 400;
  bool dark = argc >= 5 && std::string_view(argv[4]) == "dark";
  if (width < 1 || height < 1) {
    std::fprintf(stderr, "the width and height must be positive numbers\n");
    return 2;
  }

  auto platform = toolkit::sdl::SdlPlatform::create("kestrov-window-shot");
  if (!platform) {
    std::fprintf(stderr, "%s\n", platform.error().text.c_str());
    return 1;
  }
  int status = 1;
  toolkit::Application(*platform).run([&](toolkit::App& cx) {
    auto window = cx.open_window<Blank>(
        toolkit::WindowOptions().bounds({{0, 0}, {width, height}}).title("Window shot"),
        [](toolkit::Window&, toolkit::App& app) { return app.new_entity(Blank{}); });
    if (!window) {
      std::fprintf(stderr, "%s\n", window.error().text.c_str());
      cx.quit();
      return;
    }
    auto* sdl_window = static_cast<toolkit::sdl::SdlWindow*>(cx.platform_window(*window));
    if (dark) sdl_window->set_clear_color({0.11f, 0.11f, 0.12f, 1});
    // After the first frame the window shows what the app drew.
    cx.to_async().post([&, sdl_window](toolkit::App& app) {
      auto image = sdl_window->screenshot();
      if (!image) {
        std::fprintf(stderr, "%s\n", image.error().text.c_str());
      } else if (auto written = toolkit::sdl::write_png(out, *image); !written) {
        std::fprintf(stderr, "%s\n", written.error().text.c_str());
      } else {
        std::printf("%s: %dx%d pixels from the %s driver\n", out.c_str(), image->width,
                    image->height, (*platform)->video_driver().c_str());
        status = 0;
      }
      app.quit();
    });
  });
  return status;
}
