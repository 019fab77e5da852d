#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/workspace/entries/testing_entry_context.h"
#include "app/workspace/turn_cards/tool_run_summary.h"
#include "app/workspace/turn_cards/turn_cards.h"
#include "kernel/bilingual.h"

namespace kestrov_ide::workspace::turn_cards {
namespace {

using entries::Item;
using entries::TimelineEntry;
using kestrov_ide_engine::timeline::ItemStatus;

TimelineEntry tool_run_entry(std::string key, Item item, bool settled) {
  return TimelineEntry{
      .body = std::move(item), .key = std::move(key), .turn_id = "t1", .settled = settled};
}

Item harness(std::string title, ItemStatus status) {
  return Item::HarnessTool{.title = std::move(title), .status = status};
}

TEST(ToolRunSummary, CountsRunningFailedAndDistinctNames) {
  const bool english = kestrov_kernel::UI_ENGLISH.exchange(true);
  const TimelineEntry entries[] = {
      tool_run_entry("1", harness("a", ItemStatus::Completed), false),
      tool_run_entry("2", harness("b", ItemStatus::Failed), false),
      tool_run_entry("3", Item::Reasoning{{"thought"}}, true),
      tool_run_entry("4", harness("a", ItemStatus::Failed), false),
      tool_run_entry("5", Item::Tool{.name = "c", .origin = "srv", .status = ItemStatus::Completed},
                     false),
      tool_run_entry("6", Item::Tool{.name = "d", .origin = "", .status = ItemStatus::Completed},
                     false),
  };
  std::vector<const TimelineEntry*> group;
  for (const TimelineEntry& entry : entries) group.push_back(&entry);
  const ToolRunSummary summary = summarize_tool_run(group);
  EXPECT_EQ(summary.tools, 5u);
  EXPECT_FALSE(summary.running);
  EXPECT_EQ(summary.failed, 2u);
  EXPECT_EQ(summary.names, (std::vector<std::string>{"a", "b", "srv.c", "d"}));
  EXPECT_EQ(tool_names_text(summary.names), "a, b, srv.c, …");
  EXPECT_EQ(tool_names_text({"x"}), "x");
  EXPECT_EQ(tool_names_text({}), "");

  // A call in progress runs until its turn ends; a web search has no status and runs
  // until then too.
  const TimelineEntry running = tool_run_entry("7", harness("a", ItemStatus::Running), false);
  const TimelineEntry interrupted = tool_run_entry("8", harness("a", ItemStatus::Running), true);
  const TimelineEntry search = tool_run_entry("9", Item::WebSearch{"q"}, false);
  const TimelineEntry* one[] = {&running};
  const TimelineEntry* two[] = {&interrupted};
  const TimelineEntry* three[] = {&search};
  EXPECT_TRUE(summarize_tool_run(one).running);
  EXPECT_FALSE(summarize_tool_run(two).running);
  EXPECT_TRUE(summarize_tool_run(three).running);
  EXPECT_EQ(summarize_tool_run(three).names, std::vector<std::string>{"web_search"});

  EXPECT_EQ(tools_used_label(1, true), "Using 1 tool");
  EXPECT_EQ(tools_used_label(2, true), "Using 2 tools");
  EXPECT_EQ(tools_used_label(1, false), "Used 1 tool");
  EXPECT_EQ(tools_used_label(5, false), "Used 5 tools");
  kestrov_kernel::UI_ENGLISH = false;
  EXPECT_EQ(tools_used_label(1, true), "Đang sử dụng 1 công cụ");
  EXPECT_EQ(tools_used_label(3, false), "Đã sử dụng 3 công cụ");
  kestrov_kernel::UI_ENGLISH = english;
}

class ToolRunCardTest : public entries::testing::EntryTest {
 protected:
  ToolRunCardTest() : english_(kestrov_kernel::UI_ENGLISH.exchange(true)) {}
  ~ToolRunCardTest() override { kestrov_kernel::UI_ENGLISH = english_; }

  // Draws with the window that renders, as the timeline list does.
  void draw_card(std::vector<std::size_t> indices) {
    widgets::set_theme_mode(app_, widgets::ThemeMode::Dark);
    show([this, indices](toolkit::Window& window) -> toolkit::AnyElement {
      return toolkit::div()
          .id("page")
          .w(toolkit::px(760))
          .child(toolkit::div().id("card").w_full().child(
              render_tool_run_card(indices, context(app_), window)));
    });
    app_.run_until_parked();
    app_.draw_windows();
  }
  bool english_;
};

TEST_F(ToolRunCardTest, HeaderTogglesTheBodyOfEntries) {
  chat_ai_ = true;
  timeline_.push(tool_run_entry("k1", harness("search_docs", ItemStatus::Failed), true));
  timeline_.push(tool_run_entry("k2", Item::Reasoning{{"between"}}, true));
  timeline_.push(tool_run_entry("k3", harness("read_page", ItemStatus::Failed), true));
  draw_card({0, 1, 2});
  EXPECT_EQ(element("tool-run-tools-k1").text, "Used 2 tools:search_docs, read_page2 failed");
  const float closed = bounds("card").size.height;

  click_centre("tool-run-tools-k1");
  ASSERT_EQ(recorded_.toggles, std::vector<std::string>{"tools-k1"});
  redraw();
  EXPECT_GT(bounds("card").size.height, closed);

  click_centre("tool-run-tools-k1");
  redraw();
  EXPECT_TRUE(expanded_.empty());
  EXPECT_EQ(bounds("card").size.height, closed);
}

TEST_F(ToolRunCardTest, IndicesOutOfRangeDrawNothing) {
  draw_card({4, 9});
  EXPECT_EQ(bounds("card").size.height, 0);
}

}  // namespace
}  // namespace kestrov_ide::workspace::turn_cards
