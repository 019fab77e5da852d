#include "app/workspace/entries/durations.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "kernel/testing_dir.h"
#include "kernel/testing_env.h"

namespace kestrov_ide::workspace::entries {
namespace {

TEST(FormatDuration, TenthsOfASecondThenWholeParts) {
  struct Case {
    std::uint64_t milliseconds;
    std::string_view text;
  };
  const Case cases[] = {
      {0, "0.0s"},
      {49, "0.0s"},
      {50, "0.1s"},
      {1'234, "1.2s"},
      {1'250, "1.3s"},
      {3'000, "3.0s"},
      {59'949, "59.9s"},
      {59'950, "1m 0s"},
      {61'500, "1m 1s"},
      {3'599'999, "59m 59s"},
      {3'600'000, "1h 0m 0s"},
      {86'399'999, "23h 59m 59s"},
      {86'400'000, "1d 0h 0m 0s"},
      {90'061'000, "1d 1h 1m 1s"},
      {UINT64_MAX, "213503982334d 14h 25m 51s"},
  };
  for (const Case& c : cases) EXPECT_EQ(format_duration_ms(c.milliseconds), c.text);
}

class PreviewShotTest : public ::testing::Test {
 protected:
  std::filesystem::path shot(std::string_view stem) {
    return home_.path() / "ide" / "preview-shots" / (std::string(stem) + ".png");
  }
  void write_shot(std::string_view stem) {
    std::filesystem::create_directories(shot(stem).parent_path());
    std::ofstream(shot(stem)) << "png";
  }

  kestrov_kernel::TempDir home_;
  kestrov_kernel::ScopedEnv env_{{"KESTROV_HOME", home_.path().c_str()}};
};

TEST_F(PreviewShotTest, FindsTheScreenshotUnderTheStepsStem) {
  const std::string long_name(60, 'x');
  struct Case {
    std::string step;
    std::string stem;
  };
  const Case cases[] = {
      {"Open http://localhost:3000/", "Openhttplocalhost3000"},
      {"--Home Page--", "HomePage"},
      {"step_42", "step42"},
      {"?!  …", "page"},
      {"", "page"},
      {"trang-chủ", "trang-ch"},
      {long_name + "-", std::string(48, 'x')},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(find_preview_shot(c.step), std::nullopt) << c.step;
    write_shot(c.stem);
    EXPECT_EQ(find_preview_shot(c.step), shot(c.stem).string()) << c.step;
    std::filesystem::remove(shot(c.stem));
  }
}

TEST_F(PreviewShotTest, AFolderIsNoScreenshot) {
  std::filesystem::create_directories(shot("page"));
  EXPECT_EQ(find_preview_shot("page"), std::nullopt);
}

}  // namespace
}  // namespace kestrov_ide::workspace::entries
