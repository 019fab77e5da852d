#include "engine/mapping/core_notification_mapping.h"

#include <gtest/gtest.h>

#include "kernel/time.h"

namespace kestrov_ide_engine::mapping {
namespace {

using api::EngineEvent;
using kestrov_kernel::Json;
using Item = timeline::TimelineItem;

std::vector<EngineEvent> map(const std::string& method, std::string_view params,
                             std::uint64_t generation = 4) {
  return map_core_notification(generation, method, Json::parse(params));
}

// The single event of a notification.
EngineEvent one(const std::string& method, std::string_view params) {
  auto events = map(method, params);
  EXPECT_EQ(events.size(), 1u) << method << " " << params;
  return events.empty() ? EngineEvent{EngineEvent::CoreStatus{}} : events.front();
}

// A copy of the single event, which must be of kind T.
template <class T>
T one_as(const std::string& method, std::string_view params) {
  EngineEvent event = one(method, params);
  const T* value = event.get_if<T>();
  EXPECT_NE(value, nullptr) << method << " " << params;
  return value ? *value : T{};
}

TEST(CoreNotificationMapping, UnknownMethodsAndMissingPartsGiveNothing) {
  const std::pair<const char*, const char*> cases[] = {
      {"turn/Started", R"({"threadId":"t","turn":{"id":"u","items":[],"status":"inProgress"}})"},
      {"something/new", R"({"threadId":"t"})"},
      {"warning", R"({"threadId":"t"})"},
      {"warning", R"({"message":5})"},
      {"thread/started", R"({"thread":{"id":5}})"},
      {"thread/name/updated", R"({"threadId":"t"})"},
      {"thread/goal/cleared", R"({"thread_id":"t"})"},
      {"thread/tokenUsage/updated", R"({"threadId":"t","tokenUsage":{"total":null}})"},
      {"turn/completed", R"({"threadId":"t"})"},
      {"turn/plan/updated", R"({"turnId":"u","plan":[{"step":"  "},{"status":"completed"}]})"},
      {"turn/plan/updated", R"({"turnId":"u","plan":{"step":"a"}})"},
      {"item/started", R"({"threadId":"t"})"},
      {"serverRequest/resolved", R"({"threadId":"t","requestId":1.5})"},
      {"serverRequest/resolved", R"({"threadId":"t"})"},
      {"account/gatewayOAuth/changed", R"({"authUrl":"","status":"pending"})"},
      {"remoteControl/status/changed", R"({"status":null})"},
  };
  for (auto [method, params] : cases) {
    SCOPED_TRACE(std::string(method) + " " + params);
    EXPECT_TRUE(map(method, params).empty());
  }
  EXPECT_TRUE(map("warning", "[1,2]").empty());  // params that are no object have no members
}

TEST(CoreNotificationMapping, ErrorNotices) {
  const std::uint64_t before = static_cast<std::uint64_t>(kestrov_kernel::now_ms() / 1000);
  auto bare = one_as<EngineEvent::Notice>("error", "{}");
  EXPECT_EQ(bare.text, "unknown error");
  EXPECT_EQ(bare.thread_id, std::nullopt);
  EXPECT_EQ(bare.level, 2);
  ASSERT_TRUE(bare.detail.has_value());
  EXPECT_GE(bare.detail->at, before);
  timeline::NoticeDetail only_time;
  only_time.at = bare.detail->at;
  EXPECT_EQ(*bare.detail, only_time);

  struct Case {
    const char* params;
    std::uint8_t level;
    std::optional<std::string> code;
    std::optional<std::uint16_t> status;
  } cases[] = {
      {R"({"willRetry":true})", 1, std::nullopt, std::nullopt},
      {R"({"willRetry":"yes"})", 2, std::nullopt, std::nullopt},
      {R"({"error":{"vidizErrorInfo":"Overloaded"}})", 2, "Overloaded", std::nullopt},
      {R"({"error":{"vidizErrorInfo":{"HttpError":{"httpStatusCode":502},"Other":{}}}})", 2,
       "HttpError", 502},
      {R"({"error":{"vidizErrorInfo":{"HttpError":{"httpStatusCode":70000}}}})", 2, "HttpError",
       std::nullopt},
      {R"({"error":{"vidizErrorInfo":{}}})", 2, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.params);
    auto notice = one_as<EngineEvent::Notice>("error", c.params);
    EXPECT_EQ(notice.level, c.level);
    EXPECT_EQ(notice.detail->retrying, c.level == 1);
    EXPECT_EQ(notice.detail->code, c.code);
    EXPECT_EQ(notice.detail->status_code, c.status);
  }

  auto full = one_as<EngineEvent::Notice>(
      "error", R"({"threadId":"t","turnId":" u1 ","error":{"message":"stream cut",
      "additionalDetails":"  reset by peer "}})");
  EXPECT_EQ(full.text, "stream cut");
  EXPECT_EQ(full.thread_id, "t");
  EXPECT_EQ(full.detail->details, "reset by peer");
  EXPECT_EQ(full.detail->turn_id, "u1");
  EXPECT_EQ(full.detail->extra, std::nullopt);
}

