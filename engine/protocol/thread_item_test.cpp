#include "engine/protocol/thread_item.h"

#include <gtest/gtest.h>

namespace kestrov_ide_engine::protocol {
namespace {

using kestrov_kernel::Json;
using Item = ThreadItem;

std::string error_of(const char* text) {
  auto item = parse_thread_item(Json::parse(text));
  return item ? "ok" : item.error().text;
}

Item read_ok(const char* text) {
  auto item = parse_thread_item(Json::parse(text));
  EXPECT_TRUE(item) << text << ": " << item.error().text;
  return item ? *item : Item{};
}

TEST(ThreadItem, EveryKindReadsByItsTagInTheFixedOrder) {
  const char* tags[] = {
      "userMessage",
      "hookPrompt",
      "agentMessage",
      "functionCallOutput",
      "plan",
      "reasoning",
      "commandExecution",
      "fileChange",
      "mcpToolCall",
      "dynamicToolCall",
      "collabAgentToolCall",
      "subAgentActivity",
      "webSearch",
      "imageView",
      "imageGeneration",
      "sleep",
      "enteredReviewMode",
      "exitedReviewMode",
      "contextCompaction",
  };
  ASSERT_EQ(std::size(tags), std::variant_size_v<Item::Variant>);
  for (std::size_t i = 0; i < std::size(tags); ++i) {
    // The minimal item of each kind: the id and whatever else is required.
    Json value = {{"type", tags[i]}, {"id", "i" + std::to_string(i)},
                  {"command", "ls"}, {"server", "s"},
                  {"tool", "t"},     {"status", "completed"}};
    auto item = parse_thread_item(value);
    ASSERT_TRUE(item) << tags[i] << ": " << item.error().text;
    EXPECT_EQ(item->value.index(), i) << tags[i];
    EXPECT_EQ(item->id(), "i" + std::to_string(i));
  }
}

TEST(ThreadItem, FieldsOfTheRicherKinds) {
  Item command = read_ok(R"({"type": "commandExecution", "id": "c", "command": "cat a",
      "cwd": "/w", "status": "inProgress",
      "commandActions": [{"type": "read", "command": "cat a", "name": "a", "path": "/w/a"}],
      "aggregatedOutput": "x", "exitCode": -1, "durationMs": -5})");
  EXPECT_EQ(command, (Item{Item::CommandExecution{
                         "c",
                         "cat a",
                         "/w",
                         ItemStatus::InProgress,
                         {WireCommandAction{WireCommandAction::Read{"cat a", "a", "/w/a"}}},
                         "x",
                         -1,
                         -5}}));

  Item mcp = read_ok(R"({"type": "mcpToolCall", "id": "m", "server": "fs", "tool": "read",
      "status": "failed", "arguments": {"b": 1, "a": 2}, "result": null,
      "error": {"message": "no"}, "durationMs": 7})");
  const auto* call = mcp.get_if<Item::McpToolCall>();
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->status, ItemStatus::Failed);
  EXPECT_EQ(call->arguments.dump(), R"({"b":1,"a":2})");  // member order as received
  EXPECT_EQ(call->result, std::nullopt);
  EXPECT_EQ(call->error, Json({{"message", "no"}}));
  EXPECT_EQ(call->duration_ms, 7);

  Item files = read_ok(R"({"type": "fileChange", "id": "f", "status": "completed",
      "changes": [{"path": "a", "kind": {"type": "update", "move_path": "b"}, "diff": "@@"}]})");
  EXPECT_EQ(files, (Item{Item::FileChange{
                       "f",
                       {FileUpdateChange{"a", PatchChangeKind{PatchChangeKind::Update{"b"}}, "@@"}},
                       ItemStatus::Completed}}));

  Item sub = read_ok(R"({"type": "subAgentActivity", "id": "s", "kind": {"type": "started"},
      "agentPath": "root/a", "subAgentThreadId": "t2"})");
  EXPECT_EQ(sub, (Item{Item::SubAgentActivity{"s", Json({{"type", "started"}}), "root/a",
                                              std::nullopt, "t2"}}));
}

