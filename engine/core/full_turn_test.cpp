// One whole turn of the scripted core through the core client: the turn starts, items stream
// in with deltas, a command waits for approval and is answered here, the turn completes and
// the token use arrives. The events, applied as the Workspace applies them, must leave the
// timeline the user would see.

// g++ 12 reports a mismatched delete for the coroutine frames of this file, which Asio
// allocates and frees with its own matching operators.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/conversation/timeline.h"
#include "engine/core/standard_mapping.h"
#include "engine/core/testing_core.h"

namespace kestrov_ide_engine::mapping {
namespace {

using api::EngineEvent;
using core::testing::concat;
using core::testing::CoreClientTest;
using core::testing::handshake;
using Item = timeline::TimelineItem;

std::string send(std::string_view method, std::string_view params) {
  return fmt::format(R"({{"send": {{"method": "{}", "params": {}}}}})", method, params);
}

const std::vector<std::string> TURN = {
    send("turn/started",
         R"({"threadId": "thr", "turn": {"id": "t1", "items": [], "status": "inProgress"}})"),
    send(
        "item/started",
        R"({"threadId": "thr", "turnId": "t1", "item": {"type": "userMessage", "id": "u1", "content": [{"type": "text", "text": "build it"}]}})"),
    send("item/reasoning/summaryTextDelta",
         R"({"threadId": "thr", "itemId": "r1", "delta": "Plan: ", "summaryIndex": 0})"),
    send("item/reasoning/summaryTextDelta",
         R"({"threadId": "thr", "itemId": "r1", "delta": "run make", "summaryIndex": 0})"),
    send(
        "item/started",
        R"({"threadId": "thr", "turnId": "t1", "item": {"type": "commandExecution", "id": "c1", "command": "make", "cwd": "/w", "status": "inProgress", "commandActions": []}})"),
    R"({"send": {"id": 90, "method": "item/commandExecution/requestApproval", "params": {"threadId": "thr", "turnId": "t1", "itemId": "c1", "command": "make", "cwd": "/w"}}})",
    R"({"recv": {"id": 90, "result": {"decision": "accept"}}})",
    send("serverRequest/resolved", R"({"threadId": "thr", "requestId": 90})"),
    send("item/commandExecution/outputDelta",
         R"({"threadId": "thr", "itemId": "c1", "delta": "cc main.c\n"})"),
    send(
        "item/completed",
        R"({"threadId": "thr", "turnId": "t1", "item": {"type": "commandExecution", "id": "c1", "command": "make", "cwd": "/w", "status": "completed", "commandActions": [], "aggregatedOutput": "cc main.c\nok\n", "exitCode": 0}})"),
    send("item/agentMessage/delta", R"({"threadId": "thr", "itemId": "a1", "delta": "Built "})"),
    send("item/agentMessage/delta", R"({"threadId": "thr", "itemId": "a1", "delta": "fine."})"),
    send(
        "item/completed",
        R"({"threadId": "thr", "turnId": "t1", "item": {"type": "agentMessage", "id": "a1", "text": "Built fine."}})"),
    send("turn/completed",
         R"({"threadId": "thr", "turn": {"id": "t1", "items": [], "status": "completed"}})"),
    send(
        "thread/tokenUsage/updated",
        R"({"threadId": "thr", "tokenUsage": {"total": {"totalTokens": 120, "inputTokens": 100, "outputTokens": 20}, "last": {"totalTokens": 120}, "modelContextWindow": 1000}})"),
};

class FullTurn : public CoreClientTest {};

TEST_F(FullTurn, ATurnWithAnApprovalEndsInTheTimeline) {
  start_client({concat(handshake(), TURN)}, core::testing::quick_options(),
               core::standard_core_message_mapping());
  client_->set_thread_mode("thr", records::SessionMode::Ask);
  conversation::Timeline timeline("thr");
  timeline.push_local_message("build it", {});
  client_->start();

  bool answered = false;
  for (;;) {
    EngineEvent event = next_event([](const EngineEvent& e) { return e.thread_id().has_value(); });
    timeline.apply_event(event);
    if (const auto* asked = event.get_if<EngineEvent::ApprovalRequested>()) {
      records::PendingApprovalKey key{asked->request.request_id, asked->request.generation};
      protocol::ApprovalDecision accept{protocol::ApprovalDecision::Accept{}};
      EXPECT_TRUE(timeline.resolve_approval(key, accept));
      auto sent = run([&] { return client_->answer_approval(key, accept); });
      EXPECT_TRUE(sent) << (sent ? "" : sent.error().text());
      answered = true;
    }
    if (event.get_if<EngineEvent::TokenUsageUpdated>()) break;
  }
  ASSERT_TRUE(answered);

  std::vector<std::string> keys;
  for (const auto& entry : timeline.entries()) keys.push_back(entry.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"u1", "r1", "c1", "approval:1:90", "a1"}));
  for (const auto& entry : timeline.entries()) EXPECT_TRUE(entry.settled) << entry.key;
  EXPECT_EQ(timeline.running_turn(), std::nullopt);
  EXPECT_EQ(timeline.entry("r1")->body.get_if<Item>()->get_if<Item::Reasoning>()->parts,
            (std::vector<std::string>{"Plan: run make"}));
  const auto* command = timeline.entry("c1")->body.get_if<Item>()->get_if<Item::Command>();
  EXPECT_EQ(command->output, "cc main.c\nok\n");
  EXPECT_EQ(command->status, timeline::ItemStatus::Completed);
  EXPECT_EQ(command->exit_code, 0);
  const auto* approval =
      timeline.entry("approval:1:90")->body.get_if<conversation::EntryBody::Approval>();
  EXPECT_TRUE(std::holds_alternative<conversation::ApprovalState::Answered>(approval->state.value));
  EXPECT_EQ(approval->request.payload.get_if<api::ApprovalPayload::Command>()->command, "make");
  EXPECT_EQ(timeline.entry("a1")->body.get_if<Item>()->get_if<Item::Agent>()->text, "Built fine.");
  EXPECT_EQ(timeline.entry("end:t1"), nullptr);
  EXPECT_EQ(timeline.token_usage().total_tokens, 120);
  EXPECT_EQ(timeline.token_usage().context_window, 1000);
}

}  // namespace
}  // namespace kestrov_ide_engine::mapping
