#include "app/workspace/entries/work_texts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "kernel/bilingual.h"

namespace kestrov_ide::workspace::entries {
namespace {

// Runs the test body in one UI language and puts the language back.
class WorkTextsTest : public ::testing::Test {
 protected:
  ~WorkTextsTest() override { kestrov_kernel::UI_ENGLISH = english_; }
  void speak(bool english) { kestrov_kernel::UI_ENGLISH = english; }
  bool english_ = kestrov_kernel::UI_ENGLISH.load();
};

TEST_F(WorkTextsTest, DurationsOfCommandsAndToolCalls) {
  struct Case {
    std::optional<std::int64_t> ms;
    std::optional<std::string> command;
    std::optional<std::string> tool;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, std::nullopt},
      {0, std::nullopt, "0ms"},
      {-5, std::nullopt, "-5ms"},
      {99, std::nullopt, "99ms"},
      {100, "100ms", "100ms"},
      {999, "999ms", "999ms"},
      {1000, "1s", "1.0s"},
      {1500, "1s", "1.5s"},
      {1999, "1s", "2.0s"},
      {12'345, "12s", "12.3s"},
      {61'000, "1m 01s", "61.0s"},
      {3'725'000, "1h 2m 05s", "3725.0s"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(command_duration_text(c.ms), c.command) << c.ms.value_or(-1);
    EXPECT_EQ(tool_duration_text(c.ms), c.tool) << c.ms.value_or(-1);
  }
}

TEST_F(WorkTextsTest, ToolTitlesNameTheServerElseThePreviewStep) {
  speak(true);
  EXPECT_EQ(tool_call_title("search_docs", std::string("docs")), "docs · search_docs");
  EXPECT_EQ(tool_call_title("search_docs", std::nullopt), "search_docs");
  EXPECT_EQ(tool_call_title("preview_open", std::nullopt), "Opened the page in the preview");
  EXPECT_EQ(tool_call_title("preview_open", std::string("app")), "app · preview_open");
  EXPECT_EQ(tool_call_title("preview_opened", std::nullopt), "preview_opened");
  speak(false);
  EXPECT_EQ(tool_call_title("preview_screenshot", std::nullopt), "Chụp trang trên Xem trước");
}

TEST_F(WorkTextsTest, UserRejectionIsFoundInAnyLetterCase) {
  EXPECT_TRUE(is_user_rejection("User Rejected MCP Tool Call: no"));
  EXPECT_TRUE(is_user_rejection("error: user rejected mcp tool call"));
  EXPECT_FALSE(is_user_rejection("user rejected the call"));
  EXPECT_FALSE(is_user_rejection(""));
}

}  // namespace
}  // namespace kestrov_ide::workspace::entries