TEST(CoreNotificationMapping, ThreadEvents) {
  EXPECT_EQ(one("warning", R"({"threadId":"t","message":"slow"})"),
            (EngineEvent{EngineEvent::Notice{"slow", "t", std::nullopt, 1}}));
  EXPECT_EQ(one("deprecationNotice", R"({"message":"old"})"),
            (EngineEvent{EngineEvent::Notice{"old", std::nullopt, std::nullopt, 1}}));
  EXPECT_EQ(one("thread/name/updated", R"({"threadId":"t","threadName":""})"),
            (EngineEvent{EngineEvent::ThreadNameChanged{"t", ""}}));
  EXPECT_EQ(
      one("thread/status/changed", R"({"threadId":"t","status":{"type":"active","flags":[]}})"),
      (EngineEvent{EngineEvent::ThreadActivity{"t", true}}));
  EXPECT_EQ(one("thread/status/changed", R"({"threadId":"t","status":"active"})"),
            (EngineEvent{EngineEvent::ThreadActivity{"t", false}}));
  // Only the camel-case thread id of params counts.
  EXPECT_EQ(one("thread/status/changed", R"({"thread_id":"t"})"),
            (EngineEvent{EngineEvent::ThreadActivity{"", false}}));
  EXPECT_EQ(one("thread/goal/cleared", R"({"threadId":"t"})"),
            (EngineEvent{EngineEvent::GoalChanged{std::nullopt, "t"}}));

  auto goal = one_as<EngineEvent::GoalChanged>(
      "thread/goal/updated",
      R"({"goal":{"thread_id":"snake","threadId":"camel","objective":" ship ","tokensUsed":5}})");
  EXPECT_EQ(goal.thread_id, "camel");
  EXPECT_EQ(goal.goal,
            (timeline::ThreadGoal{"ship", timeline::GoalStatus::Active, 5, std::nullopt, 0}));
  EXPECT_EQ(one("thread/goal/updated", R"({"goal":{"thread_id":"snake"}})"),
            (EngineEvent{EngineEvent::GoalChanged{std::nullopt, "snake"}}));
  EXPECT_TRUE(map("thread/goal/updated", R"({"goal":{"objective":"x"}})").empty());

  auto usage = one_as<EngineEvent::TokenUsageUpdated>("thread/tokenUsage/updated",
                                                      R"({"threadId":"t","tokenUsage":{
      "total":{"totalTokens":900,"inputTokens":700,"cachedInputTokens":100,"outputTokens":200},
      "last":{"totalTokens":90},"modelContextWindow":200000}})");
  EXPECT_EQ(usage.usage, (api::TokenUsageSummary{200000, 700, 100, 200, 900, 90}));
}

TEST(CoreNotificationMapping, Turns) {
  EXPECT_EQ(
      one("turn/started", R"({"threadId":"t","turn":{"id":"u","items":[],"status":"inProgress"}})"),
      (EngineEvent{EngineEvent::TurnStarted{"t", "u"}}));
  struct Case {
    const char* turn;
    std::optional<std::string> error;
    api::TurnOutcome outcome;
  } cases[] = {
      {R"({"id":"u","items":[],"status":"inProgress"})", std::nullopt, api::TurnOutcome::Completed},
      {R"({"id":"u","items":[],"status":"interrupted"})", std::nullopt,
       api::TurnOutcome::Interrupted},
      {R"({"id":"u","items":[],"status":"failed","error":{"message":"boom","additionalDetails":" \n "}})",
       "boom", api::TurnOutcome::Failed},
      {R"({"id":"u","items":[],"status":"failed","error":{"message":"boom","additionalDetails":" quota "}})",
       "boom (quota)", api::TurnOutcome::Failed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.turn);
    EXPECT_EQ(one("turn/completed", std::string(R"({"threadId":"t","turn":)") + c.turn + "}"),
              (EngineEvent{EngineEvent::TurnCompleted{"t", "u", c.error, c.outcome}}));
  }
}

TEST(CoreNotificationMapping, ItemsAndTheirCompletedFlag) {
  struct Case {
    const char* method;
    const char* item;
    bool completed;
  } cases[] = {
      // Messages, reasoning and plans go on growing after they start.
      {"item/started", R"({"type":"agentMessage","id":"i","text":""})", false},
      {"item/started", R"({"type":"plan","id":"i","text":"1."})", false},
      {"item/completed", R"({"type":"plan","id":"i","text":"1."})", true},
      {"item/started", R"({"type":"userMessage","id":"i","content":[]})", true},
      {"item/started",
       R"({"type":"commandExecution","id":"i","command":"ls","cwd":"/","status":"inProgress","commandActions":[]})",
       false},
      {"item/completed",
       R"({"type":"commandExecution","id":"i","command":"ls","cwd":"/","status":"inProgress","commandActions":[]})",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.item);
    auto updated = one_as<EngineEvent::ItemUpdated>(
        c.method, std::string(R"({"threadId":"t","turnId":"u","item":)") + c.item + "}");
    EXPECT_EQ(updated.item_id, "i");
    EXPECT_EQ(updated.thread_id, "t");
    EXPECT_EQ(updated.turn_id, "u");
    EXPECT_EQ(updated.completed, c.completed);
  }
  auto unknown =
      one_as<EngineEvent::ItemUpdated>("item/started", R"({"item":{"type":"hologram","id":"h"}})");
  EXPECT_EQ(unknown.item, Item{Item::Unknown{"hologram"}});
  EXPECT_EQ(unknown.turn_id, "");
}

