#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/workspace/testing_workspace.h"
#include "engine/core/standard_mapping.h"
#include "kernel/bilingual.h"

namespace kestrov_ide::workspace::prompt_road {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using kestrov_ide_engine::api::CoreStatus;
using kestrov_ide_engine::api::EngineEvent;
using kestrov_ide_engine::api::EngineKind;
using kestrov_ide_engine::core::CoreClient;
using kestrov_ide_engine::timeline::TimelineItem;

std::string send(std::string_view method, std::string_view params) {
  return std::string(R"({"send": {"method": ")") + std::string(method) + R"(", "params": )" +
         std::string(params) + "}}";
}

// The user messages of a timeline, in order.
std::vector<std::string> user_texts(const SessionState& session) {
  std::vector<std::string> texts;
  for (const auto& entry : session.timeline.entries())
    if (const auto* item = entry.body.get_if<TimelineItem>())
      if (const auto* user = item->get_if<TimelineItem::User>()) texts.push_back(user->text);
  return texts;
}

// The main window on a project folder, the local core the scripted fake one (its
// notifications mapped as the program maps them), sending prompts through the composer.
class WorkspacePromptTest : public testing::ProjectWorkspaceTest {
 protected:
  // Opens the window on the core engine; with `steps`, the fake core runs them after the
  // handshake and the test waits until it runs.
  void open(std::optional<std::vector<std::string>> steps) {
    if (steps) {
      steps->insert(steps->begin(), testing::HANDSHAKE);
      auto options = fake_core_options(*steps);
      // A core that dies stays down while the test looks.
      options.restart_base_delay = 60s;
      core_ = CoreClient::create(io_.executor(), std::move(options),
                                 kestrov_ide_engine::core::standard_core_message_mapping());
    }
    open_window(start_in(project()));
    with([&](Workspace& ws, Workspace::Cx&) {
      ws.engine_kind_ = EngineKind::Core;
      ws.current_folder_ = project();
    });
    if (!core_) return;
    ASSERT_TRUE(
        app_.run_until([&] { return core_->status().get_if<CoreStatus::Running>() != nullptr; }));
  }

  // Types `text` into the composer and presses Enter.
  void submit(const std::string& text, std::vector<ComposerAttachment> attachments = {}) {
    with([&](Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
      ws.composer_input_.update(
          cx, [&](widgets::InputState& input, toolkit::Context<widgets::InputState>& icx) {
            input.set_text(text, icx);
          });
      ws.attachments_ = std::move(attachments);
      ws.submit_composer(window, cx);
    });
  }

  std::string composer() {
    return with(
        [](Workspace& ws, Workspace::Cx& cx) { return ws.composer_input_.read(cx).text(); });
  }

  void show_session(const std::string& key) {
    with([&](Workspace& ws, Workspace::Cx&) {
      ws.sessions_.try_emplace(key, SessionState(key));
      ws.current_session_ = key;
    });
  }

  void dispatch_to(const std::string& key) {
    with([&](Workspace& ws, Workspace::Cx& cx) {
      ws.dispatch_prompt(
          prompt::QueuedPrompt{
              .session_key = key, .text = "go", .display_text = "go", .engine = EngineKind::Core},
          cx, "go");
    });
  }

  std::size_t running_sends() {
    return with([](Workspace& ws, Workspace::Cx&) { return ws.session_runs_.running(); });
  }
};

// The whole road of a first prompt: a new session waits under its tab's key, the engine
// starts its thread, the session moves to the thread's id, the turn streams into it, and its
// end sends the prompt that waited meanwhile.
TEST_F(WorkspacePromptTest, AFirstPromptStartsASessionAndTheTurnsEndSendsTheQueuedOne) {
  open(std::vector<std::string>{
      R"({"recv": {"method": "thread/start"}, "as": "start"})",
      R"({"answer": "start", "result": {"thread": {"id": "thr-1", "name": "Greeting", "createdAt": 1, "updatedAt": 2, "status": {"type": "idle"}}, "model": "m1"}})",
      R"({"recv": {"method": "turn/start", "params": {"threadId": "thr-1"}}, "as": "turn"})",
      R"({"answer": "turn", "result": {"turn": {"id": "t1"}}})",
      send("turn/started",
           R"({"threadId": "thr-1", "turn": {"id": "t1", "items": [], "status": "inProgress"}})"),
      send("item/agentMessage/delta", R"({"threadId": "thr-1", "itemId": "a1", "delta": "Hi "})"),
      send(
          "item/completed",
          R"({"threadId": "thr-1", "turnId": "t1", "item": {"type": "agentMessage", "id": "a1", "text": "Hi there"}})"),
      // The turn ends only once the test has queued its second prompt.
      R"({"recv": {"method": "thread/name/set"}, "as": "go"})",
      R"({"answer": "go", "result": {}})",
      send("turn/completed",
           R"({"threadId": "thr-1", "turn": {"id": "t1", "items": [], "status": "completed"}})"),
      R"({"recv": {"method": "turn/start", "params": {"threadId": "thr-1", "input": [{"type": "text", "text": "and again", "text_elements": []}]}}, "as": "turn2"})",
      R"({"answer": "turn2", "result": {"turn": {"id": "t2"}}})",
      send("turn/started",
           R"({"threadId": "thr-1", "turn": {"id": "t2", "items": [], "status": "inProgress"}})"),
  });

  submit("hello");
  with([](Workspace& ws, Workspace::Cx&) {
    ASSERT_TRUE(ws.sessions_.contains("__starting__:1"));
    const SessionState& starting = ws.sessions_.at("__starting__:1");
    EXPECT_EQ(user_texts(starting), (std::vector<std::string>{"hello"}));
    EXPECT_EQ(starting.in_flight, "__starting__:1");
  });
  EXPECT_EQ(composer(), "");
  // The tab's first prompt is still on its way: a second one stays in the composer.
  submit("too early");
  EXPECT_EQ(composer(), "too early");

  auto current = [&] {
    return with([](Workspace& ws, Workspace::Cx&) { return ws.current_session_; });
  };
  ASSERT_TRUE(app_.run_until([&] { return current() == "thr-1"; }));
  with([](Workspace& ws, Workspace::Cx&) {
    EXPECT_FALSE(ws.sessions_.contains("__starting__:1"));
    EXPECT_EQ(ws.session_tabs_.index_of("thr-1"), 1u);
    EXPECT_TRUE(ws.fresh_session_ids_.contains("thr-1"));
    ASSERT_FALSE(ws.session_list_.empty());
    EXPECT_EQ(ws.session_list_.front().id, "thr-1");
  });

  // The session is busy: the next prompt waits in the queue and is not shown twice.
  submit("and again");
  EXPECT_EQ(composer(), "");
  with([](Workspace& ws, Workspace::Cx&) {
    ASSERT_EQ(ws.send_queue_.prompts().size(), 1u);
    EXPECT_EQ(ws.send_queue_.prompts()[0].session_key, "thr-1");
    EXPECT_EQ(user_texts(ws.sessions_.at("thr-1")), (std::vector<std::string>{"hello"}));
  });

  auto agent_text = [&] {
    return with([](Workspace& ws, Workspace::Cx&) {
      const auto* entry = ws.sessions_.at("thr-1").timeline.entry("a1");
      const auto* item = entry ? entry->body.get_if<TimelineItem>() : nullptr;
      const auto* agent = item ? item->get_if<TimelineItem::Agent>() : nullptr;
      return agent ? agent->text : std::string();
    });
  };
  ASSERT_TRUE(app_.run_until([&] { return agent_text() == "Hi there"; }));
  EXPECT_EQ(running_sends(), 1u);

  // Let the turn end.
  kestrov_kernel::run_test_task(io_, [core = core_] { return core->rename_thread("thr-1", "go"); });
  auto running_turn = [&] {
    return with([](Workspace& ws, Workspace::Cx&) {
      return ws.sessions_.at("thr-1").timeline.running_turn();
    });
  };
  ASSERT_TRUE(app_.run_until([&] { return running_turn() == "t2"; }));
  with([](Workspace& ws, Workspace::Cx&) {
    EXPECT_TRUE(ws.send_queue_.prompts().empty());
    EXPECT_TRUE(ws.send_queue_.outbox().entries().empty());
    EXPECT_EQ(user_texts(ws.sessions_.at("thr-1")),
              (std::vector<std::string>{"hello", "and again"}));
    EXPECT_TRUE(ws.sessions_.at("thr-1").in_flight.has_value());
    EXPECT_EQ(ws.session_runs_.running(), 1u);
  });
}

TEST_F(WorkspacePromptTest, AChatAISendThatFailsGivesThePromptBackToTheComposer) {
  const bool english = kestrov_kernel::UI_ENGLISH.exchange(true);
  open(std::nullopt);
  with([](Workspace& ws, Workspace::Cx&) {
    ws.engine_kind_ = EngineKind::Chat;
    ws.chat_signed_in_ = true;
  });
  const std::vector<ComposerAttachment> files = {{.label = "a.txt", .path = project() / "a.txt"}};
  submit("hello", files);
  app_.run_until_parked();
  EXPECT_EQ(composer(), "hello");
  with([&](Workspace& ws, Workspace::Cx&) {
    EXPECT_EQ(ws.attachments_, files);
    EXPECT_FALSE(ws.sessions_.contains("__starting__:1"));
    // Chat AI sends never take a run slot.
    EXPECT_EQ(ws.session_runs_.running(), 0u);
    EXPECT_EQ(ws.notice_.value_or(Notice{}),
              (Notice{.kind = 2,
                      .text = "The prompt was not sent: new session is not available in this "
                              "engine"}));
  });
  kestrov_kernel::UI_ENGLISH = english;
}

TEST_F(WorkspacePromptTest, AFailedTurnFreesItsSessionAndNeverWritesOverTheComposer) {
  open(std::vector<std::string>{
      R"({"recv": {"method": "thread/resume"}, "as": "resume"})",
      R"({"answer": "resume", "result": {"thread": {"id": "thr", "cwd": "/w"}, "model": "m0"}})",
      R"({"recv": {"method": "turn/start"}, "as": "turn"})",
      R"({"answer": "turn", "error": {"code": -32000, "message": "quota exceeded"}})",
  });
  show_session("thr");
  submit("first try");
  with([](Workspace& ws, Workspace::Cx& cx) {
    EXPECT_EQ(user_texts(ws.sessions_.at("thr")), (std::vector<std::string>{"first try"}));
    // The user types on while the send runs.
    ws.composer_input_.update(
        cx, [](widgets::InputState& input, toolkit::Context<widgets::InputState>& icx) {
          input.set_text("typed meanwhile", icx);
        });
  });
  auto free = [&] {
    return with([](Workspace& ws, Workspace::Cx&) { return !ws.sessions_.at("thr").in_flight; });
  };
  ASSERT_TRUE(app_.run_until(free));
  EXPECT_EQ(composer(), "typed meanwhile");
  with([](Workspace& ws, Workspace::Cx&) {
    EXPECT_TRUE(user_texts(ws.sessions_.at("thr")).empty());
    EXPECT_EQ(ws.session_runs_.running(), 0u);
    ASSERT_TRUE(ws.notice_);
    EXPECT_NE(ws.notice_->text.find("quota exceeded"), std::string::npos);
  });
}

TEST_F(WorkspacePromptTest, BlankPromptsSendNothingAndABusyLocalContextQueues) {
  open(std::nullopt);
  show_session("thr");
  submit("");
  with([](Workspace& ws, Workspace::Cx&) {
    EXPECT_TRUE(ws.sessions_.at("thr").timeline.entries().empty());
    EXPECT_FALSE(ws.sessions_.at("thr").in_flight);
  });

  show_session(std::string(prompt::LOCAL_CONTEXT_KEY));
  with([](Workspace& ws, Workspace::Cx&) {
    ws.sessions_.at(std::string(prompt::LOCAL_CONTEXT_KEY)).in_flight = "ask";
  });
  submit("keep me");
  EXPECT_EQ(composer(), "");
  with([](Workspace& ws, Workspace::Cx&) {
    ASSERT_EQ(ws.send_queue_.prompts().size(), 1u);
    EXPECT_EQ(ws.send_queue_.prompts()[0].session_key, prompt::LOCAL_CONTEXT_KEY);
    EXPECT_EQ(ws.send_queue_.prompts()[0].text, "keep me");
  });
}

// Six engine sessions run at once; the seventh waits, asking every 400 ms, until one ends.
TEST_F(WorkspacePromptTest, TheGateHoldsTheSeventhSendUntilATurnEnds) {
  // The core never answers: every admitted send holds its slot.
  open(std::vector<std::string>{R"({"hang": true})"});
  for (int i = 0; i < 7; ++i) {
    show_session("s" + std::to_string(i));
    dispatch_to("s" + std::to_string(i));
  }
  app_.run_until_parked();
  auto waiting = [&] {
    return with([](Workspace& ws, Workspace::Cx&) {
      return std::vector<std::string>(ws.session_runs_.waiting().begin(),
                                      ws.session_runs_.waiting().end());
    });
  };
  EXPECT_EQ(running_sends(), 6u);
  EXPECT_EQ(waiting(), (std::vector<std::string>{"s6"}));
  app_.advance_clock(1200ms);
  EXPECT_EQ(waiting(), (std::vector<std::string>{"s6"}));

  with([](Workspace& ws, Workspace::Cx& cx) {
    ws.handle_engine_event(
        EngineEvent(EngineEvent::TurnCompleted{.thread_id = "s0", .turn_id = "x"}), cx);
  });
  app_.advance_clock(400ms);
  EXPECT_TRUE(waiting().empty());
  EXPECT_EQ(running_sends(), 6u);
  with([](Workspace& ws, Workspace::Cx&) {
    EXPECT_EQ(ws.session_runs_.activity().at("s6").running, 1u);
    EXPECT_EQ(ws.session_runs_.activity().at("s0").running, 0u);
  });
}

TEST_F(WorkspacePromptTest, ACoreThatDiesMidTurnFreesItsRunSlot) {
  open(std::vector<std::string>{
      R"({"recv": {"method": "thread/resume"}, "as": "resume"})",
      R"({"answer": "resume", "result": {"thread": {"id": "thr", "cwd": "/w"}, "model": "m0"}})",
      R"({"recv": {"method": "turn/start"}, "as": "turn"})",
      R"({"answer": "turn", "result": {"turn": {"id": "t1"}}})",
      send("turn/started",
           R"({"threadId": "thr", "turn": {"id": "t1", "items": [], "status": "inProgress"}})"),
      R"({"recv": {"method": "thread/name/set"}})",
      R"({"signal": "KILL"})",
  });
  show_session("thr");
  submit("long job");
  auto running_turn = [&] {
    return with([](Workspace& ws, Workspace::Cx&) {
      return ws.sessions_.at("thr").timeline.running_turn();
    });
  };
  ASSERT_TRUE(app_.run_until([&] { return running_turn() == "t1"; }));
  EXPECT_EQ(running_sends(), 1u);

  // The core dies without ending the turn.
  kestrov_kernel::run_test_task(io_, [core = core_] { return core->rename_thread("thr", "die"); });
  ASSERT_TRUE(app_.run_until([&] { return running_sends() == 0; }));
  with([](Workspace& ws, Workspace::Cx&) {
    EXPECT_FALSE(ws.sessions_.at("thr").in_flight);
    EXPECT_FALSE(ws.sessions_.at("thr").timeline.running_turn());
  });
}

// Chat AI tabs are one group, core and Roverar tabs the other; a kind without a tab gets a
// draft tab with the model it used last.
TEST_F(WorkspacePromptTest, SwitchingEngineShowsTheKindsGroupOrANewDraftTab) {
  open(std::nullopt);
  with([](Workspace& ws, Workspace::Cx& cx) {
    const std::uint64_t agent = ws.session_tabs_.open_tab(EngineKind::Core, "/p");
    ws.session_tabs_.set_active(agent);
    ws.session_tabs_.sync_with_sessions(agent, "thr", EngineKind::Core, std::nullopt, {});
    ws.current_session_ = "thr";
    ws.ui_state_.last_models["chat"] = "c1";
    ws.ui_state_.effort_models["c1"] = "high";

    ws.switch_engine(EngineKind::Core, cx);  // already active: nothing changes
    EXPECT_EQ(ws.session_tabs_.tabs().size(), 1u);

    ws.switch_engine(EngineKind::Chat, cx);
    ASSERT_EQ(ws.session_tabs_.tabs().size(), 2u);
    const tabs::SessionTab* chat = ws.session_tabs_.active();
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->engine, 0u);
    EXPECT_EQ(chat->folder, std::nullopt);
    EXPECT_EQ(ws.current_session_, std::nullopt);
    EXPECT_EQ(*ws.session_tabs_.send_prefs(chat->id),
              (tabs::SendPrefs{.model = "c1", .effort = "high", .option = tabs::NO_OPTION}));
    EXPECT_EQ(ws.chosen_models_[EngineKind::Chat], "c1");
    EXPECT_EQ(ws.chosen_efforts_[EngineKind::Chat], "high");

    // Core and Roverar share the agent tab.
    ws.switch_engine(EngineKind::Harness, cx);
    EXPECT_EQ(ws.session_tabs_.active()->id, agent);
    EXPECT_EQ(ws.current_session_, "thr");
    ws.switch_engine(EngineKind::Core, cx);
    EXPECT_EQ(ws.session_tabs_.active()->id, agent);
    EXPECT_EQ(ws.engine_kind_, EngineKind::Core);
    EXPECT_EQ(ws.session_tabs_.tabs().size(), 2u);
  });
}

TEST_F(WorkspacePromptTest, QueuedPromptsAndTheRunSlotFollowANewThreadId) {
  open(std::nullopt);
  show_session("thr");
  with([](Workspace& ws, Workspace::Cx& cx) {
    EXPECT_TRUE(ws.admit_session_run("thr", cx));
    ws.sessions_.at("thr").in_flight = "local:1";
  });
  submit("later");
  with([](Workspace& ws, Workspace::Cx& cx) {
    ws.handle_engine_event(
        EngineEvent(EngineEvent::ThreadIdChanged{.thread_id = "thr", .new_thread_id = "thr-2"}),
        cx);
    ASSERT_EQ(ws.send_queue_.prompts().size(), 1u);
    EXPECT_EQ(ws.send_queue_.prompts()[0].session_key, "thr-2");
    EXPECT_EQ(ws.session_runs_.activity().at("thr-2").running, 1u);
    EXPECT_FALSE(ws.session_runs_.activity().contains("thr"));
  });
}

}  // namespace
}  // namespace kestrov_ide::workspace::prompt_road
