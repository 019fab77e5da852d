#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/workspace/builders/file_url.h"
#include "app/workspace/entries/testing_work_rows.h"
#include "app/workspace/entries/tool_call_shot.h"
#include "kernel/testing_env.h"

namespace kestrov_ide::workspace::entries {
namespace {

using Status = kestrov_ide_engine::timeline::ItemStatus;

Item::Tool mcp_call(std::string name, Status status) {
  Item::Tool call;
  call.name = std::move(name);
  call.status = status;
  return call;
}

class McpToolRowTest : public testing::WorkRowTest {
 protected:
  // A folder of its own, with a space and a "#" that the address must escape.
  McpToolRowTest()
      : folder_(std::filesystem::temp_directory_path() /
                ("kestrov mcp #" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::create_directories(folder_);
  }
  ~McpToolRowTest() override { std::filesystem::remove_all(folder_); }

  std::string write_png(const std::string& name) {
    // A 1 × 1 transparent PNG.
    static constexpr std::array<unsigned char, 67> PNG = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
        0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
        0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00, 0x0A, 0x49, 0x44, 0x41, 0x54, 0x78,
        0x9C, 0x63, 0x00, 0x01, 0x00, 0x00, 0x05, 0x00, 0x01, 0x0D, 0x0A, 0x2D, 0xB4, 0x00,
        0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
    const std::filesystem::path path = folder_ / name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(PNG.data()), PNG.size());
    return path.string();
  }