TEST(ThreadItem, EveryFieldIsReadByItsKey) {
  // Every field set away from its default, so that a misspelt key shows.
  struct Case {
    const char* json;
    Item expected;
  };
  const Case cases[] = {
      {R"({"type": "userMessage", "id": "u", "clientId": "c1", "content": [{"type": "text"}]})",
       {Item::UserMessage{"u", "c1", {Json({{"type", "text"}})}}}},
      {R"({"type": "hookPrompt", "id": "h", "fragments": [{"text": "be brief"}]})",
       {Item::HookPrompt{"h", {Json({{"text", "be brief"}})}}}},
      {R"({"type": "functionCallOutput", "id": "o", "name": "f", "namespace": "ns",
           "output": [1]})",
       {Item::FunctionCallOutput{"o", "f", "ns", Json::array({1})}}},
      {R"({"type": "plan", "id": "p", "text": "1. a"})", {Item::Plan{"p", "1. a"}}},
      {R"({"type": "reasoning", "id": "r", "summary": ["s"], "content": ["c1", "c2"]})",
       {Item::Reasoning{"r", {"s"}, {"c1", "c2"}}}},
      {R"({"type": "dynamicToolCall", "id": "d", "namespace": "app", "tool": "next_step",
           "status": "completed", "arguments": {"recap": "r"},
           "contentItems": [{"text": "ok"}], "durationMs": 3})",
       {Item::DynamicToolCall{"d", "app", "next_step", ItemStatus::Completed,
                              Json({{"recap", "r"}}), std::vector{Json({{"text", "ok"}})}, 3}}},
      {R"({"type": "collabAgentToolCall", "id": "k", "tool": "spawn", "status": "inProgress",
           "prompt": "go", "model": "m", "receiverThreadIds": ["t2", "t3"]})",
       {Item::CollabAgentToolCall{"k", "spawn", ItemStatus::InProgress, "go", "m", {"t2", "t3"}}}},
      {R"({"type": "subAgentActivity", "id": "s", "kind": "running", "agentPath": "a/b",
           "model": "m", "subAgentThreadId": "t9"})",
       {Item::SubAgentActivity{"s", Json("running"), "a/b", "m", "t9"}}},
      {R"({"type": "webSearch", "id": "w", "query": "q", "action": {"url": "u"}})",
       {Item::WebSearch{"w", "q", Json({{"url", "u"}})}}},
      {R"({"type": "imageView", "id": "v", "path": "/i.png"})", {Item::ImageView{"v", "/i.png"}}},
      {R"({"type": "imageGeneration", "id": "g", "status": "queued", "revisedPrompt": "rp",
           "savedPath": "/o.png", "failure": "blocked"})",
       {Item::ImageGeneration{"g", "queued", "rp", "/o.png", Json("blocked")}}},
      {R"({"type": "sleep", "id": "z", "durationMs": 18446744073709551615})",
       {Item::Sleep{"z", 18446744073709551615u}}},
      {R"({"type": "enteredReviewMode", "id": "e", "review": "diff"})",
       {Item::EnteredReviewMode{"e", "diff"}}},
      {R"({"type": "exitedReviewMode", "id": "x", "review": "done"})",
       {Item::ExitedReviewMode{"x", "done"}}},
      {R"({"type": "contextCompaction", "id": "q", "savedTokens": 1200})",
       {Item::ContextCompaction{"q", 1200}}},
  };
  for (const auto& c : cases) EXPECT_EQ(read_ok(c.json), c.expected) << c.json;
}

TEST(ThreadItem, AbsentFieldsTakeTheirDefaults) {
  EXPECT_EQ(read_ok(R"({"type": "plan", "id": "p1"})"), (Item{Item::Plan{"p1", ""}}));
  EXPECT_EQ(read_ok(R"({"id": "a", "text": "hi", "type": "agentMessage"})"),
            (Item{Item::AgentMessage{"a", "hi"}}));
  EXPECT_EQ(read_ok(R"({"type": "agentMessage", "id": "a", "extra": {"x": [1]}})"),
            (Item{Item::AgentMessage{"a", ""}}));
  EXPECT_EQ(
      read_ok(R"({"type": "commandExecution", "id": "c", "command": "ls",
                        "status": "queued"})"),
      (Item{Item::CommandExecution{
          "c", "ls", "", ItemStatus::Unknown, {}, std::nullopt, std::nullopt, std::nullopt}}));
  EXPECT_EQ(read_ok(R"({"type": "sleep", "id": "z"})"), (Item{Item::Sleep{"z", 0}}));
  EXPECT_EQ(read_ok(R"({"type": "functionCallOutput", "id": "o"})"),
            (Item{Item::FunctionCallOutput{"o", "", std::nullopt, Json()}}));
  EXPECT_EQ(read_ok(R"({"type": "dynamicToolCall", "id": "d", "tool": "t", "status": "declined",
                        "contentItems": null, "exitCode": "ignored"})"),
            (Item{Item::DynamicToolCall{"d", std::nullopt, "t", ItemStatus::Declined, Json(),
                                        std::nullopt, std::nullopt}}));
}

TEST(ThreadItem, StatusForms) {
  struct Case {
    const char* status;
    const char* result;  // the status read, or the error
  };
  const Case cases[] = {
      {R"("completed")", "1"},
      {R"("inProgress")", "0"},
      {R"("Completed")", "4"},  // names are case-sensitive
      {R"({"completed": null})", "1"},
      {R"({"failed": {}})", "2"},
      {R"({"completed": 1})", "invalid type: integer `1`, expected unit"},
      {R"({"completed": null, "failed": null})",
       "invalid value: map, expected map with a single key"},
      {R"(null)", "invalid type: null, expected string or map"},
      {R"(1)", "invalid type: integer `1`, expected string or map"},
  };
  for (const auto& c : cases) {
    std::string text =
        std::string(R"({"type": "fileChange", "id": "f", "status": )") + c.status + "}";
    auto item = parse_thread_item(Json::parse(text));
    std::string got =
        item ? std::to_string(static_cast<int>(item->get_if<Item::FileChange>()->status))
             : item.error().text;
    EXPECT_EQ(got, c.result) << c.status;
  }
}

