#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/workspace/testing_ready_workspace.h"
#include "app/workspace/undo/rewind_files.h"
#include "toolkit/element/box_element.h"
#include "toolkit/element/frame_arena.h"

// The send queue's durable copy, the queue bar's operations and the rewind section's choice.
namespace kestrov_ide::workspace::queue_bar {
namespace {

using kestrov_ide_engine::api::EngineEvent;
using kestrov_ide_engine::api::EngineKind;

class WorkspaceQueueTest : public testing::ReadyWorkspaceTest {
 protected:
  // Opens the window on the core engine with session "thr" shown and busy.
  void open_busy(std::optional<std::vector<std::string>> steps = std::nullopt) {
    if (steps) {
      steps->insert(steps->begin(), testing::HANDSHAKE);
      steps->push_back(testing::CORE_WAITS_FOR_EVER);
      make_core(*steps);
    }
    open();
    show_busy_session();
  }
  void show_busy_session() {
    (void)with([&](Workspace& ws, Workspace::Cx&) {
      ws.engine_kind_ = EngineKind::Core;
      ws.current_folder_ = home_.path();
      ws.sessions_.try_emplace("thr", SessionState("thr")).first->second.in_flight = "local:0";
      ws.current_session_ = "thr";
      return 0;
    });
  }
  void queue(const std::string& text, std::vector<ComposerAttachment> attachments = {}) {
    (void)with([&](Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
      ws.attachments_ = std::move(attachments);
      ws.composer_input_.update(
          cx, [&](widgets::InputState& input, toolkit::Context<widgets::InputState>& icx) {
            input.set_text(text, icx);
          });
      ws.submit_composer(window, cx);
      return 0;
    });
  }
  std::vector<std::string> queued() {
    return get([](Workspace& ws, Workspace::Cx&) {
      std::vector<std::string> texts;
      for (const prompt::QueuedPrompt& p : ws.send_queue_.prompts()) texts.push_back(p.text);
      return texts;
    });
  }
  template <class F>
  void act(F f) {
    (void)with([&](Workspace& ws, Workspace::Cx& cx) {
      f(ws, cx);
      return 0;
    });
  }
  // The id of the element the rewind section draws for the shown session; empty for none.
  std::string section() {
    return get([](Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
      toolkit::FrameArena arena(4096);
      toolkit::FrameArena::Scope scope(arena);
      toolkit::AnyElement drawn =
          ws.render_rewind_section(ChatAreaValues{.session_key = ws.current_session_}, window, cx);
      const auto* box = dynamic_cast<const toolkit::BoxElement*>(drawn.get());
      return box && box->element_id() ? box->element_id()->name : std::string();
    });
  }
  void restart() {
    (void)with([](Workspace&, toolkit::Window& window, Workspace::Cx&) {
      window.remove_window();
      return 0;
    });
    app_.run_until_parked();
    handle_.reset();
    open();
  }
};

// What the user queued, in the order they left it, comes back after a restart with its
// attachments and engine; numbers go on after the highest kept.
TEST_F(WorkspaceQueueTest, QueuedPromptsSurviveARestartInTheirOrder) {
  open_busy();
  const std::vector<ComposerAttachment> files = {{.label = "a.txt", .path = "/w/a.txt"}};
  queue("first", files);
  queue("second");
  queue("third");
  EXPECT_EQ(queued(), (std::vector<std::string>{"first", "second", "third"}));
  act([](Workspace& ws, Workspace::Cx& cx) {
    ws.move_queued_prompt(3, -1, cx);  // third before second
    ws.move_queued_prompt(1, -1, cx);  // the first moves no further
    ws.remove_queued_prompt(2, cx);
    ws.remove_queued_prompt(2, cx);  // gone already: nothing
  });
  EXPECT_EQ(queued(), (std::vector<std::string>{"first", "third"}));
  act([](Workspace& ws, Workspace::Cx& cx) { ws.move_queued_prompt(3, -1, cx); });
  EXPECT_EQ(queued(), (std::vector<std::string>{"third", "first"}));

  restart();
  act([&](Workspace& ws, Workspace::Cx&) {
    const auto& prompts = ws.send_queue_.prompts();
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(prompts[0].number, 3u);
    EXPECT_EQ(prompts[1], (prompt::QueuedPrompt{.session_key = "thr",
                                                .text = "first",
                                                .display_text = "first",
                                                .attachments = files,
                                                .number = 1,
                                                .engine = EngineKind::Core}));
  });
  show_busy_session();
  queue("fourth");
  act([](Workspace& ws, Workspace::Cx&) { EXPECT_EQ(ws.send_queue_.prompts().back().number, 4u); });
}

// Steering a core prompt into the running turn: it leaves the queue and shows in the
// conversation; refused, it waits again first in its session's line.
class WorkspaceSteerTest : public WorkspaceQueueTest, public ::testing::WithParamInterface<bool> {
 protected:
  std::vector<std::string> user_texts() {
    return get([](Workspace& ws, Workspace::Cx&) {
      return testing::user_message_texts(ws.sessions_.at("thr"));
    });
  }
};

TEST_P(WorkspaceSteerTest, ASteeredPromptGoesIntoTheRunningTurnOrWaitsAgain) {
  const bool accepted = GetParam();
  open_busy(std::vector<std::string>{
      R"({"recv": {"method": "thread/resume"}, "as": "resume"})",
      R"({"answer": "resume", "result": {"thread": {"id": "thr", "cwd": "/w"}, "model": "m0"}})",
      R"({"recv": {"method": "turn/steer", "params": {"threadId": "thr", "expectedTurnId": "t1", "input": [{"type": "text", "text": "steer me", "text_elements": []}]}}, "as": "s"})",
      accepted ? R"({"answer": "s", "result": {"turnId": "t1"}})"
               : R"({"answer": "s", "error": {"code": -32000, "message": "turn ended"}})",
  });
  handle(EngineEvent(EngineEvent::TurnStarted{.thread_id = "thr", .turn_id = "t1"}));
  queue("before");
  queue("steer me");
  act([](Workspace& ws, Workspace::Cx& cx) {
    ASSERT_TRUE(ws.sessions_.at("thr").timeline.running_turn());
    ws.steer_queued_prompt(2, cx);
  });
  EXPECT_EQ(queued(), (std::vector<std::string>{"before"}));
  EXPECT_EQ(user_texts(), (std::vector<std::string>{"steer me"}));
  if (accepted) {
    app_.run_until_parked();
    EXPECT_EQ(queued(), (std::vector<std::string>{"before"}));
    return;
  }
  ASSERT_TRUE(app_.run_until([&] { return queued().size() == 2; }));
  EXPECT_EQ(queued(), (std::vector<std::string>{"steer me", "before"}));
  EXPECT_TRUE(user_texts().empty());
  act([](Workspace& ws, Workspace::Cx&) {
    ASSERT_TRUE(ws.notice_);
    EXPECT_NE(ws.notice_->text.find("turn ended"), std::string::npos);
  });
}

INSTANTIATE_TEST_SUITE_P(AcceptedOrRefused, WorkspaceSteerTest, ::testing::Bool());

// Without a running turn a steer makes the prompt its session's next; a Chat AI prompt is
// never steered into a turn.
TEST_F(WorkspaceQueueTest, SteerWithoutARunningTurnSendsThePromptNext) {
  open_busy();
  queue("a");
  queue("b");
  act([](Workspace& ws, Workspace::Cx& cx) { ws.steer_queued_prompt(2, cx); });
  EXPECT_EQ(queued(), (std::vector<std::string>{"b", "a"}));

  handle(EngineEvent(EngineEvent::TurnStarted{.thread_id = "thr", .turn_id = "t1"}));
  act([](Workspace& ws, Workspace::Cx& cx) {
    ws.send_queue_.push(
        prompt::QueuedPrompt{.session_key = "thr", .text = "chat", .engine = EngineKind::Chat}, 0);
    ws.steer_queued_prompt(3, cx);
  });
  EXPECT_EQ(queued(), (std::vector<std::string>{"b", "a", "chat"}));
}

// Attached quotes go at the head of the prompt that leaves the composer, and only then.
TEST_F(WorkspaceQueueTest, QuotesGoWithThePromptThatLeavesTheComposer) {
  open_busy();
  act([](Workspace& ws, Workspace::Cx& cx) {
    ws.add_context_quote({.path = "a.rs", .first_line = 3, .text = "let x = 1;\n"}, cx);
    ws.add_context_quote({.kind = composer::QuoteKind::Terminal, .text = "ls\n"}, cx);
    ws.remove_context_quote(2, cx);
    // Without a folder the core takes nothing: the quote stays for the next try.
    ws.current_folder_.reset();
  });
  queue("go");
  act([](Workspace& ws, Workspace::Cx&) {
    EXPECT_EQ(ws.context_quotes_.size(), 1u);
    EXPECT_TRUE(ws.send_queue_.prompts().empty());
  });
  act([&](Workspace& ws, Workspace::Cx&) { ws.current_folder_ = home_.path(); });
  queue("go");
  EXPECT_EQ(queued(),
            (std::vector<std::string>{"> **Context (`a.rs` (L3))**\n> let x = 1;\n\ngo"}));
  act([](Workspace& ws, Workspace::Cx&) { EXPECT_TRUE(ws.context_quotes_.empty()); });
}

// The card while a rewind waits, else the undo bar of the shown session, else nothing; the
// card's cancel drops the pending rewind.
TEST_F(WorkspaceQueueTest, TheRewindSectionShowsTheCardOrTheUndoBar) {
  open_busy();
  act([](Workspace& ws, Workspace::Cx&) {
    ws.undo_stack_.push_back(RewindRecord{.session_key = "other"});
  });
  EXPECT_EQ(section(), std::string());
  act([](Workspace& ws, Workspace::Cx&) {
    ws.undo_stack_.push_back(RewindRecord{.session_key = "thr"});
  });
  EXPECT_EQ(section(), "undo-rewind-bar");
  act([](Workspace& ws, Workspace::Cx&) {
    ws.pending_rewind_ = PendingRewind{.session_key = "thr", .turn_id = "t", .label = "fix"};
  });
  EXPECT_EQ(section(), "rewind-card");
  act([](Workspace& ws, Workspace::Cx& cx) { ws.cancel_pending_rewind(cx); });
  EXPECT_EQ(section(), "undo-rewind-bar");
}

}  // namespace
}  // namespace kestrov_ide::workspace::queue_bar
