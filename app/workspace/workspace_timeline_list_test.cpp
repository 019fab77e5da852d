#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "app/workspace/testing_ready_workspace.h"
#include "app/workspace/timeline_list/timeline_rows.h"
#include "toolkit/window/platform.h"
#include "toolkit/window/window.h"
#include "widgets/editor/editor_state.h"

namespace kestrov_ide::workspace {
namespace {

using kestrov_ide_engine::api::EngineKind;
using kestrov_ide_engine::conversation::TimelineEntry;
using TimelineItem = kestrov_ide_engine::timeline::TimelineItem;

class TimelineListTest : public testing::ReadyWorkspaceTest {
 protected:
  // Opens session `key` holding `pairs` exchanges of a message and an answer.
  void add_session(const std::string& key, std::size_t pairs) {
    (void)with([&](Workspace& ws, Workspace::Cx&) {
      ws.engine_kind_ = EngineKind::Core;
      SessionState session(key);
      for (std::size_t i = 0; i < pairs; ++i) {
        const std::string turn = "t" + std::to_string(i);
        session.timeline.push(TimelineEntry{.body = TimelineItem(TimelineItem::User{.text = "ask"}),
                                            .key = key + "-u" + std::to_string(i),
                                            .turn_id = turn,
                                            .settled = true});
        session.timeline.push(
            TimelineEntry{.body = TimelineItem(TimelineItem::Agent{.text = "answer"}),
                          .key = key + "-a" + std::to_string(i),
                          .turn_id = turn,
                          .settled = true});
      }
      ws.sessions_.insert_or_assign(key, std::move(session));
      return 0;
    });
  }
  void show(const std::string& key) {
    (void)with([&](Workspace& ws, Workspace::Cx& cx) {
      ws.current_session_ = key;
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
  std::optional<toolkit::Bounds> bounds_of(const toolkit::ElementId& id) {
    return get(
        [&](Workspace&, toolkit::Window& window, Workspace::Cx&) -> std::optional<toolkit::Bounds> {
          const toolkit::ElementRecord* found = window.find_element(id);
          if (!found) return std::nullopt;
          return found->bounds;
        });
  }
  void click(const toolkit::ElementId& id) {
    const auto box = bounds_of(id);
    ASSERT_TRUE(box) << id.name;
    app_.simulate_click(
        *handle_, {box->origin.x + box->size.width / 2, box->origin.y + box->size.height / 2});
    draw();
  }
  // The key of the top row in view and the pixels of it above the view.
  std::pair<std::uint64_t, float> top_row() {
    return get([](Workspace& ws, Workspace::Cx&) {
      const toolkit::ListOffset top = ws.timeline_list_.scroll_top();
      return std::pair(ws.timeline_list_state_.keys().at(top.row), top.offset_in_row);
    });
  }
};

TEST_F(TimelineListTest, ALongSessionShowsItsNewestEntriesAndMoreOnClick) {
  open();
  add_session("s1", 200);
  show("s1");
  const auto rows = get([](Workspace& ws, Workspace::Cx&) {
    return std::pair(ws.timeline_list_.row_count(), ws.user_row_map_.front());
  });
  EXPECT_GT(rows.first, 150u);
  EXPECT_EQ(rows.second.second, 250u);  // the first message shown
  // Opened at its end.
  EXPECT_TRUE(
      get([](Workspace& ws, Workspace::Cx&) { return ws.timeline_list_.follows_bottom(); }));

  (void)with([](Workspace& ws, Workspace::Cx& cx) {
    ws.timeline_list_.scroll_to({.row = 0, .offset_in_row = 0});
    cx.notify();
    return 0;
  });
  draw();
  // 400 entries: 150 shown, the button offers the next 150 of the 250 hidden.
  click({"timeline-earlier", 250});
  EXPECT_EQ(get([](Workspace& ws, Workspace::Cx&) { return ws.timeline_window("s1"); }), 300u);
  EXPECT_TRUE(bounds_of({"timeline-earlier", 100}));
}

TEST_F(TimelineListTest, SwitchingSessionsKeepsEachPlace) {
  open();
  add_session("s1", 60);
  add_session("s2", 60);
  show("s1");
  (void)with([](Workspace& ws, Workspace::Cx& cx) {
    ws.timeline_list_.scroll_to({.row = 20, .offset_in_row = 3});
    cx.notify();
    return 0;
  });
  draw();
  const auto place = top_row();
  show("s2");
  // The session shown is new: at its bottom.
  EXPECT_TRUE(
      get([](Workspace& ws, Workspace::Cx&) { return ws.timeline_list_.follows_bottom(); }));
  show("s1");
  EXPECT_EQ(top_row(), place);
  EXPECT_FALSE(
      get([](Workspace& ws, Workspace::Cx&) { return ws.timeline_list_.follows_bottom(); }));
  // s2 was left at its bottom and comes back there.
  show("s2");
  EXPECT_TRUE(
      get([](Workspace& ws, Workspace::Cx&) { return ws.timeline_list_.follows_bottom(); }));
}

TEST_F(TimelineListTest, ScrollingToAMessageShowsEarlierEntriesFirst) {
  open();
  add_session("s1", 200);
  show("s1");
  // Entry 10 is not in the list yet: the window grows, then the next build scrolls to it.
  (void)with([](Workspace& ws, Workspace::Cx& cx) {
    ws.scroll_timeline_to_item(10, "s1-u5", cx);
    return 0;
  });
  draw();
  const auto shown = get([](Workspace& ws, Workspace::Cx&) {
    const std::size_t row = ws.timeline_list_.scroll_top().row;
    return std::pair(ws.timeline_window("s1"), ws.timeline_list_state_.keys().at(row));
  });
  EXPECT_EQ(shown.first, 392u);
  EXPECT_EQ(shown.second, get([](Workspace& ws, Workspace::Cx&) {
              const auto& map = ws.user_row_map_;
              const auto it = std::ranges::find_if(map, [](auto p) { return p.second == 10; });
              return ws.timeline_list_state_.keys().at(it->first);
            }));
  EXPECT_FALSE(
      get([](Workspace& ws, Workspace::Cx&) { return ws.timeline_list_.follows_bottom(); }));
}

TEST_F(TimelineListTest, EntryButtonsReachTheWorkspace) {
  open();
  add_session("s1", 1);
  show("s1");
  const entries::EntryActions actions =
      get([](Workspace& ws, Workspace::Cx& cx) { return ws.timeline_entry_actions(cx); });

  actions.toggle_expanded("diff-1-0", app_);
  EXPECT_TRUE(
      get([](Workspace& ws, Workspace::Cx&) { return ws.expanded_keys_.contains("diff-1-0"); }));
  actions.toggle_expanded("diff-1-0", app_);
  EXPECT_TRUE(get([](Workspace& ws, Workspace::Cx&) { return ws.expanded_keys_.empty(); }));

  actions.copy_text("user:u1", "the answer", "Copied the answer", app_);
  EXPECT_EQ(app_.platform().read_clipboard_text(), "the answer");
  EXPECT_EQ(get([](Workspace& ws, Workspace::Cx&) {
              return std::string(ws.copied_notice_key().value_or(""));
            }),
            "user:u1");
  EXPECT_EQ(get([](Workspace& ws, Workspace::Cx&) { return ws.notice_; }),
            (Notice{.kind = 0, .text = "Copied the answer"}));

  // A target that is neither a web address nor a file here is not opened.
  actions.open_target("smb://host/share", app_);
  const auto notice = get([](Workspace& ws, Workspace::Cx&) { return ws.notice_; });
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->kind, 2);
  EXPECT_NE(notice->text.find("smb://host/share"), std::string::npos);

  actions.not_available(app_);
  EXPECT_EQ(get([](Workspace& ws, Workspace::Cx&) { return ws.notice_->text; }),
            "Not available yet");
}

TEST_F(TimelineListTest, RememberingAMessageWritesTheProjectsAgentsMd) {
  open();
  const auto notice = [&] { return get([](Workspace& ws, Workspace::Cx&) { return ws.notice_; }); };
  const entries::EntryActions actions =
      get([](Workspace& ws, Workspace::Cx& cx) { return ws.timeline_entry_actions(cx); });

  // Without a project there is no file to write.
  (void)with([](Workspace& ws, Workspace::Cx&) {
    ws.current_folder_.reset();
    return 0;
  });
  actions.remember("Use tabs", app_);
  ASSERT_TRUE(notice());
  EXPECT_EQ(notice()->text, "Open a project to edit its instructions and memory.");

  const std::filesystem::path project = home_.path() / "project";
  std::filesystem::create_directories(project);
  (void)with([&](Workspace& ws, Workspace::Cx&) {
    ws.current_folder_ = project;
    ws.notice_.reset();
    return 0;
  });
  actions.remember("Use tabs", app_);
  ASSERT_TRUE(app_.run_until([&] { return notice().has_value(); }));
  EXPECT_EQ(notice()->text, "Added to AGENTS.md, under Remember.");
  std::ifstream written(project / "AGENTS.md");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}),
            "## Remember\n\n- Use tabs\n");
}

TEST_F(TimelineListTest, EditAndResendFillsTheComposerOnlyBetweenTurns) {
  open();
  add_session("s1", 1);
  show("s1");
  const entries::EntryActions actions =
      get([](Workspace& ws, Workspace::Cx& cx) { return ws.timeline_entry_actions(cx); });
  const auto composer = [&] {
    return get([](Workspace& ws, Workspace::Cx& cx) { return ws.composer_text(cx); });
  };
  const auto edit = [&](std::string text) {
    // Through the window alone: the action updates the Workspace itself.
    (void)app_->windows().front().update(app_, [&](toolkit::Window& window, toolkit::App& app) {
      actions.edit_and_resend("s1-u0", "t0", std::move(text), window, app);
    });
    app_.run_until_parked();
  };
  edit("ask again");
  EXPECT_EQ(composer(), "ask again");

  (void)with([](Workspace& ws, Workspace::Cx&) {
    return ws.sessions_.at("s1").timeline.apply_event(kestrov_ide_engine::api::EngineEvent{
        kestrov_ide_engine::api::EngineEvent::TurnStarted{.thread_id = "s1", .turn_id = "t9"}});
  });
  edit("not now");
  EXPECT_EQ(composer(), "ask again");
}

TEST_F(TimelineListTest, TheDeskKeepsTheSessionLeftWhileTheNewOneLoadsAtMost400ms) {
  open();
  add_session("s1", 1);
  show("s1");
  const auto shown = [&] {
    return get([](Workspace& ws, Workspace::Cx&) { return ws.shown_session_state(); });
  };
  // A switch to s2, whose state is still being loaded.
  (void)with([](Workspace& ws, Workspace::Cx& cx) {
    ws.loading_sessions_.insert("s2");
    ws.start_session_handoff("s1", cx);
    ws.current_session_ = "s2";
    return 0;
  });
  EXPECT_EQ(shown(), "s1");
  // The new state arriving ends the wait at once.
  add_session("s2", 1);
  EXPECT_EQ(shown(), "s2");
  (void)with([](Workspace& ws, Workspace::Cx&) { return ws.sessions_.erase("s2"); });
  EXPECT_EQ(shown(), "s1");
  // And so does the end of the hand-off time, state or not.
  app_.advance_clock(std::chrono::milliseconds(400));
  app_.run_until_parked();
  EXPECT_EQ(shown(), "s2");
}

TEST_F(TimelineListTest, EditorLinksOpenOnlyFilesInsideTheFolder) {
  open();
  const std::filesystem::path project = home_.path() / "project";
  std::filesystem::create_directories(project / "src");
  std::ofstream(project / "src" / "a.txt") << "one\ntwo\n";
  std::ofstream(home_.path() / "secret.txt") << "no";
  const Workspace::FileLinkOpener open_link = Workspace::update_with_resolved_path(
      project, get([](Workspace&, Workspace::Cx& cx) { return cx.weak_entity(); }));
  const auto follow = [&](const std::filesystem::path& path) {
    bool handled = false;
    (void)app_->windows().front().update(app_, [&](toolkit::Window& window, toolkit::App& app) {
      handled = open_link(path, widgets::TextPosition{.row = 1}, window, app);
    });
    return handled;
  };
  EXPECT_FALSE(follow("../secret.txt"));
  EXPECT_FALSE(follow(home_.path() / "secret.txt"));
  EXPECT_EQ(get([](Workspace& ws, Workspace::Cx&) { return ws.open_files_.size(); }), 0u);
  EXPECT_TRUE(follow("src/a.txt"));
  EXPECT_EQ(get([](Workspace& ws, Workspace::Cx& cx) {
              return ws.open_files_.at(0).editor.read(cx).input_state(cx).cursor();
            }),
            4u);
}

TEST_F(TimelineListTest, PluginSurfaceActionsNeedTheWindow) {
  open();
  const auto self = get([](Workspace&, Workspace::Cx& cx) { return cx.weak_entity(); });
  EXPECT_TRUE(Workspace::update_with_event_strings(self, "p", "run", std::nullopt, app_));
  EXPECT_EQ(get([](Workspace& ws, Workspace::Cx&) { return ws.notice_->text; }),
            "Not available yet");
  EXPECT_EQ(Workspace::update_with_event_strings({}, "p", "run", std::nullopt, app_).error(),
            "entity released");
}

TEST_F(TimelineListTest, ImplementingAPlanWaitsForTheRunningTurn) {
  open();
  add_session("s1", 1);
  (void)with([](Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
    ws.current_session_ = "s1";
    ws.session_mode_ = settings::SessionMode::Ask;
    ws.sessions_.at("s1").timeline.apply_event(kestrov_ide_engine::api::EngineEvent{
        kestrov_ide_engine::api::EngineEvent::TurnStarted{.thread_id = "s1", .turn_id = "t9"}});
    ws.implement_plan(window, cx);
    EXPECT_EQ(ws.session_mode_, settings::SessionMode::Ask);
    EXPECT_EQ(ws.composer_text(cx), "");
    return 0;
  });
}

TEST_F(TimelineListTest, OneQuickAskWindowAtATime) {
  open();
  const auto toggle = [&] {
    (void)with([](Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
      ws.handle_tray_event({TrayEvent::ToggleVovozUra{}}, window, cx);
      return 0;
    });
    app_.run_until_parked();
  };
  toggle();
  // The main window and the quick-ask window.
  EXPECT_EQ(app_->windows().size(), 2u);
  // A quick-ask window the user closed meanwhile is no trouble.
  (void)with([](Workspace& ws, Workspace::Cx& cx) {
    EXPECT_TRUE(Workspace::close_previous_quick_ask(ws.quick_ask_window_, cx));
    return 0;
  });
  app_.run_until_parked();
  EXPECT_EQ(app_->windows().size(), 1u);
  toggle();
  EXPECT_EQ(app_->windows().size(), 2u);
}

}  // namespace
}  // namespace kestrov_ide::workspace