TEST(ThreadItem, Errors) {
  struct Case {
    const char* json;
    const char* error;
  };
  const Case cases[] = {
      {R"({"type": "plan"})", "missing field `id`"},
      {R"({"id": "p"})", "missing field `type`"},
      {R"({"type": 3, "id": "p"})", "invalid type: integer `3`, expected variant identifier"},
      {R"({"type": "commandExecution", "id": "c", "command": "ls"})", "missing field `status`"},
      {R"({"type": "commandExecution", "id": "c", "status": "completed"})",
       "missing field `command`"},
      {R"({"type": "commandExecution", "id": "c", "command": "ls", "status": "completed",
           "exitCode": 1.0})",
       "invalid type: floating point `1.0`, expected i32"},
      {R"({"type": "commandExecution", "id": "c", "command": "ls", "status": "completed",
           "exitCode": "1"})",
       "invalid type: string \"1\", expected i32"},
      {R"({"type": "commandExecution", "id": "c", "command": "ls", "status": "completed",
           "exitCode": 4294967296})",
       "invalid value: integer `4294967296`, expected i32"},
      {R"({"type": "sleep", "id": "z", "durationMs": -5})",
       "invalid value: integer `-5`, expected u64"},
      {R"({"type": "userMessage", "id": "u", "content": null})",
       "invalid type: null, expected a sequence"},
      {R"({"type": "agentMessage", "id": "a", "text": null})",
       "invalid type: null, expected a string"},
      {R"({"type": "reasoning", "id": "r", "summary": ["a", 1]})",
       "invalid type: integer `1`, expected a string"},
      {R"({"type": "fileChange", "id": "f", "status": "completed", "changes": [{"path": "a"}]})",
       "missing field `kind`"},
      {R"("agentMessage")",
       "invalid type: string \"agentMessage\", expected internally tagged enum ThreadItem"},
      {R"(12)", "invalid type: integer `12`, expected internally tagged enum ThreadItem"},
      {R"({"type": "AgentMessage", "id": "a"})",
       "unknown variant `AgentMessage`, expected one of `userMessage`, `hookPrompt`, "
       "`agentMessage`, `functionCallOutput`, `plan`, `reasoning`, `commandExecution`, "
       "`fileChange`, `mcpToolCall`, `dynamicToolCall`, `collabAgentToolCall`, "
       "`subAgentActivity`, `webSearch`, `imageView`, `imageGeneration`, `sleep`, "
       "`enteredReviewMode`, `exitedReviewMode`, `contextCompaction`"},
  };
  for (const auto& c : cases) EXPECT_EQ(error_of(c.json), c.error) << c.json;
}

TEST(ThreadItem, PositionalForm) {
  EXPECT_EQ(read_ok(R"(["agentMessage", "a"])"), (Item{Item::AgentMessage{"a", ""}}));
  EXPECT_EQ(read_ok(R"(["sleep", "z", 30])"), (Item{Item::Sleep{"z", 30}}));
  EXPECT_EQ(read_ok(R"(["userMessage", "u", null, [{"type": "text"}]])"),
            (Item{Item::UserMessage{"u", std::nullopt, {Json({{"type", "text"}})}}}));

  struct Case {
    const char* json;
    const char* error;
  };
  const Case cases[] = {
      // An optional field is not a defaulted one: the array may not end before it.
      {R"(["userMessage", "u"])",
       "invalid length 1, expected struct variant ThreadItem::UserMessage with 3 elements"},
      // The defaulted `cwd` may be left off, the required `status` after it not.
      {R"(["commandExecution", "c", "ls"])",
       "invalid length 3, expected struct variant ThreadItem::CommandExecution with 8 elements"},
      {R"(["plan", "p", "t", "x"])", "invalid length 3, expected fewer elements in array"},
      {R"([])", "missing field `type`"},
      {R"(["plan"])", "invalid length 0, expected struct variant ThreadItem::Plan with 2 elements"},
  };
  for (const auto& c : cases) EXPECT_EQ(error_of(c.json), c.error) << c.json;
}

TEST(ThreadItem, RepeatedKeys) {
  // A message from the core was parsed first: the last value of a repeated key counts.
  EXPECT_EQ(read_ok(R"({"type": "agentMessage", "id": "a", "text": "one", "text": "two"})"),
            (Item{Item::AgentMessage{"a", "two"}}));
  // Read straight from text, a repeated key is refused.
  auto from_text = kestrov_kernel::read_json_text<Item>(
      R"({"type": "agentMessage", "id": "a", "text": "one", "text": "two"})");
  ASSERT_FALSE(from_text);
  EXPECT_EQ(from_text.error().text, "duplicate field `text`");
  auto tag_twice =
      kestrov_kernel::read_json_text<Item>(R"({"type": "plan", "id": "a", "type": "plan"})");
  ASSERT_FALSE(tag_twice);
  EXPECT_EQ(tag_twice.error().text, "duplicate field `type`");
}

}  // namespace
}  // namespace kestrov_ide_engine::protocol