  std::filesystem::path folder_;
};

TEST_F(McpToolRowTest, TitleNamesTheServerOrThePreviewStep) {
  Item::Tool call = mcp_call("search_docs", Status::Completed);
  call.origin = "docs";
  call.duration_ms = 1500;
  add("m1", call, true);
  add("m2", mcp_call("search_docs", Status::Running));
  add("m3", mcp_call("preview_open", Status::Completed), true);
  draw_entry(widgets::ThemeMode::Light, "m1");
  EXPECT_EQ(element("toolcall-m1").text, "Tool:docs · search_docs1.5s");
  EXPECT_EQ(icons(), std::vector<std::string>{"blocks"});
  draw_entry(widgets::ThemeMode::Light, "m2");
  EXPECT_EQ(element("toolcall-m2").text, "Tool:search_docsrunning");
  EXPECT_EQ(icons(), std::vector<std::string>{"spinner"});
  kestrov_kernel::UI_ENGLISH = false;
  draw_entry(widgets::ThemeMode::Light, "m3");
  EXPECT_EQ(element("toolcall-m3").text, "Công cụ:Mở trang trên Xem trước");
}

TEST_F(McpToolRowTest, RejectionByTheUserReadsAsDeclinedInTheNormalColour) {
  Item::Tool call = mcp_call("write_file", Status::Failed);
  call.error = "User rejected MCP tool call";
  add("m1", call, true);
  draw_entry(widgets::ThemeMode::Light, "m1");
  EXPECT_EQ(icons(), (std::vector<std::string>{"blocks", "chevron-right"}));
  EXPECT_EQ(element("toolcall-m1").text, "Tool:write_filedeclined");
  EXPECT_FALSE(has("toolcall-out-m1"));

  click_centre("toolcall-m1");
  redraw();
  EXPECT_EQ(element("toolcall-out-m1").text, "User rejected MCP tool call");
  EXPECT_EQ(element("toolcall-out-m1").text_style.color, toolkit::rgb(0x09090B));
}

TEST_F(McpToolRowTest, OpenedFailureShowsResultThenError) {
  Item::Tool failed = mcp_call("query", Status::Failed);
  failed.result = "partial row";
  failed.error = "timeout";
  add("m1", failed, true);
  Item::Tool error_only = failed;
  error_only.result = "";
  add("m2", error_only, true);
  expanded_ = {"m1", "m2"};
  draw_entry(widgets::ThemeMode::Light, "m1");
  EXPECT_EQ(icons(), (std::vector<std::string>{"circle-x", "chevron-down"}));
  EXPECT_EQ(element("toolcall-out-m1").text, "partial row\n\ntimeout");
  EXPECT_EQ(element("toolcall-out-m1").text_style.color, toolkit::rgb(0xAD1F1F));
  draw_entry(widgets::ThemeMode::Light, "m2");
  EXPECT_EQ(element("toolcall-out-m2").text, "timeout");
}

TEST_F(McpToolRowTest, LongResultShowsItsFirstFourHundredLines) {
  Item::Tool call = mcp_call("dump", Status::Completed);
  std::string result;
  for (int i = 1; i <= 1000; ++i) result += "row " + std::to_string(i) + "\n";
  call.result = result;
  add("m1", call, true);
  expanded_ = {"m1"};
  draw_entry(widgets::ThemeMode::Light, "m1");
  const std::string& shown = element("toolcall-out-m1").text;
  EXPECT_TRUE(shown.starts_with("row 1\nrow 2\n")) << shown.substr(0, 40);
  EXPECT_TRUE(shown.ends_with("\nrow 400\n…")) << shown.substr(shown.size() - 40);
}

TEST_F(McpToolRowTest, CallWithoutResultOrErrorDoesNotOpen) {
  add("m1", mcp_call("ping", Status::Completed), true);
  expanded_ = {"m1"};
  draw_entry(widgets::ThemeMode::Light, "m1");
  EXPECT_EQ(icons(), std::vector<std::string>{"blocks"});
  EXPECT_FALSE(has("toolcall-out-m1"));
  click_centre("toolcall-m1");
  EXPECT_TRUE(recorded_.toggles.empty());
}

TEST_F(McpToolRowTest, ScreenshotOpensOnlyAnExistingImageFileByItsAddress) {
  const std::string shot = write_png("shot.png");
  Item::Tool call = mcp_call("preview_screenshot", Status::Completed);
  call.image_path = shot;
  add("m1", call, true);
  draw_entry(widgets::ThemeMode::Light, "m1");
  ASSERT_TRUE(has("toolcall-shot-m1"));
  EXPECT_LE(bounds("toolcall-shot-m1").size.width, 540.0f);
  click_centre("toolcall-shot-m1");
  ASSERT_EQ(recorded_.opened.size(), 1u);
  EXPECT_TRUE(recorded_.opened[0].starts_with("file:///")) << recorded_.opened[0];
  EXPECT_NE(recorded_.opened[0].find("kestrov%20mcp%20%23"), std::string::npos);
  EXPECT_EQ(builders::file_url_to_path(recorded_.opened[0]), std::filesystem::path(shot));

  // Gone since it was drawn: the box stays, the click opens nothing.
  std::filesystem::remove(shot);
  click_centre("toolcall-shot-m1");
  EXPECT_EQ(recorded_.opened.size(), 1u);
}

TEST_F(McpToolRowTest, PreviewScreenshotShowsTheShotSavedUnderItsKey) {
  const std::string home = folder_.string();
  const kestrov_kernel::ScopedEnv env{{"KESTROV_HOME", home.c_str()}};
  add("shot1", mcp_call("preview_screenshot", Status::Running));
  draw_entry(widgets::ThemeMode::Light, "shot1");
  EXPECT_FALSE(has("toolcall-shot-shot1"));  // nothing saved yet

  std::filesystem::create_directories(folder_ / "ide" / "preview-shots");
  std::filesystem::rename(write_png("saved.png"), folder_ / "ide" / "preview-shots" / "shot1.png");
  redraw();
  ASSERT_TRUE(has("toolcall-shot-shot1"));
  click_centre("toolcall-shot-shot1");
  ASSERT_EQ(recorded_.opened.size(), 1u);
  EXPECT_EQ(builders::file_url_to_path(recorded_.opened[0]),
            folder_ / "ide" / "preview-shots" / "shot1.png");
}

TEST_F(McpToolRowTest, BlankImagePathDrawsNoBox) {
  Item::Tool call = mcp_call("fetch", Status::Completed);
  call.image_path = "  ";
  add("m1", call, true);
  draw_entry(widgets::ThemeMode::Light, "m1");
  EXPECT_FALSE(has("toolcall-shot-m1"));
}

TEST_F(McpToolRowTest, OnlyAbsoluteRegularImageFilesHaveAnAddress) {
  const std::string png = write_png("ok.png");
  const std::string text = write_png("notes.txt");
  std::filesystem::create_directories(folder_ / "dir.png");
  EXPECT_TRUE(shot_open_address(png));
  EXPECT_FALSE(shot_open_address(text));
  EXPECT_FALSE(shot_open_address((folder_ / "dir.png").string()));
  EXPECT_FALSE(shot_open_address((folder_ / "missing.png").string()));
  EXPECT_FALSE(shot_open_address("ok.png"));
  EXPECT_FALSE(shot_open_address(""));
}

}  // namespace
}  // namespace kestrov_ide::workspace::entries
