#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "toolkit/platform_sdl/png_image.h"

extern char** environ;

namespace toolkit::gl {
namespace {

// Runs the window shot program with `args`; its exit status, or -1.
int run_window_shot(std::vector<std::string> args) {
  args.insert(args.begin(), KESTROV_WINDOW_SHOT);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// The screenshot command shows the page as the renderer draws it, not a flat colour.
TEST(WindowShot, WritesThePageTheRendererDrew) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::string folder_template =
      (std::filesystem::temp_directory_path() / "kestrov-shot-XXXXXX").string();
  ASSERT_NE(mkdtemp(folder_template.data()), nullptr);
  std::filesystem::path folder = folder_template;
  for (std::string mode : {"light", "dark"}) {
    std::filesystem::path out = folder / (mode + ".png");
    ASSERT_EQ(run_window_shot({out.string(), "320", "200", mode}), 0) << mode;
    std::ifstream file(out, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
    auto image = sdl::decode_png(bytes);
    ASSERT_TRUE(image.has_value()) << mode;
    ASSERT_EQ(image->width, 320);
    ASSERT_EQ(image->height, 200);
    int button = 0;  // the button's blue
    int ink = 0;     // the title's and the text's glyphs on the card
    for (int y = 0; y < image->height; ++y) {
      for (int x = 0; x < image->width; ++x) {
        RgbaImage::Pixel p = image->at(x, y);
        button += p.r == 0x25 && p.g == 0x63 && p.b == 0xeb;
        ink += mode == "light" ? p.r < 0x60 : (p.r > 0xe0 && p.b > 0xe0 && p.b < 0xff);
      }
    }
    EXPECT_GT(button, 400) << mode;
    EXPECT_GT(ink, 50) << mode;
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace toolkit::gl
