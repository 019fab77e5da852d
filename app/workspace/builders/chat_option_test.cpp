#include "app/workspace/builders/chat_option.h"

#include <gtest/gtest.h>

#include <atomic>

#include "app/kit/builder_test_support.h"

namespace kestrov_ide::workspace::builders {
namespace {

class ChatOptionTest : public kit::testing::BuilderTest {
 protected:
  // Draws the option and clicks it; how many times its handler ran.
  int clicks_after_click(std::uint8_t state, bool locked_now, bool ready_now) {
    int clicks = 0;
    locked.store(locked_now);
    ready.store(ready_now);
    draw(widgets::ThemeMode::Light, [&](toolkit::App&) -> toolkit::AnyElement {
      return chat_option_element(
          "chat-option", "Plan first", state, false, locked, ready,
          [&](const toolkit::ClickEvent&, toolkit::Window&, toolkit::App&) { ++clicks; });
    });
    EXPECT_EQ(element("chat-option").text, "Plan first");
    const toolkit::Bounds box = bounds("chat-option");
    app_.simulate_click(*page_,
                        {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
    return clicks;
  }

  std::atomic<bool> locked{false};
  std::atomic<bool> ready{false};
};

TEST_F(ChatOptionTest, RunsItsHandlerOnlyWhileActive) {
  EXPECT_EQ(clicks_after_click(1, false, false), 1);
  EXPECT_EQ(clicks_after_click(0, false, true), 1);
  EXPECT_EQ(clicks_after_click(0, false, false), 0);
  EXPECT_EQ(clicks_after_click(1, true, true), 0);
}

}  // namespace
}  // namespace kestrov_ide::workspace::builders
