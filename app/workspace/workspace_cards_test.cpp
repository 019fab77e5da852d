#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/workspace/testing_ready_workspace.h"

// The auto-reviewer's cards and the goal bar against the scripted core.
namespace kestrov_ide::workspace::cards {
namespace {

using guard::GuardDenialState;
using kestrov_ide_engine::api::EngineEvent;
using kestrov_ide_engine::api::EngineKind;
using kestrov_ide_engine::records::GuardDenial;
using kestrov_ide_engine::timeline::GoalStatus;
using kestrov_ide_engine::timeline::ThreadGoal;

class WorkspaceCardsTest : public testing::ReadyWorkspaceTest {
 protected:
  void open_on(std::vector<std::string> steps) {
    steps.insert(steps.begin(), testing::HANDSHAKE);
    steps.push_back(testing::CORE_WAITS_FOR_EVER);
    make_core(steps);
    open();
    (void)with([&](Workspace& ws, Workspace::Cx&) {
      ws.engine_kind_ = EngineKind::Core;
      ws.current_folder_ = home_.path();
      ws.sessions_.try_emplace("thr", SessionState("thr"));
      ws.current_session_ = "thr";
      return 0;
    });
  }
  void deny(std::string thread, std::string review) {
    handle(EngineEvent(EngineEvent::GuardDenied{
        GuardDenial{.thread_id = std::move(thread),
                    .review_id = review,
                    .action_summary = "rm -rf build",
                    .event = kestrov_kernel::Json{{"id", review}, {"status", "denied"}}}}));
  }
  GuardDenialState state_of(const std::string& review) {
    return get([&](Workspace& ws, Workspace::Cx&) {
      return guard::find_guard_card(ws.guard_denials_, review)->state;
    });
  }
  std::string notice() {
    return get([](Workspace& ws, Workspace::Cx&) {
      return ws.notice_ ? ws.notice_->text : std::string();
    });
  }
  std::vector<std::string> user_texts() {
    return get([](Workspace& ws, Workspace::Cx&) {
      return testing::user_message_texts(ws.sessions_.at("thr"));
    });
  }
};

// Allowed once: the card says so and the idle session's agent is asked to retry, while the
// user's draft stays in the composer. A refused approval puts the card back to waiting.
TEST_F(WorkspaceCardsTest, LettingABlockedActionRunOnceAsksTheAgentToRetry) {
  const std::string retry = "I approved `rm -rf build` once. Retry it now.";
  open_on({
      R"({"recv": {"method": "thread/approveGuardianDeniedAction", "params": {"threadId": "thr", "event": {"id": "r1"}}}, "as": "a1"})",
      R"({"answer": "a1", "result": {}})",
      R"({"recv": {"method": "thread/resume"}, "as": "resume"})",
      R"({"answer": "resume", "result": {"thread": {"id": "thr", "cwd": "/w"}, "model": "m0"}})",
      R"({"recv": {"method": "turn/start", "params": {"threadId": "thr", "input": [{"type": "text", "text": ")" +
          retry + R"(", "text_elements": []}]}}, "as": "turn"})",
      R"({"answer": "turn", "result": {"turn": {"id": "t2"}}})",
      R"({"recv": {"method": "thread/approveGuardianDeniedAction", "params": {"event": {"id": "r2"}}}, "as": "a2"})",
      R"({"answer": "a2", "error": {"code": -32000, "message": "review expired"}})",
  });
  deny("thr", "r1");
  deny("thr", "r1");  // the same review again is not a second card
  (void)with([](Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
    EXPECT_EQ(ws.guard_denials_.size(), 1u);
    ws.composer_input_.update(
        cx, [](widgets::InputState& input, toolkit::Context<widgets::InputState>& icx) {
          input.set_text("my draft", icx);
        });
    ws.attachments_ = {{.label = "a.txt", .path = "/a.txt"}};
    ws.approve_guard_denial("r1", window, cx);
    // Asked once; a second click while the answer is on its way does nothing.
    ws.approve_guard_denial("r1", window, cx);
    return 0;
  });
  EXPECT_EQ(state_of("r1"), GuardDenialState::AllowRequested);
  ASSERT_TRUE(app_.run_until([&] { return state_of("r1") == GuardDenialState::AllowedOnce; }));
  EXPECT_EQ(user_texts(), (std::vector<std::string>{retry}));
  (void)with([](Workspace& ws, Workspace::Cx& cx) {
    EXPECT_EQ(ws.composer_input_.read(cx).text(), "my draft");
    EXPECT_EQ(ws.attachments_.size(), 1u);
    return 0;
  });

  deny("thr", "r2");
  (void)with([](Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
    ws.approve_guard_denial("r2", window, cx);
    return 0;
  });
  ASSERT_TRUE(app_.run_until([&] { return !notice().empty(); }));
  EXPECT_EQ(state_of("r2"), GuardDenialState::Waiting);
  EXPECT_TRUE(notice().starts_with("Could not send it: ")) << notice();
  EXPECT_NE(notice().find("review expired"), std::string::npos) << notice();
}

