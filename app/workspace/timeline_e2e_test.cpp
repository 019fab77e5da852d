// A whole conversation turn as a user follows it in the window, against the scripted core: a
// prompt is typed and sent, reasoning and a command stream in, the command waits for
// approval, the user clicks Allow and the core checks the answer it got, then the output and
// the Markdown answer arrive and the turn ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/workspace/testing_driven_workspace.h"
#include "kernel/testing_language.h"

namespace kestrov_ide::workspace::timeline_e2e {
namespace {

using testing::notify;
using Item = kestrov_ide_engine::timeline::TimelineItem;
namespace conversation = kestrov_ide_engine::conversation;

class TimelineEndToEndTest : public testing::DrivenWorkspaceTest {
 protected:
  std::vector<std::string> keys() {
    return with([](Workspace& ws, Workspace::Cx&) {
      std::vector<std::string> keys;
      for (const auto& entry : ws.sessions_.at(*ws.current_session_).timeline.entries())
        keys.push_back(entry.key);
      return keys;
    });
  }
  bool has_entry(const std::string& key) {
    return with([&](Workspace& ws, Workspace::Cx&) {
      return ws.current_session_ && ws.sessions_.contains(*ws.current_session_) &&
             ws.sessions_.at(*ws.current_session_).timeline.entry(key) != nullptr;
    });
  }
};

TEST_F(TimelineEndToEndTest, AFullTurnWithAnApprovalClickedInTheTimeline) {
  kestrov_kernel::ScopedUiLanguage english(true);
  open({
      R"({"recv": {"method": "thread/start"}, "as": "start"})",
      R"({"answer": "start", "result": {"thread": {"id": "thr-1", "name": "Build", "createdAt": 1, "updatedAt": 2, "status": {"type": "idle"}}, "model": "m1"}})",
      R"({"recv": {"method": "turn/start", "params": {"threadId": "thr-1"}}, "as": "turn"})",
      R"({"answer": "turn", "result": {"turn": {"id": "t1"}}})",
      notify("turn/started",
             R"({"threadId": "thr-1", "turn": {"id": "t1", "items": [], "status": "inProgress"}})"),
      notify(
          "item/started",
          R"({"threadId": "thr-1", "turnId": "t1", "item": {"type": "userMessage", "id": "u1", "content": [{"type": "text", "text": "build it"}]}})"),
      notify(
          "item/reasoning/summaryTextDelta",
          R"({"threadId": "thr-1", "itemId": "r1", "delta": "Plan: run make", "summaryIndex": 0})"),
      notify(
          "item/started",
          R"({"threadId": "thr-1", "turnId": "t1", "item": {"type": "commandExecution", "id": "c1", "command": "make", "cwd": "/w", "status": "inProgress", "commandActions": []}})"),
      R"({"send": {"id": 90, "method": "item/commandExecution/requestApproval", "params": {"threadId": "thr-1", "turnId": "t1", "itemId": "c1", "command": "make", "cwd": "/w"}}})",
      // The core goes on only once the window's answer is exactly this.
      R"({"recv": {"id": 90, "result": {"decision": "accept"}}})",
      notify("serverRequest/resolved", R"({"threadId": "thr-1", "requestId": 90})"),
      notify("item/commandExecution/outputDelta",
             R"({"threadId": "thr-1", "itemId": "c1", "delta": "cc main.c\n"})"),
      notify(
          "item/completed",
          R"({"threadId": "thr-1", "turnId": "t1", "item": {"type": "commandExecution", "id": "c1", "command": "make", "cwd": "/w", "status": "completed", "commandActions": [], "aggregatedOutput": "cc main.c\nok\n", "exitCode": 0}})"),
      notify("item/agentMessage/delta",
             R"({"threadId": "thr-1", "itemId": "a1", "delta": "Built **fine**"})"),
      notify("item/agentMessage/delta",
             R"({"threadId": "thr-1", "itemId": "a1", "delta": " with `make`."})"),
      notify(
          "item/completed",
          R"({"threadId": "thr-1", "turnId": "t1", "item": {"type": "agentMessage", "id": "a1", "text": "Built **fine** with `make`."}})"),
      notify("turn/completed",
             R"({"threadId": "thr-1", "turn": {"id": "t1", "items": [], "status": "completed"}})"),
  });

  play("'build_it enter");
  // The approval card comes up in the timeline with the command's title and buttons.
  ASSERT_TRUE(app_.run_until([&] { return has_entry("approval:1:90"); }));
  settle();
  ASSERT_TRUE(bounds_of("approval-90-0")) << "the Allow button of the card";
  EXPECT_TRUE(running_turn());

  click("approval-90-0");
  ASSERT_TRUE(app_.run_until([&] { return !running_turn(); }));
  settle();

  EXPECT_EQ(keys(), (std::vector<std::string>{"u1", "r1", "c1", "approval:1:90", "a1"}));
  // What the window shows of the finished turn: the prompt, the command's step, the answered
  // card's badge and the answer with its Markdown drawn.
  const auto shown = element_of("timeline");
  ASSERT_TRUE(shown);
  for (const char* text : {"build it", "make", "Allowed", "Built fine with make."})
    EXPECT_NE(shown->text.find(text), std::string::npos) << text << " in: " << shown->text;
  EXPECT_EQ(shown->text.find("**"), std::string::npos) << shown->text;
  EXPECT_FALSE(bounds_of("approval-90-0")) << "an answered card offers no buttons";
  with([](Workspace& ws, Workspace::Cx&) {
    const conversation::Timeline& timeline = ws.sessions_.at(*ws.current_session_).timeline;
    for (const auto& entry : timeline.entries()) EXPECT_TRUE(entry.settled) << entry.key;
    const auto* approval =
        timeline.entry("approval:1:90")->body.get_if<conversation::EntryBody::Approval>();
    EXPECT_TRUE(
        std::holds_alternative<conversation::ApprovalState::Answered>(approval->state.value));
    return 0;
  });
}

}  // namespace
}  // namespace kestrov_ide::workspace::timeline_e2e
