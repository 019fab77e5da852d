#include "app/workspace/status_line/session_activity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/bilingual.h"

namespace kestrov_ide::workspace::status_line {
namespace {

namespace api = kestrov_ide_engine::api;
namespace conversation = kestrov_ide_engine::conversation;
using Item = kestrov_ide_engine::timeline::TimelineItem;
using conversation::EntryBody;
using conversation::TimelineEntry;
using kestrov_ide_engine::timeline::ItemStatus;
using enum SessionActivity;

TimelineEntry activity_entry(EntryBody body, bool settled = false) {
  static int counter = 0;
  return TimelineEntry{.body = std::move(body),
                       .key = "e" + std::to_string(++counter),
                       .turn_id = "t1",
                       .settled = settled};
}

TimelineEntry activity_item(Item item, bool settled = false) {
  return activity_entry(EntryBody{std::move(item)}, settled);
}

EntryBody pending_request(api::ApprovalPayload payload) {
  api::ApprovalRequest request;
  request.payload = std::move(payload);
  return EntryBody::Approval{.state = {conversation::ApprovalState::Pending{}},
                             .request = std::move(request)};
}

Item::Tool mcp_tool(std::string name, std::optional<std::string> origin) {
  Item::Tool tool;
  tool.name = std::move(name);
  tool.origin = std::move(origin);
  return tool;
}

TEST(SessionActivity, LastEntryTellsWhatTheAgentDoes) {
  struct Case {
    std::string_view name;
    std::vector<TimelineEntry> entries;
    bool reasoning_on;
    SessionActivity expected;
  };
  const Case cases[] = {
      {"empty, effort on", {}, true, Thinking},
      {"empty, effort off", {}, false, Responding},
      {"user message, effort on", {activity_item(Item::User{"hi", {}}, true)}, true, Thinking},
      {"user message, effort off", {activity_item(Item::User{"hi", {}}, true)}, false, Responding},
      {"streaming answer", {activity_item(Item::Agent{"Hello"})}, true, Responding},
      {"blank answer falls back", {activity_item(Item::Agent{"  \n"})}, true, Thinking},
      {"running command",
       {activity_item(Item::Command{.command = "ls", .status = ItemStatus::Running})},
       true,
       RunningCommand},
      {"command, then still-streaming reasoning",
       {activity_item(Item::Command{.command = "ls", .status = ItemStatus::Running}),
        activity_item(Item::Reasoning{{"hmm"}})},
       false,
       Thinking},
      {"command of an ended turn",
       {activity_item(Item::Command{.command = "ls", .status = ItemStatus::Running}, true)},
       false,
       Responding},
      {"editing", {activity_item(Item::Files{{}, ItemStatus::Running})}, false, EditingFiles},
      {"harness tool",
       {activity_item(Item::HarnessTool{"t", ItemStatus::Running})},
       false,
       UsingTool},
      {"computer tool without a server",
       {activity_item(mcp_tool("computer", std::nullopt))},
       false,
       ControllingDevice},
      {"computer tool of the own server",
       {activity_item(mcp_tool("computer_windows", "kestrov_computer"))},
       false,
       ControllingDevice},
      {"computer tool of another server",
       {activity_item(mcp_tool("computer", "other"))},
       false,
       UsingTool},
      {"sub-agent",
       {activity_item(Item::SubAgent{.name = "spawn", .status = ItemStatus::Running})},
       false,
       CoordinatingSubagents},
      {"image being made",
       {activity_item(Item::Image{.path = "a.png", .status = ItemStatus::Running})},
       false,
       UsingTool},
      {"web search", {activity_item(Item::WebSearch{"q"})}, false, SearchingWeb},
      {"waiting command approval",
       {activity_entry(pending_request(api::CommandApprovalPayload{.command = "rm x"}))},
       false,
       WaitingForApproval},
      {"waiting questions",
       {activity_entry(pending_request(api::QuestionsPayload{}))},
       false,
       WaitingForAnswer},
      {"reconnecting warning",
       {activity_entry(EntryBody::Notice{.text = "  RECONNECTING… 2/5", .level = 1})},
       false,
       Reconnecting},
      {"resolved reconnecting warning",
       {activity_entry(EntryBody::Notice{.text = "Reconnecting", .resolved = true, .level = 1})},
       true,
       Thinking},
      {"an answer before a finished command",
       {activity_item(Item::User{"go", {}}, true), activity_item(Item::Agent{"Done."}),
        activity_item(Item::Command{.command = "ls", .status = ItemStatus::Completed})},
       true,
       Responding},
      {"the walk stops at the user's message",
       {activity_item(Item::Agent{"Old answer"}, true), activity_item(Item::User{"next", {}}, true),
        activity_item(Item::Command{.command = "ls", .status = ItemStatus::Completed})},
       true,
       Thinking},
  };
  for (const Case& c : cases) {
    conversation::Timeline timeline("thread");
    for (const TimelineEntry& entry : c.entries) timeline.push(entry);
    EXPECT_EQ(last_entry_wait_state(timeline, c.reasoning_on), c.expected) << c.name;
  }
}

TEST(SessionActivity, LabelsAndLooks) {
  const bool english = kestrov_kernel::UI_ENGLISH.exchange(true);
  EXPECT_EQ(activity_label(ControllingDevice), "Controlling this device");
  EXPECT_EQ(activity_label(WaitingForAnswer), "Waiting for your answer");
  kestrov_kernel::UI_ENGLISH = false;
  EXPECT_EQ(activity_label(RunningCommand), "Đang chạy lệnh");
  kestrov_kernel::UI_ENGLISH = english;
  EXPECT_EQ(activity_kind(Responding), kit::WorkingKind::Busy);
  EXPECT_EQ(activity_kind(WaitingForApproval), kit::WorkingKind::WaitingForUser);
  EXPECT_EQ(activity_kind(WaitingForAnswer), kit::WorkingKind::WaitingForUser);
  EXPECT_EQ(activity_kind(Reconnecting), kit::WorkingKind::Reconnecting);
}

TEST(SessionActivity, TurnStartIsTheStampOfTheMessageThatOpenedIt) {
  conversation::Timeline timeline("thread");
  EXPECT_EQ(current_turn_started_at(timeline), std::nullopt);

  const std::string first = timeline.push_local_message("first", {});
  timeline.push(activity_item(Item::Agent{"one"}, true));
  const std::string second = timeline.push_local_message("second", {});
  (void)timeline.apply_event(api::EngineEvent{api::EngineEvent::TurnStarted{"thread", "t2"}});
  TimelineEntry work = activity_item(Item::Command{.command = "ls"});
  work.turn_id = "t2";
  timeline.push(work);
  ASSERT_TRUE(timeline.stamps().contains(second));
  EXPECT_EQ(current_turn_started_at(timeline), timeline.stamps().at(second));

  // Entries after the running turn's first one do not move its start.
  timeline.push(activity_item(Item::User{"later, without a stamp", {}}));
  EXPECT_EQ(current_turn_started_at(timeline), timeline.stamps().at(second));

  // A message without a stamp gives no start.
  conversation::Timeline unstamped("thread");
  unstamped.push(activity_item(Item::User{"hi", {}}, true));
  EXPECT_EQ(current_turn_started_at(unstamped), std::nullopt);
}

}  // namespace
}  // namespace kestrov_ide::workspace::status_line