// Skipping a card of a session that is not shown dismisses it and tells no agent anything.
TEST_F(WorkspaceCardsTest, SkippingACardOfAnotherSessionOnlyDismissesIt) {
  open_on({});
  deny("other", "r1");
  (void)with([](Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
    ws.guard_ask_another_way("r1", window, cx);
    ws.dismiss_guard_denial("gone", cx);  // a record no longer kept changes nothing
    return 0;
  });
  EXPECT_EQ(state_of("r1"), GuardDenialState::Dismissed);
  EXPECT_TRUE(user_texts().empty());
}

// Pause, edit and clear show at once and reach the core with the user's values; an empty
// objective closes the field and changes nothing.
TEST_F(WorkspaceCardsTest, GoalChangesShowAtOnceAndReachTheCore) {
  open_on({
      R"({"recv": {"method": "thread/goal/set", "params": {"threadId": "thr", "origin": "user", "status": "paused"}}, "as": "p"})",
      R"({"answer": "p", "error": {"code": -32000, "message": "pause refused"}})",
      R"({"recv": {"method": "thread/goal/set", "params": {"threadId": "thr", "objective": "Ship v2"}}, "as": "o"})",
      R"({"answer": "o", "error": {"code": -32000, "message": "edit refused"}})",
      R"({"recv": {"method": "thread/goal/clear", "params": {"threadId": "thr"}}, "as": "c"})",
      R"({"answer": "c", "error": {"code": -32000, "message": "clear refused"}})",
  });
  (void)with([](Workspace& ws, Workspace::Cx& cx) {
    ws.goals_["thr"] = ThreadGoal{.objective = "Ship", .status = GoalStatus::Blocked};
    // A blocked goal pauses.
    ws.toggle_goal_pause("thr", GoalStatus::Blocked, cx);
    EXPECT_EQ(ws.goals_.at("thr").status, GoalStatus::Paused);
    return 0;
  });
  ASSERT_TRUE(app_.run_until([&] { return notice().find("pause refused") != std::string::npos; }));

  (void)with([](Workspace& ws, Workspace::Cx& cx) {
    ws.begin_goal_edit("thr", cx);
    EXPECT_EQ(ws.goal_edit_session_, "thr");
    EXPECT_EQ(ws.goal_input_.read(cx).text(), "Ship");
    ws.goal_input_.update(
        cx, [](widgets::InputState& input, toolkit::Context<widgets::InputState>& icx) {
          input.set_text("   ", icx);
        });
    ws.save_goal_edit(cx);
    EXPECT_FALSE(ws.goal_edit_session_);
    EXPECT_EQ(ws.goals_.at("thr").objective, "Ship");

    ws.begin_goal_edit("thr", cx);
    ws.goal_input_.update(
        cx, [](widgets::InputState& input, toolkit::Context<widgets::InputState>& icx) {
          input.set_text("  Ship v2 ", icx);
        });
    ws.save_goal_edit(cx);
    EXPECT_EQ(ws.goals_.at("thr").objective, "Ship v2");
    return 0;
  });
  ASSERT_TRUE(app_.run_until([&] { return notice().find("edit refused") != std::string::npos; }));

  (void)with([](Workspace& ws, Workspace::Cx& cx) {
    ws.begin_goal_edit("thr", cx);
    ws.clear_goal("thr", cx);
    EXPECT_FALSE(ws.goals_.contains("thr"));
    EXPECT_FALSE(ws.goal_edit_session_);
    return 0;
  });
  ASSERT_TRUE(app_.run_until([&] { return notice().find("clear refused") != std::string::npos; }));
}

}  // namespace
}  // namespace kestrov_ide::workspace::cards
