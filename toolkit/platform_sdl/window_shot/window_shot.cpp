// Opens a window on the desktop (or SDL's offscreen driver), draws a small page through
// the renderer and writes what the window shows as a PNG file. A page of one's own
// starts the same way: open a window of a view; the renderer paints it.
//
//   kestrov_window_shot <out.png> [width height] [light|dark]

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "toolkit/app/application.h"
#include "toolkit/elements.h"
#include "toolkit/platform_sdl/png_image.h"
#include "toolkit/platform_sdl/sdl_platform.h"
#include "toolkit/platform_sdl/sdl_window.h"

// With a session bus, SDL 2.26's input-method support keeps a D-Bus reply after it quits;
// the leak checker of test builds is told so.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}

namespace {

using namespace toolkit;

// A title, a line of text and a button on a card, in the light or the dark look.
struct SamplePage {
  bool dark = false;
  AnyElement render(Window&, Context<SamplePage>&) {
    Hsla page = dark ? rgb(0x1c1c1f) : rgb(0xf4f4f5);
    Hsla card = dark ? rgb(0x27272a) : rgb(0xffffff);
    Hsla text = dark ? rgb(0xfafafa) : rgb(0x18181b);
    Hsla muted = dark ? rgb(0xa1a1aa) : rgb(0x52525b);
    return div().id("page").size_full().flex().items_center().justify_center().bg(page).child(
        div()
            .id("card")
            .flex()
            .flex_col()
            .gap(px(10))
            .padding(px(20))
            .rounded(px(12))
            .bg(card)
            .text_color(text)
            .child(div().id("title").text_size(px(20)).font_weight(600).child("Window shot"))
            .child(div().id("body").text_size(px(14)).text_color(muted).child(
                "Drawn through the renderer."))
            .child(div()
                       .id("button")
                       .self_start()
                       .padding_x(px(14))
                       .padding_y(px(6))
                       .rounded(px(8))
                       .bg(rgb(0x2563eb))
                       .text_color(rgb(0xffffff))
                       .text_size(px(14))
                       .child("Save")));
  }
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

  auto platform = sdl::SdlPlatform::create("kestrov-window-shot");
  if (!platform) {
    std::fprintf(stderr, "%s\n", platform.error().text.c_str());
    return 1;
  }
  int status = 1;
  Application(*platform).run([&](App& cx) {
    auto window = cx.open_window<SamplePage>(
        WindowOptions().bounds({{0, 0}, {width, height}}).title("Window shot"),
        [dark](Window&, App& app) { return app.new_entity(SamplePage{dark}); });
    if (!window) {
      std::fprintf(stderr, "%s\n", window.error().text.c_str());
      cx.quit();
      return;
    }
    auto* sdl_window = static_cast<sdl::SdlWindow*>(cx.platform_window(*window));
    // Once the first frame is drawn, the window shows what the app painted.
    (void)cx.update_window(*window, [&, sdl_window](Window& shown, App&) {
      shown.on_next_frame([&, sdl_window](Window&, App& app) {
        app.to_async().post([&, sdl_window](App& app) {
          auto image = sdl_window->screenshot();
          if (!image) {
            std::fprintf(stderr, "%s\n", image.error().text.c_str());
          } else if (auto written = sdl::write_png(out, *image); !written) {
            std::fprintf(stderr, "%s\n", written.error().text.c_str());
          } else {
            std::printf("%s: %dx%d pixels from the %s driver\n", out.c_str(), image->width,
                        image->height, (*platform)->video_driver().c_str());
            status = 0;
          }
          app.quit();
        });
      });
    });
  });
  return status;
}
