#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/workspace/entries/image_target.h"
#include "app/workspace/entries/testing_entry_context.h"
#include "kernel/bilingual.h"
#include "toolkit/platform_sdl/png_image.h"

namespace kestrov_ide::workspace::entries {
namespace {

using kestrov_ide_engine::timeline::ItemStatus;

// The smallest baseline JPEG: one 8 × 8 grey block, one Huffman code for each table.
std::vector<std::uint8_t> image_entry_jpeg() {
  std::vector<std::uint8_t> bytes = {0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x43, 0x00};
  bytes.insert(bytes.end(), 64, 0x01);
  const std::vector<std::uint8_t> rest = {
      0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00, 0x08, 0x00, 0x08, 0x01, 0x01, 0x11, 0x00,  // SOF0
      0xFF, 0xC4, 0x00, 0x14, 0x00, 0x01, 0,    0,    0,    0,    0,    0,    0,    0,
      0,    0,    0,    0,    0,    0,    0,    0x00, 0xFF, 0xC4, 0x00, 0x14, 0x10, 0x01,
      0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
      0,    0x00, 0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00,  // SOS
      0x3F, 0xFF, 0xD9};
  bytes.insert(bytes.end(), rest.begin(), rest.end());
  return bytes;
}

class ImageEntryTest : public testing::EntryTest {
 protected:
  void SetUp() override {
    kestrov_kernel::UI_ENGLISH = true;
    folder_ = std::filesystem::temp_directory_path() /
              ("kestrov-image-entry-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    png_ = (folder_ / "shot.png").string();
    jpeg_ = (folder_ / "photo.jpg").string();
    toolkit::RgbaImage image{.width = 2, .height = 2, .pixels = std::vector<std::uint8_t>(16, 200)};
    ASSERT_TRUE(toolkit::sdl::write_png(png_, image).has_value());
    std::ofstream(jpeg_, std::ios::binary)
        .write(reinterpret_cast<const char*>(image_entry_jpeg().data()),
               static_cast<std::streamsize>(image_entry_jpeg().size()));
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  void add(std::string key, std::string path, ItemStatus status = ItemStatus::Completed,
           std::optional<std::string> caption = std::nullopt, bool settled = false) {
    timeline_.push(
        TimelineEntry{.body = Item(Item::Image{std::move(path), std::move(caption), status}),
                      .key = std::move(key),
                      .settled = settled});
  }

  std::filesystem::path folder_;
  std::string png_;
  std::string jpeg_;
};

TEST_F(ImageEntryTest, OpenPassesOnlyWebAddressesAndExistingImageFiles) {
  const std::string text_file = (folder_ / "notes.txt").string();
  std::ofstream(text_file) << "not an image";
  struct Case {
    std::string source;
    std::optional<std::string> target;
  };
  const Case cases[] = {
      {"https://example.com/a.png", "https://example.com/a.png"},
      {"HTTP://example.com/a.png", "HTTP://example.com/a.png"},
      {png_, png_},
      {jpeg_, jpeg_},
      {"file://" + png_, std::nullopt},
      {"javascript:alert(1)", std::nullopt},
      {"https://example.com/a b", std::nullopt},
      {(folder_ / "gone.png").string(), std::nullopt},
      {folder_.string(), std::nullopt},
      {text_file, std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(image_open_target(c.source), c.target) << c.source;
}

TEST_F(ImageEntryTest, APresentImageShowsWithItsButtons) {
  add("png", png_, ItemStatus::Completed, "a **red** square");
  add("jpeg", jpeg_);
  for (const widgets::ThemeMode mode : kit::testing::MODES) {
    draw_entry(mode, "png");
    EXPECT_NE(window().find_element("zoom-img-png"), nullptr);
    EXPECT_EQ(element("img-cap-png").text, "a red square");  // read as Markdown
    EXPECT_NE(element("page").text.find("shot.pngSave imageOpen"), std::string::npos);
  }
  click_centre("open-img-png");
  click_centre("save-img-png");
  click_centre("zoom-img-png");
  draw_entry(widgets::ThemeMode::Light, "jpeg");
  click_centre("open-img-jpeg");
  EXPECT_EQ(recorded_.opened, (std::vector<std::string>{png_, jpeg_}));
  EXPECT_EQ(recorded_.not_available, 2);  // saving and the viewer come later
}

TEST_F(ImageEntryTest, AMissingFileShowsTheNoticeOnceReady) {
  const std::string gone = (folder_ / "gone.png").string();
  add("gone", gone);
  add("web", "https://example.com/a.png");
  add("generating", "", ItemStatus::Running, "a cat");
  add("interrupted", "", ItemStatus::Running, std::nullopt, true);
  add("windows", "C:\\shots\\last.png", ItemStatus::Running);

  draw_entry(widgets::ThemeMode::Light, "gone");
  EXPECT_EQ(element("page").text, "gone.pngImage file is no longer on disk (" + gone + ")");
  EXPECT_EQ(window().find_element("open-img-gone"), nullptr);
  draw_entry(widgets::ThemeMode::Light, "web");
  EXPECT_EQ(element("page").text,
            "a.pngImage file is no longer on disk (https://example.com/a.png)");
  draw_entry(widgets::ThemeMode::Dark, "generating");
  EXPECT_EQ(element("page").text, "Generating image…a cat");
  draw_entry(widgets::ThemeMode::Dark, "interrupted");
  EXPECT_EQ(element("page").text, "Viewed image");
  kestrov_kernel::UI_ENGLISH = false;
  draw_entry(widgets::ThemeMode::Dark, "interrupted");
  EXPECT_EQ(element("page").text, "Ảnh đã chụp / xem");
  kestrov_kernel::UI_ENGLISH = true;
  EXPECT_EQ(image_title("C:\\shots\\last.png"), "last.png");
  EXPECT_EQ(image_title("shots/"), std::nullopt);
}

}  // namespace
}  // namespace kestrov_ide::workspace::entries
