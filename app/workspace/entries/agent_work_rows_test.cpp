#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/workspace/entries/testing_work_rows.h"

namespace kestrov_ide::workspace::entries {
namespace {

using Status = kestrov_ide_engine::timeline::ItemStatus;

class ToolCallRowTest : public testing::WorkRowTest {};

TEST_F(ToolCallRowTest, MarkAndWordFollowTheStatus) {
  struct Case {
    const char* what;
    Status status;
    bool settled;
    std::string_view mark;
    std::string_view text;
  };
  const Case cases[] = {
      {"runs", Status::Running, false, "spinner", "Tool: read_filerunning"},
      {"interrupted", Status::Running, true, "bot", "Tool: read_filerunning"},
      {"completed", Status::Completed, true, "bot", "Tool: read_file"},
      {"declined", Status::Declined, true, "bot", "Tool: read_filedeclined"},
      {"failed", Status::Failed, true, "bot", "Tool: read_filefailed"},
  };
  for (const Case& c : cases) {
    add("t1", Item::HarnessTool{.title = "read_file", .status = c.status}, c.settled);
    draw_entry(widgets::ThemeMode::Light, "t1");
    EXPECT_EQ(icons(), std::vector<std::string>{std::string(c.mark)}) << c.what;
    EXPECT_EQ(element("page").text, c.text) << c.what;
  }
  EXPECT_EQ(icon("bot")->color, toolkit::rgb(0x65656D));
}

TEST_F(ToolCallRowTest, VietnameseTitleAndEmptyName) {
  kestrov_kernel::UI_ENGLISH = false;
  add("t1", Item::HarnessTool{.title = "", .status = Status::Declined}, true);
  draw_entry(widgets::ThemeMode::Dark, "t1");
  EXPECT_EQ(element("page").text, "Công cụ: bị từ chối");
}

class SubAgentRowTest : public testing::WorkRowTest {
 protected:
  static Item::SubAgent step(std::string name, std::vector<std::string> agents, Status status) {
    Item::SubAgent agent;
    agent.name = std::move(name);
    agent.agents = std::move(agents);
    agent.count = std::max<std::uint64_t>(1, agent.agents.size());
    agent.status = status;
    return agent;
  }
};

TEST_F(SubAgentRowTest, SpawnStepRunsThenOpensItsFirstAgent) {
  add("s1", step("spawn_agent", {"thread-a", "thread-b", "thread-c"}, Status::Running));
  draw_entry(widgets::ThemeMode::Light, "s1");
  EXPECT_EQ(icons(), (std::vector<std::string>{"spinner", "chevron-right"}));
  EXPECT_EQ(element("sa-step-s1").text, "Sub-agent · Spawned 3 agentsrunning");

  replace("s1", step("spawn_agent", {"thread-a", "thread-b", "thread-c"}, Status::Completed), true);
  redraw();
  EXPECT_EQ(icons(), (std::vector<std::string>{"bot", "chevron-right"}));
  EXPECT_EQ(icon("bot")->color, toolkit::rgb(0x3B5BFD));
  EXPECT_EQ(element("sa-step-s1").text, "Sub-agent · Spawned 3 agents");
  click_centre("sa-step-s1");
  EXPECT_EQ(opened_sessions_, std::vector<std::string>{"thread-a"});
}

TEST_F(SubAgentRowTest, StepWithoutAgentsHasNoChevronNorClick) {
  Item::SubAgent wait = step("wait", {}, Status::Declined);
  wait.model = "gpt-mini";
  add("s1", wait, true);
  draw_entry(widgets::ThemeMode::Dark, "s1");
  EXPECT_EQ(icons(), std::vector<std::string>{"bot"});
  EXPECT_EQ(icon("bot")->color, toolkit::rgb(0x6D8BFF));
  EXPECT_EQ(element("sa-step-s1").text, "Sub-agent · Waiting for resultgpt-minideclined");
  click_centre("sa-step-s1");
  EXPECT_TRUE(opened_sessions_.empty());
}

TEST_F(SubAgentRowTest, PromptShowsTwoLinesOfPlainWords) {
  Item::SubAgent send = step("send_input", {"thread-a"}, Status::Completed);
  send.prompt =
      "**Fix** the [parser](https://example.test/p)\n\n- then run the tests\nline three\nline "
      "four\nline five";
  add("s1", send, true);
  draw_entry(widgets::ThemeMode::Light, "s1", 760);
  const toolkit::ElementRecord& prompt = element("sa-prompt-s1");
  EXPECT_EQ(prompt.text, "Fix the parser\nthen run the tests\nline three\nline four\nline five");
  EXPECT_EQ(prompt.text_style.line_clamp, 2u);
  EXPECT_LE(prompt.bounds.size.height, 2 * line_height(prompt.text_style) + 0.5f);
  EXPECT_GE(prompt.bounds.origin.x - bounds("sa-step-s1").origin.x, 22.0f);
}

}  // namespace
}  // namespace kestrov_ide::workspace::entries