TEST(CoreNotificationMapping, PlanUpdatesShareOneKeyPerTurn) {
  auto event = one("turn/plan/updated", R"({"threadId":"t","turnId":"u","explanation":"  ",
      "plan":[{"step":" a ","status":"in_progress"},{"step":""},{"status":"completed"},{"step":"b","status":"completed"}]})");
  EXPECT_EQ(event,
            (EngineEvent{EngineEvent::ItemUpdated{
                Item::StepList{{{"a", timeline::STEP_IN_PROGRESS}, {"b", timeline::STEP_COMPLETED}},
                               std::nullopt},
                "t", "u", "todo:u", true}}));
}

TEST(CoreNotificationMapping, Deltas) {
  EXPECT_EQ(one("item/agentMessage/delta", R"({"threadId":"t","itemId":"i","delta":"Hi"})"),
            (EngineEvent{EngineEvent::TextDelta{"t", "i", "Hi"}}));
  EXPECT_EQ(one("item/plan/delta", R"({"threadId":"t"})"),
            (EngineEvent{EngineEvent::TextDelta{"t", "", ""}}));
  EXPECT_EQ(one("item/reasoning/summaryTextDelta",
                R"({"threadId":"t","itemId":"r","delta":"x","summaryIndex":2})"),
            (EngineEvent{EngineEvent::ReasoningDelta{"t", "r", "x", 2}}));
  EXPECT_EQ(
      one("item/reasoning/summaryPartAdded", R"({"threadId":"t","itemId":"r","summaryIndex":-1})"),
      (EngineEvent{EngineEvent::ReasoningDelta{"t", "r", "", 0}}));
  EXPECT_EQ(
      one("item/commandExecution/outputDelta", R"({"threadId":"t","itemId":"c","delta":"ok\n"})"),
      (EngineEvent{EngineEvent::CommandOutputDelta{"t", "c", "ok\n"}}));
  EXPECT_EQ(one("item/fileChange/patchUpdated", R"({"threadId":"t","itemId":"p"})"),
            (EngineEvent{EngineEvent::FileChangesUpdated{"t", "p", {}}}));
  auto patch = one_as<EngineEvent::FileChangesUpdated>("item/fileChange/patchUpdated",
                                                       R"({"threadId":"t","itemId":"p",
      "changes":[{"path":"n.txt","kind":{"type":"add"},"diff":"a\nb"}]})");
  ASSERT_EQ(patch.changes.size(), 1u);
  EXPECT_EQ(patch.changes[0].added, 2u);
}

TEST(CoreNotificationMapping, ResolutionsSignInAndPassedOnNotifications) {
  EXPECT_EQ(one("serverRequest/resolved", R"({"threadId":"t","requestId":7})"),
            (EngineEvent{EngineEvent::RequestResolved{"t", rpc::RequestId::number(7), 4}}));
  EXPECT_EQ(one("serverRequest/resolved", R"({"threadId":"t","requestId":"7"})"),
            (EngineEvent{EngineEvent::RequestResolved{"t", rpc::RequestId::text("7"), 4}}));

  EXPECT_EQ(
      map("account/gatewayOAuth/changed", R"({"authUrl":"https://sign.in/x","status":"failed"})"),
      (std::vector<EngineEvent>{EngineEvent::SignInUrl{"https://sign.in/x", true},
                                EngineEvent::SignInStatus{"the sign-in failed", false, true}}));
  EXPECT_EQ(map("account/gatewayOAuth/changed", R"({"status":"failed","error":""})"),
            (std::vector<EngineEvent>{EngineEvent::SignInStatus{"", false, true}}));
  EXPECT_EQ(map("account/gatewayOAuth/changed", R"({"status":"succeeded"})"),
            (std::vector<EngineEvent>{EngineEvent::SignInStatus{std::nullopt, true, true}}));

  EXPECT_EQ(
      one("remoteControl/status/changed", R"({"threadId":"t","status":"on","environmentId":""})"),
      (EngineEvent{EngineEvent::RemoteControlStatus{"on", ""}}));
  const char* params = R"({"threadId":"t","diff":"@@"})";
  EXPECT_EQ(one("turn/diff/updated", params),
            (EngineEvent{EngineEvent::CoreRequest{"turn/diff/updated", "t", Json::parse(params)}}));
  EXPECT_EQ(
      one("model/rerouted", "{}"),
      (EngineEvent{EngineEvent::CoreRequest{"model/rerouted", std::nullopt, Json::object()}}));
}

}  // namespace
}  // namespace kestrov_ide_engine::mapping
