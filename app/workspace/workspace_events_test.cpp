#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "app/workspace/local_stores.h"
#include "app/workspace/testing_workspace.h"
#include "engine/core/standard_mapping.h"
#include "kernel/bilingual.h"

namespace kestrov_ide::workspace {
namespace {

using namespace std::chrono_literals;
using kestrov_ide_engine::api::CoreStatus;
using kestrov_ide_engine::api::EngineEvent;
using kestrov_ide_engine::api::TurnOutcome;
using kestrov_ide_engine::core::CoreClient;

// The main window on a virtual clock, its engine events handed in by the test or streamed
// by the scripted core.
class WorkspaceEventsTest : public testing::WorkspaceTest {
 protected:
  void open() { open_window(start_in(home_.path())); }

  void handle(EngineEvent event) {
    (void)with([&](Workspace& ws, Workspace::Cx& cx) {
      ws.handle_engine_event(std::move(event), cx);
      return 0;
    });
  }

  // A shown session "thr" with a running turn "t1".
  void show_running_session() {
    (void)with([](Workspace& ws, Workspace::Cx&) {
      ws.sessions_.emplace("thr", SessionState("thr"));
      ws.current_session_ = "thr";
      return 0;
    });
    handle(EngineEvent::TurnStarted{.thread_id = "thr", .turn_id = "t1"});
  }
};

TEST_F(WorkspaceEventsTest, ABurstOfDeltasIsFollowedOnce32msAfterItsFirst) {
  open();
  show_running_session();
  const auto generation =
      with([](Workspace& ws, Workspace::Cx&) { return ws.timeline_generation_; });
  for (int i = 0; i < 10; ++i) {
    handle(EngineEvent::TextDelta{.thread_id = "thr", .item_id = "a1", .delta = "ab"});
    app_.advance_clock(2ms);
  }
  auto state = [&] {
    return *with([](Workspace& ws, Workspace::Cx&) {
      return std::pair{ws.follow_pending_, ws.stick_to_bottom_};
    });
  };
  EXPECT_EQ(*with([](Workspace& ws, Workspace::Cx&) { return ws.timeline_generation_; }),
            *generation + 10);
  EXPECT_EQ(state(), (std::pair{true, true}));
  app_.advance_clock(11ms);  // 31 ms since the first delta
  EXPECT_EQ(state(), (std::pair{true, true}));
  app_.advance_clock(1ms);
  EXPECT_EQ(state(), (std::pair{false, false}));
}

TEST_F(WorkspaceEventsTest, AnEventThatIsNotStreamedCancelsThePendingFollow) {
  open();
  show_running_session();
  handle(EngineEvent::TextDelta{.thread_id = "thr", .item_id = "a1", .delta = "ab"});
  handle(EngineEvent::TurnCompleted{.thread_id = "thr", .turn_id = "t1"});
  auto state = [&] {
    return *with([](Workspace& ws, Workspace::Cx&) {
      return std::pair{ws.follow_pending_, ws.stick_to_bottom_};
    });
  };
  EXPECT_EQ(state(), (std::pair{false, false}));
  app_.advance_clock(100ms);
  EXPECT_EQ(state(), (std::pair{false, false}));
}

TEST_F(WorkspaceEventsTest, DeltasOfAnotherSessionStartNoFollow) {
  open();
  show_running_session();
  (void)with([](Workspace& ws, Workspace::Cx&) {
    ws.sessions_.emplace("other", SessionState("other"));
    return 0;
  });
  handle(EngineEvent::TurnStarted{.thread_id = "other", .turn_id = "t9"});
  handle(EngineEvent::TextDelta{.thread_id = "other", .item_id = "a1", .delta = "ab"});
  EXPECT_FALSE(*with([](Workspace& ws, Workspace::Cx&) { return ws.follow_pending_; }));
}

TEST_F(WorkspaceEventsTest, ANoticeWithoutAThreadTakesTheNoticeSlot) {
  open();
  show_running_session();
  handle(EngineEvent::Notice{.text = "in the session", .thread_id = "thr", .level = 2});
  EXPECT_FALSE(*with([](Workspace& ws, Workspace::Cx&) { return ws.notice_.has_value(); }));
  handle(EngineEvent::Notice{.text = "disk full", .level = 2});
  EXPECT_EQ(*with([](Workspace& ws, Workspace::Cx&) { return ws.notice_; }),
            (Notice{.kind = 2, .text = "disk full"}));
}

TEST_F(WorkspaceEventsTest, ANewThreadIdMovesEveryPlaceThatHoldsTheSession) {
  open();
  show_running_session();
  (void)with([](Workspace& ws, Workspace::Cx&) {
    ws.attention_marks_["thr"] = true;
    ws.secondary_session_ = "thr";
    if (ws.local_stores_ && ws.local_stores_->drafts)
      (void)ws.local_stores_->drafts->set_draft("thr", "half a prompt");
    ws.ui_state_.update_session_prefs("thr", settings::SessionPref{.model = "m1"});
    return 0;
  });
  const auto before = *with([](Workspace& ws, Workspace::Cx&) { return ws.timeline_generation_; });
  handle(EngineEvent::ThreadIdChanged{.thread_id = "thr", .new_thread_id = "thr-2"});

  (void)with([&](Workspace& ws, Workspace::Cx&) {
    EXPECT_FALSE(ws.sessions_.contains("thr"));
    if (!ws.sessions_.contains("thr-2")) {
      ADD_FAILURE() << "the session did not move";
      return 0;
    }
    EXPECT_EQ(ws.sessions_.at("thr-2").key, "thr-2");
    EXPECT_EQ(ws.current_session_, "thr-2");
    EXPECT_EQ(ws.secondary_session_, "thr-2");
    EXPECT_EQ(ws.attention_marks_, (std::map<std::string, bool>{{"thr-2", true}}));
    EXPECT_TRUE(ws.core_turn_sessions_.contains("thr-2"));
    EXPECT_EQ(ws.ui_state_.session_prefs_for("thr"), nullptr);
    const settings::SessionPref* moved = ws.ui_state_.session_prefs_for("thr-2");
    EXPECT_EQ(moved ? moved->model : std::nullopt, "m1");
    if (ws.local_stores_ && ws.local_stores_->drafts && ws.local_stores_->drafts->journaled()) {
      const auto& drafts = ws.local_stores_->drafts->drafts();
      EXPECT_FALSE(drafts.contains("thr"));
      EXPECT_EQ(drafts.at("thr-2"), "half a prompt");
    }
    EXPECT_EQ(ws.timeline_generation_, before + 1);
    return 0;
  });
  // The timeline answers to the new id from now on.
  handle(EngineEvent::TurnCompleted{.thread_id = "thr-2", .turn_id = "t1"});
  EXPECT_FALSE(*with([](Workspace& ws, Workspace::Cx&) {
    return ws.sessions_.at("thr-2").timeline.running_turn().has_value();
  }));
}

TEST_F(WorkspaceEventsTest, AnUnknownOldIdChangesNothingButRedraws) {
  open();
  show_running_session();
  const auto before = *with([](Workspace& ws, Workspace::Cx&) { return ws.timeline_generation_; });
  handle(EngineEvent::ThreadIdChanged{.thread_id = "nobody", .new_thread_id = "thr"});
  (void)with([&](Workspace& ws, Workspace::Cx&) {
    EXPECT_TRUE(ws.sessions_.contains("thr"));
    EXPECT_TRUE(ws.sessions_.at("thr").timeline.running_turn().has_value());
    EXPECT_EQ(ws.timeline_generation_, before + 1);
    return 0;
  });
}

TEST_F(WorkspaceEventsTest, TheReadyFollowUpsRunOncePerChangeIntoRunning) {
  open();
  auto runs = [&] {
    return *with([](Workspace& ws, Workspace::Cx&) { return ws.core_ready_runs_; });
  };
  const CoreStatus running = CoreStatus::Running{.pid = 7};
  handle(EngineEvent::CoreStatus{running});
  handle(EngineEvent::CoreStatus{running});
  EXPECT_EQ(runs(), 1u);
  handle(EngineEvent::CoreStatus{CoreStatus::Restarting{.last_exit = "exit 1"}});
  EXPECT_EQ(runs(), 1u);
  handle(EngineEvent::CoreStatus{running});
  EXPECT_EQ(runs(), 2u);
}

TEST_F(WorkspaceEventsTest, TurnNotesSeeTheCountsTheTimelineHeldBefore) {
  open();
  show_running_session();
  auto usage = [](std::int64_t input, std::int64_t cached) {
    return EngineEvent::TokenUsageUpdated{
        .usage = {.input_tokens = input, .cached_input_tokens = cached}, .thread_id = "thr"};
  };
  handle(usage(100'000, 90'000));
  handle(usage(140'000, 91'000));
  handle(EngineEvent::CoreRequest{
      .method = "model/rerouted",
      .thread_id = "thr",
      .params = kestrov_kernel::Json{{"turnId", "t1"}, {"fromModel", "a"}, {"toModel", "b"}}});
  const auto notes = *with([](Workspace& ws, Workspace::Cx&) { return ws.turn_notes_["thr"]; });
  ASSERT_EQ(notes.by_turn.count("t1"), 1u);
  const auto& list = notes.by_turn.at("t1");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(std::get<events::CacheMiss>(list[0]).uncached_tokens, 39'000);
  EXPECT_EQ(list[1], events::TurnNote(events::ModelRerouted{"a", "b"}));
}

TEST_F(WorkspaceEventsTest, GoalsFollowTheirThreadAndClearingOneClosesItsEditor) {
  open();
  show_running_session();
  using kestrov_ide_engine::timeline::ThreadGoal;
  handle(EngineEvent::GoalChanged{.goal = ThreadGoal{.objective = "ship it"}, .thread_id = "thr"});
  handle(EngineEvent::GoalChanged{.goal = ThreadGoal{.objective = "stale"}, .thread_id = "thr-2"});
  handle(EngineEvent::ThreadIdChanged{.thread_id = "thr", .new_thread_id = "thr-2"});
  (void)with([](Workspace& ws, Workspace::Cx&) {
    // The moved goal replaces the one the new id had.
    EXPECT_EQ(ws.goals_, (std::map<std::string, ThreadGoal>{{"thr-2", {.objective = "ship it"}}}));
    ws.goal_edit_session_ = "thr-2";
    return 0;
  });
  handle(EngineEvent::GoalChanged{.goal = std::nullopt, .thread_id = "thr-2"});
  (void)with([](Workspace& ws, Workspace::Cx&) {
    EXPECT_TRUE(ws.goals_.empty());
    EXPECT_EQ(ws.goal_edit_session_, std::nullopt);
    return 0;
  });
}

TEST_F(WorkspaceEventsTest, TheRemoteViewFollowsTheLinkAndGoesWithTheCore) {
  open();
  auto view = [&] { return *with([](Workspace& ws, Workspace::Cx&) { return ws.remote_view_; }); };
  handle(EngineEvent::CoreStatus{CoreStatus::Running{}});
  handle(EngineEvent::RemoteControlStatus{.status = "connected", .environment_id = "env-1"});
  EXPECT_EQ(view(), events::RemoteView::Connected);
  handle(EngineEvent::RemoteControlStatus{.status = "paused"});
  EXPECT_EQ(view(), events::RemoteView::Connected);
  handle(EngineEvent::CoreStatus{CoreStatus::Restarting{}});
  EXPECT_EQ(view(), events::RemoteView::None);
}

// The scripted core starts a turn, streams a little of it and dies.
TEST_F(WorkspaceEventsTest, ATurnOfACoreThatDiesEndsAsInterrupted) {
  const bool english = kestrov_kernel::UI_ENGLISH.exchange(true);
  auto options = fake_core_options({
      R"({"recv": {"method": "initialize"}, "as": "init"})",
      R"({"answer": "init", "result": {"userAgent": "fake-core/1", "vidizHome": "/v"}})",
      R"({"recv": {"method": "initialized"}})",
      R"({"sleep_ms": 200})",
      R"({"send": {"method": "turn/started", "params": {"threadId": "thr", "turn": {"id": "t1", "items": [], "status": "inProgress"}}}})",
      R"({"send": {"method": "item/agentMessage/delta", "params": {"threadId": "thr", "itemId": "a1", "delta": "Half"}}})",
      R"({"sleep_ms": 200})",
      R"({"exit": 1})",
  });
  // The restart comes long after the test has looked.
  options.restart_base_delay = 60s;
  core_ = CoreClient::create(io_.executor(), std::move(options),
                             kestrov_ide_engine::core::standard_core_message_mapping());
  open();
  (void)with([](Workspace& ws, Workspace::Cx&) {
    ws.sessions_.emplace("thr", SessionState("thr"));
    ws.current_session_ = "thr";
    return 0;
  });

  auto running_turn = [&] {
    return *with([](Workspace& ws, Workspace::Cx&) {
      return ws.sessions_.at("thr").timeline.running_turn();
    });
  };
  ASSERT_TRUE(app_.run_until([&] { return running_turn().has_value(); }));
  ASSERT_TRUE(app_.run_until([&] { return !running_turn().has_value(); }));

  (void)with([](Workspace& ws, Workspace::Cx&) {
    EXPECT_EQ(ws.notice_.value_or(Notice{}).text,
              "The local core stopped during a turn; the turn was interrupted.");
    EXPECT_TRUE(ws.core_turn_sessions_.empty());
    EXPECT_FALSE(ws.core_status_->get_if<CoreStatus::Running>());
    return 0;
  });
  kestrov_kernel::UI_ENGLISH = english;
}

// After lost events the core's answer tells whether the running turn ended: only an ended
// one ends here, with the outcome the core recorded, and frees the session's run slot.
TEST_F(WorkspaceEventsTest, ATurnWhoseEndWasMissedEndsAsTheCoreRecordedIt) {
  namespace timeline = kestrov_ide_engine::timeline;
  auto loaded_with = [](std::optional<std::uint8_t> status) {
    kestrov_ide_engine::records::LoadedThread loaded;
    if (status) {
      timeline::TurnRecord turn;
      turn.id = "t1";
      turn.status = *status;
      loaded.turns.push_back(std::move(turn));
    }
    return loaded;
  };
  struct Case {
    std::optional<std::uint8_t> status;  // none: the thread lists no such turn
    bool still_running;
  };
  open();
  for (Case c : {Case{timeline::TURN_OPEN, true}, Case{timeline::TURN_INTERRUPTED, false},
                 Case{timeline::TURN_COMPLETED, false}, Case{std::nullopt, false}}) {
    SCOPED_TRACE(c.status ? int(*c.status) : -1);
    (void)with([](Workspace& ws, Workspace::Cx&) {
      ws.sessions_.erase("thr");
      ws.session_runs_.finish_all();
      EXPECT_TRUE(ws.session_runs_.try_start("thr"));
      return 0;
    });
    show_running_session();
    (void)with([&](Workspace& ws, Workspace::Cx& cx) {
      ws.apply_rechecked_turn("thr", "t1", loaded_with(c.status), cx);
      EXPECT_EQ(ws.sessions_.at("thr").timeline.running_turn().has_value(), c.still_running);
      EXPECT_EQ(ws.session_runs_.running(), c.still_running ? 1u : 0u);
      // An answer about an older turn changes nothing.
      ws.apply_rechecked_turn("thr", "t0", loaded_with(std::nullopt), cx);
      EXPECT_EQ(ws.sessions_.at("thr").timeline.running_turn().has_value(), c.still_running);
      return 0;
    });
  }
}

}  // namespace
}  // namespace kestrov_ide::workspace
