#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/settings/persisted_ui_state.h"
#include "app/workspace/testing_ready_workspace.h"
#include "engine/conversation/timeline.h"
#include "toolkit/element/element_test_support.h"

namespace kestrov_ide::workspace {
namespace {

using kestrov_ide_engine::api::CoreFailureKind;
using kestrov_ide_engine::api::CoreStatus;
using kestrov_ide_engine::api::EngineKind;
using kestrov_ide_engine::conversation::EntryBody;
using kestrov_ide_engine::timeline::PlanStep;
using kestrov_ide_engine::timeline::TimelineItem;

// The main window, and beside it a page that draws one part of the session page from the
// same Workspace, so a test clicks the part's buttons and reads the Workspace after.
class SessionPagePartsTest : public testing::ReadyWorkspaceTest {
 protected:
  using Part = std::function<toolkit::AnyElement(Workspace&, toolkit::Window&, Workspace::Cx&)>;

  void show_part(Part part) {
    auto workspace = *handle_->root(app_);
    auto build = [this, workspace, part](toolkit::Window& window) -> toolkit::AnyElement {
      toolkit::AnyElement drawn = workspace.update(
          app_, [&](Workspace& ws, Workspace::Cx& cx) { return part(ws, window, cx); });
      return toolkit::div().id("part-page").flex().flex_col().w_full().child(drawn);
    };
    page_ = app_.open_window<toolkit::TestPage>(
        [build](toolkit::Window&, toolkit::App& cx) {
          return cx.new_entity(toolkit::TestPage{build});
        },
        toolkit::WindowOptions().bounds({{0, 0}, {1000, 700}}));
    draw_part();
  }
  // The page does not follow the Workspace by itself: each check draws it anew.
  void draw_part() {
    (void)page_->update(app_, [](toolkit::TestPage&, toolkit::Window&,
                                 toolkit::Context<toolkit::TestPage>& cx) { cx.notify(); });
    app_.run_until_parked();
    app_.draw_windows();
  }
  toolkit::Window& page_window() {
    return **page_->update(app_, [](toolkit::TestPage&, toolkit::Window& window,
                                    toolkit::Context<toolkit::TestPage>&) { return &window; });
  }
  bool shown(const toolkit::ElementId& id) {
    draw_part();
    return page_window().find_element(id) != nullptr;
  }
  std::string page_text() {
    draw_part();
    return page_window().find_element("part-page")->text;
  }
  void click(const toolkit::ElementId& id) {
    draw_part();
    const toolkit::ElementRecord* record = page_window().find_element(id);
    ASSERT_NE(record, nullptr) << id.name;
    const toolkit::Bounds b = record->bounds;
    app_.simulate_click(*page_, {b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2});
    app_.run_until_parked();
  }
  template <class F>
  void change(F f) {
    (void)with([&](Workspace& ws, Workspace::Cx& cx) {
      f(ws);
      cx.notify();
      return 0;
    });
  }
  std::optional<Notice> notice() {
    return get([](Workspace& ws, Workspace::Cx&) { return ws.notice_; });
  }

