#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "app/workspace/testing_ready_workspace.h"
#include "toolkit/window/window.h"

namespace kestrov_ide::workspace {
namespace {

using kestrov_ide_engine::api::EngineKind;
using kestrov_ide_engine::conversation::TimelineEntry;
using TimelineItem = kestrov_ide_engine::timeline::TimelineItem;

class ChaptersTest : public testing::ReadyWorkspaceTest {
 protected:
  // Shows session `key` holding `pairs` exchanges of a message and an answer; message i is
  // entry 2i.
  void show_exchanges(const std::string& key, std::size_t pairs, bool chapters_open = false) {
    (void)with([&](Workspace& ws, Workspace::Cx& cx) {
      ws.engine_kind_ = EngineKind::Core;
      SessionState session(key);
      for (std::size_t i = 0; i < pairs; ++i) {
        const std::string turn = "t" + std::to_string(i);
        session.timeline.push(TimelineEntry{
            .body = TimelineItem(TimelineItem::User{.text = "question " + std::to_string(i + 1)}),
            .key = key + "-u" + std::to_string(i),
            .turn_id = turn,
            .settled = true});
        session.timeline.push(TimelineEntry{
            .body = TimelineItem(TimelineItem::Agent{.text = "answer\n\nwith\n\nlines"}),
            .key = key + "-a" + std::to_string(i),
            .turn_id = turn,
            .settled = true});
      }
      ws.sessions_.insert_or_assign(key, std::move(session));
      ws.current_session_ = key;
      ws.view_toggles_.chapters_open = chapters_open;
      cx.notify();
      return 0;
    });
    draw();
  }
  void draw() {
    app_.run_until_parked();
    app_.draw_windows();
    // The list places its rows as it paints: a second frame sees where the first left it.
    app_.draw_windows();
  }
  const toolkit::ElementRecord* find(const toolkit::ElementId& id) {
    return get([&](Workspace&, toolkit::Window& window, Workspace::Cx&) {
      return window.find_element(id);
    });
  }
  void click(const toolkit::ElementId& id) {
    const toolkit::ElementRecord* record = find(id);
    ASSERT_NE(record, nullptr) << id.name;
    const toolkit::Bounds box = record->bounds;
    app_.simulate_click(*handle_,
                        {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
    draw();
  }
  // The entry of the top row in view, when that row is a message.
  std::optional<std::size_t> top_message() {
    return get([](Workspace& ws, Workspace::Cx&) -> std::optional<std::size_t> {
      const std::size_t top = ws.timeline_list_.scroll_top().row;
      for (const auto& [row, entry] : ws.user_row_map_)
        if (row == top) return entry;
      return std::nullopt;
    });
  }
};

TEST_F(ChaptersTest, TheRailShowsFromThreeMessagesAndTheListOnlyWhenSwitchedOn) {
  open();
  struct Case {
    std::size_t pairs;
    bool chapters_open;
    bool rail;
    bool list;
  };
  const Case cases[] = {
      {2, false, false, false},
      {3, false, true, false},
      {2, true, false, false},
      {3, true, false, true},
  };
  std::size_t session = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pairs) + (c.chapters_open ? " open" : " closed"));
    show_exchanges("s" + std::to_string(++session), c.pairs, c.chapters_open);
    EXPECT_EQ(find({"turn-rail", 0}) != nullptr, c.rail);
    EXPECT_EQ(find({"turn-rail", c.pairs}), nullptr);
    EXPECT_EQ(find("chapters-list") != nullptr, c.list);
    EXPECT_EQ(find("hud-chapters") != nullptr, c.pairs >= 3);
    if (c.list) {
      EXPECT_EQ(find("chapters-list")->text.rfind("Chapters · 3 messages1question 1", 0), 0u);
      EXPECT_EQ(find({"chapter", 2})->text, "3question 3");
    }
  }
  // A session that is not open shows the start view and neither guide.
  (void)with([](Workspace& ws, Workspace::Cx& cx) {
    ws.current_session_ = "gone";
    cx.notify();
    return 0;
  });
  draw();
  EXPECT_EQ(find({"turn-rail", 0}), nullptr);
  EXPECT_EQ(find("chapters-list"), nullptr);
}

TEST_F(ChaptersTest, TheHeaderButtonSwitchesBetweenRailAndList) {
  open();
  show_exchanges("s1", 4);
  ASSERT_NE(find({"turn-rail", 0}), nullptr);
  click("hud-chapters");
  EXPECT_NE(find("chapters-list"), nullptr);
  EXPECT_EQ(find({"turn-rail", 0}), nullptr);
  click("hud-chapters");
  EXPECT_EQ(find("chapters-list"), nullptr);
  EXPECT_NE(find({"turn-rail", 0}), nullptr);
}

TEST_F(ChaptersTest, ClickingAMarkScrollsToItsMessageAndLightsIt) {
  open();
  show_exchanges("s1", 30);
  ASSERT_TRUE(
      get([](Workspace& ws, Workspace::Cx&) { return ws.timeline_list_.follows_bottom(); }));
  EXPECT_EQ(find({"turn-rail-bar", 29})->bounds.size.width, 8) << "the last one is not at the top";

  click({"turn-rail", 4});
  EXPECT_EQ(top_message(), 8u);
  EXPECT_FALSE(
      get([](Workspace& ws, Workspace::Cx&) { return ws.timeline_list_.follows_bottom(); }));
  EXPECT_EQ(find({"turn-rail-bar", 4})->bounds.size.width, 14);
  EXPECT_EQ(find({"turn-rail-bar", 3})->bounds.size.width, 8);
}

TEST_F(ChaptersTest, AMarkNamesItsTurnAndMessageUnderThePointer) {
  open();
  show_exchanges("s1", 4);
  const toolkit::Bounds box = find({"turn-rail", 1})->bounds;
  app_.simulate_mouse_move(*handle_,
                           {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
  app_.advance_clock(toolkit::Window::TOOLTIP_DELAY + std::chrono::milliseconds(10));
  draw();
  const toolkit::ElementRecord* tooltip = find("tooltip");
  ASSERT_NE(tooltip, nullptr);
  EXPECT_EQ(tooltip->text, "Turn 2question 2");  // its two lines
}

TEST_F(ChaptersTest, ClickingAChapterScrollsToItsMessageAndMarksItCurrent) {
  open();
  show_exchanges("s1", 30, true);
  EXPECT_FALSE(find({"chapter", 2})->style.background.has_value());

  click({"chapter", 2});
  EXPECT_EQ(top_message(), 4u);
  EXPECT_TRUE(find({"chapter", 2})->style.background.has_value());
  EXPECT_FALSE(find({"chapter", 29})->style.background.has_value());
  // Thirty rows do not fit: the card scrolls inside its 420 px.
  EXPECT_EQ(find("chapters-list")->bounds.size.height, 420);
}

TEST_F(ChaptersTest, AnIdleSessionWithItsRailDrawsNoFrames) {
  open();
  show_exchanges("s1", 5);
  ASSERT_NE(find({"turn-rail", 4}), nullptr);
  const auto frames = [&] {
    return get(
        [](Workspace&, toolkit::Window& window, Workspace::Cx&) { return window.frames_drawn(); });
  };
  const std::size_t before = frames();
  app_.advance_clock(std::chrono::seconds(10));
  app_.run_until_parked();
  app_.draw_windows();
  EXPECT_EQ(frames(), before);
}

}  // namespace
}  // namespace kestrov_ide::workspace