  std::optional<toolkit::WindowHandle<toolkit::TestPage>> page_;
};

TEST_F(SessionPagePartsTest, EachBannerShowsWhileItsConditionHolds) {
  open();
  show_part(&Workspace::render_session_banners);
  struct Case {
    const char* name;
    EngineKind kind;
    events::RemoteView remote;
    bool hidden;
    bool target;
    std::optional<CoreStatus> core;
    bool remote_banner, control_banner, restart;
  };
  const CoreStatus failed = CoreStatus::Failed{CoreFailureKind::Spawn, "no pipes"};
  const CoreStatus restarting = CoreStatus::Restarting{.exits = 1};
  const Case cases[] = {
      {"quiet core", EngineKind::Core, events::RemoteView::Disabled, false, false, std::nullopt,
       false, false, false},
      {"remote on", EngineKind::Core, events::RemoteView::Connected, false, false, std::nullopt,
       true, false, false},
      {"remote on, hidden", EngineKind::Core, events::RemoteView::Connected, true, false,
       std::nullopt, false, false, false},
      {"driving a computer", EngineKind::Core, events::RemoteView::None, false, true, std::nullopt,
       false, true, false},
      {"core failed", EngineKind::Core, events::RemoteView::None, false, false, failed, false,
       false, true},
      {"core restarting", EngineKind::Core, events::RemoteView::None, false, false, restarting,
       false, false, false},
      {"all three on Chat AI", EngineKind::Chat, events::RemoteView::Connected, false, true, failed,
       false, false, false},
      {"all three on the Roverar", EngineKind::Harness, events::RemoteView::Connected, false, true,
       failed, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    change([&](Workspace& ws) {
      ws.engine_kind_ = c.kind;
      ws.remote_view_ = c.remote;
      ws.ui_state_.remote_banner_hidden = c.hidden;
      ws.remote_target_.reset();
      if (c.target) ws.remote_target_ = remote::RemoteTarget{.name = "Studio"};
      ws.core_status_ = c.core;
    });
    EXPECT_EQ(shown("remote-banner"), c.remote_banner);
    EXPECT_EQ(shown("control-banner"), c.control_banner);
    EXPECT_EQ(shown("core-restart"), c.restart);
  }
  // All three at once stack in their order.
  change([&](Workspace& ws) {
    ws.engine_kind_ = EngineKind::Core;
    ws.core_status_ = restarting;
  });
  EXPECT_EQ(page_text(),
            "Remote Control is onTurn offHide"
            "Controlling Studio · connecting…Leave"
            "The core stopped; restarting (attempt 1)…");
}

TEST_F(SessionPagePartsTest, HideKeepsTheRemoteBannerAwayAcrossRestarts) {
  open();
  change([](Workspace& ws) {
    ws.engine_kind_ = EngineKind::Core;
    ws.remote_view_ = events::RemoteView::Connected;
  });
  show_part(&Workspace::render_session_banners);
  EXPECT_EQ(page_text(), "Remote Control is onTurn offHide");
  change([](Workspace& ws) {
    ws.remote_clients_listed_ = true;
    ws.remote_clients_ = {{"c1", "Laptop", "", "", "", ""}};
  });
  EXPECT_EQ(page_text(), "Remote Control is on · 1 paired devicesTurn offHide");

  click("remote-banner-hide");
  EXPECT_TRUE(get([](Workspace& ws, Workspace::Cx&) { return ws.ui_state_.remote_banner_hidden; }));
  EXPECT_FALSE(shown("remote-banner"));
  EXPECT_TRUE(settings::PersistedUiState::load().remote_banner_hidden) << "saved in state.json";
}

TEST_F(SessionPagePartsTest, LeaveDropsWhatBelongedToTheOtherComputerOnce) {
  open();
  change([](Workspace& ws) {
    ws.engine_kind_ = EngineKind::Core;
    ws.remote_target_ = remote::RemoteTarget{.name = "Studio", .link_up = true, .online = true};
    ws.remote_link_up_ = true;
    ws.remote_sessions_ = {"far"};
    ws.sessions_.emplace("far", SessionState("far"));
    ws.current_session_ = "far";
    ws.attachments_ = {{"a.png", "/tmp/a.png"}};
  });
  show_part(&Workspace::render_session_banners);
  click("control-exit");
  get([](Workspace& ws, Workspace::Cx&) {
    EXPECT_FALSE(ws.remote_target_.has_value());
    EXPECT_FALSE(ws.remote_link_up_);
    EXPECT_FALSE(ws.current_session_.has_value());
    EXPECT_FALSE(ws.sessions_.contains("far"));
    EXPECT_TRUE(ws.attachments_.empty());
    return 0;
  });
  EXPECT_FALSE(shown("control-banner"));
  EXPECT_FALSE(get([](Workspace& ws, Workspace::Cx&) { return ws.leave_remote_computer(); }))
      << "a computer already left is not left twice";
}

// The window shows the core's state as the core has it after a restart click, even when
// something else started the core meanwhile and no new state came. (A stopped core would
// race the window's own requests, which start it again; the core client's own tests cover
// the start.)
TEST_F(SessionPagePartsTest, RestartShowsTheCoreBackRunning) {
  make_core({testing::HANDSHAKE, testing::CORE_WAITS_FOR_EVER});
  open();
  const auto window_sees_running = [&] {
    return get([](Workspace& ws, Workspace::Cx&) {
      return ws.core_status_ && ws.core_status_->get_if<CoreStatus::Running>() != nullptr;
    });
  };
  // The window's state follows the core's events; the last of the start is in first.
  ASSERT_TRUE(app_.run_until(window_sees_running));
  change([](Workspace& ws) {
    ws.engine_kind_ = EngineKind::Core;
    ws.core_status_ = CoreStatus::Failed{CoreFailureKind::Spawn, "lost its pipes"};
  });
  show_part(&Workspace::render_session_banners);
  click("core-restart");
  ASSERT_TRUE(app_.run_until(window_sees_running));
  EXPECT_FALSE(shown("core-restart"));
}

TEST_F(SessionPagePartsTest, ThePlanStripCountsDoneStepsAndExpandsOnAClick) {
  open();
  change([](Workspace& ws) {
    ws.engine_kind_ = EngineKind::Core;
    SessionState session("thr");
    session.timeline.push({.body = EntryBody(TimelineItem(TimelineItem::StepList{
                               .steps = {{"Read", 2}, {"**Fix** `a.cpp`", 1}, {"Test", 0}}})),
                           .key = "plan-1"});
    ws.sessions_.emplace("thr", std::move(session));
    ws.current_session_ = "thr";
  });
  show_part(&Workspace::render_plan_strip);
  const std::string head = page_text();
  EXPECT_TRUE(head.starts_with("Plan 1/3")) << head;
  EXPECT_NE(head.find("Fix a.cpp"), std::string::npos) << "marks are stripped: " << head;
  EXPECT_FALSE(shown("plan-strip-steps"));

  click("plan-strip-head");
  EXPECT_TRUE(get([](Workspace& ws, Workspace::Cx&) { return ws.view_toggles_.plan_expanded; }));
  EXPECT_TRUE(shown("plan-strip-steps"));
  click("plan-strip-head");
  EXPECT_FALSE(shown("plan-strip-steps"));

  change([](Workspace& ws) { ws.engine_kind_ = EngineKind::Chat; });
  EXPECT_FALSE(shown("plan-strip")) << "Chat AI follows no plan";
  change([](Workspace& ws) {
    ws.engine_kind_ = EngineKind::Core;
    ws.current_session_ = "gone";
  });
  EXPECT_FALSE(shown("plan-strip")) << "a session that is not open has no plan";
}

TEST_F(SessionPagePartsTest, TheModeBarsShowWhileTheirModesAreOnAndTheirButtonsWait) {
  open();
  show_part([](Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
    return ws.render_editing_bars(ChatAreaValues{}, window, cx);
  });
  EXPECT_FALSE(shown("editing-msg-bar"));
  EXPECT_FALSE(shown("mic-recording-bar"));

  composer::VoiceRecording recording;
  recording.elapsed_seconds->store(12);
  change([&](Workspace& ws) {
    ws.message_edit_ = composer::MessageEdit{"m1", "first words"};
    ws.voice_recording_ = recording;
  });
  EXPECT_EQ(page_text(),
            "Editing an earlier message — press Enter to resend · \"first words\"Cancel"
            "Listening… 12s (click stop to transcribe)CancelStop");
  recording.elapsed_seconds->store(13);
  EXPECT_NE(page_text().find("Listening… 13s"), std::string::npos) << "read anew each frame";

  click("mic-bar-stop");
  EXPECT_EQ(notice(), (Notice{0, "Not available yet"}));

  change([](Workspace& ws) {
    ws.message_edit_.reset();
    ws.voice_recording_.reset();
    ws.voice_transcribing_ = true;
  });
  EXPECT_EQ(page_text(), "Transcribing speech…");
  EXPECT_FALSE(shown("mic-bar-cancel"));
}

TEST_F(SessionPagePartsTest, TheRoverarPageHostsItsSection) {
  open();
  show_part(&Workspace::render_harness_onboarding);
  EXPECT_TRUE(shown("harness-onboarding"));
  const std::string text = page_text();
  EXPECT_TRUE(text.starts_with("RecommendedRoverar (DeepSeek Roverar)")) << text;
  click("harness-setup");
  EXPECT_EQ(notice(), (Notice{0, "Not available yet"}));
}

}  // namespace
}  // namespace kestrov_ide::workspace
