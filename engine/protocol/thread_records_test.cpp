#include "engine/protocol/thread_records.h"

#include <gtest/gtest.h>

#include "engine/protocol/thread_responses.h"

namespace kestrov_ide_engine::protocol {
namespace {

using kestrov_kernel::Json;
using kestrov_kernel::read_json_value;

template <class T>
std::string error_of(const char* text) {
  auto read = read_json_value<T>(Json::parse(text));
  return read ? "ok" : read.error().text;
}

template <class T>
T read_ok(const char* text) {
  auto read = T::deserialize(Json::parse(text));
  EXPECT_TRUE(read) << text << ": " << read.error().text;
  return read ? *read : T{};
}

TEST(ThreadRecord, ObjectAndArrayForms) {
  Thread expected{"t1",
                  "hello",
                  "Name",
                  "gpt",
                  "high",
                  "/w",
                  100,
                  -5,
                  ThreadStatus::Active,
                  "t0",
                  {Turn{"u1",
                        {Json({{"type", "x"}})},
                        TurnStatus::Failed,
                        TurnError{"boom", std::nullopt},
                        1,
                        2}}};
  EXPECT_EQ(read_ok<Thread>(R"({"turns": [{"id": "u1", "items": [{"type": "x"}],
      "status": "failed", "error": {"message": "boom", "additionalDetails": null},
      "startedAt": 1, "completedAt": 2}], "parentThreadId": "t0",
      "status": {"type": "active", "since": 3}, "updatedAt": -5, "createdAt": 100, "cwd": "/w",
      "reasoningEffort": "high", "model": "gpt", "name": "Name", "preview": "hello", "id": "t1",
      "unknown": {"nested": [1, 2]}})"),
            expected);
  EXPECT_EQ(read_ok<Thread>(R"(["t1", "hello", "Name", "gpt", "high", "/w", 100, -5,
      ["active"], "t0", [["u1", [{"type": "x"}], "failed", ["boom"], 1, 2]]])"),
            expected);
}

TEST(ThreadRecord, OnlyIdTakesTheDefaults) {
  Thread only_id{"t",          "", std::nullopt, std::nullopt, std::nullopt, "", 0, 0, std::nullopt,
                 std::nullopt, {}};
  EXPECT_EQ(read_ok<Thread>(R"({"id": "t"})"), only_id);
  EXPECT_EQ(read_ok<Thread>(R"({"id": "t", "name": null, "status": null})"), only_id);
  EXPECT_EQ(read_ok<Thread>(R"(["t"])"), only_id);
}

TEST(ThreadRecord, StatusStates) {
  struct Case {
    const char* status;
    std::optional<ThreadStatus> expected;
  };
  const Case cases[] = {
      {R"({"type": "notLoaded"})", ThreadStatus::NotLoaded},
      {R"({"type": "idle"})", ThreadStatus::Idle},
      {R"({"type": "systemError", "message": "x"})", ThreadStatus::SystemError},
      {R"({"type": "active", "activeFlags": []})", ThreadStatus::Active},
      {R"({"type": "sleeping"})", ThreadStatus::Unknown},
      {R"(["idle"])", ThreadStatus::Idle},
  };
  for (const auto& c : cases) {
    std::string text = std::string(R"({"id": "t", "status": )") + c.status + "}";
    auto thread = Thread::deserialize(Json::parse(text));
    ASSERT_TRUE(thread) << c.status << ": " << thread.error().text;
    EXPECT_EQ(thread->status, c.expected) << c.status;
  }
}

TEST(ThreadRecord, Errors) {
  struct Case {
    const char* json;
    const char* error;
  };
  const Case cases[] = {
      {R"({"preview": "p"})", "missing field `id`"},
      {R"({"id": "t", "preview": null})", "invalid type: null, expected a string"},
      {R"({"id": "t", "turns": null})", "invalid type: null, expected a sequence"},
      {R"({"id": "t", "createdAt": 1.5})", "invalid type: floating point `1.5`, expected i64"},
      {R"({"id": "t", "createdAt": 2.0})", "invalid type: floating point `2.0`, expected i64"},
      {R"({"id": "t", "createdAt": 9223372036854775808})",
       "invalid value: integer `9223372036854775808`, expected i64"},
      {R"({"id": "t", "updatedAt": "5"})", "invalid type: string \"5\", expected i64"},
      {R"({"id": "t", "status": "idle"})",
       "invalid type: string \"idle\", expected internally tagged enum ThreadStatus"},
      {R"({"id": "t", "status": {"since": 1}})", "missing field `type`"},
      // A nested error fails the whole thread.
      {R"({"id": "t", "turns": [{"id": "u", "status": "completed"}, {"id": "v"}]})",
       "missing field `status`"},
      {R"("t")", "invalid type: string \"t\", expected struct Thread"},
      {R"([])", "invalid length 0, expected struct Thread with 11 elements"},
      {R"(["t", "", null, null, null, "", 0, 0, null, null, [], 1])",
       "invalid length 12, expected fewer elements in array"},
  };
  for (const auto& c : cases) EXPECT_EQ(error_of<Thread>(c.json), c.error) << c.json;
}

TEST(TurnRecord, StatusesAndForms) {
  struct Case {
    const char* json;
    const char* result;  // the status read, or the error
  };
  const Case cases[] = {
      {R"({"id": "u", "status": "completed"})", "0"},
      {R"({"id": "u", "status": "interrupted"})", "1"},
      {R"({"id": "u", "status": {"failed": null}})", "2"},
      {R"({"id": "u", "status": "inProgress"})", "3"},
      {R"({"id": "u", "status": "cancelled"})", "4"},
      {R"(["u", [], "failed"])", "2"},
      {R"({"id": "u"})", "missing field `status`"},
      {R"({"status": "completed"})", "missing field `id`"},
      {R"({"id": "u", "status": null})", "invalid type: null, expected string or map"},
      {R"({"id": "u", "status": 3})", "invalid type: integer `3`, expected string or map"},
      {R"({"id": "u", "status": {}})", "invalid value: map, expected map with a single key"},
      {R"({"id": "u", "status": {"failed": null, "completed": null}})",
       "invalid value: map, expected map with a single key"},
      {R"({"id": "u", "status": {"failed": {}}})", "invalid type: map, expected unit"},
      {R"({"id": "u", "status": "completed", "items": null})",
       "invalid type: null, expected a sequence"},
      {R"({"id": "u", "status": "completed", "error": {"additionalDetails": "d"}})",
       "missing field `message`"},
      {R"(["u", []])", "invalid length 2, expected struct Turn with 6 elements"},
      {R"(["u", [], "completed", null, null, null, 7])",
       "invalid length 7, expected fewer elements in array"},
  };
  for (const auto& c : cases) {
    auto turn = Turn::deserialize(Json::parse(c.json));
    std::string got = turn ? std::to_string(static_cast<int>(turn->status)) : turn.error().text;
    EXPECT_EQ(got, c.result) << c.json;
  }
}

TEST(TurnRecord, ItemsAreKeptUnread) {
  Turn turn = read_ok<Turn>(R"({"id": "u", "status": "completed",
      "items": [{"type": "neverHeardOf", "z": 1, "a": 2}, 5, null]})");
  ASSERT_EQ(turn.items.size(), 3u);
  EXPECT_EQ(turn.items[0].dump(), R"({"type":"neverHeardOf","z":1,"a":2})");
  EXPECT_EQ(turn.items[1], Json(5));
  EXPECT_TRUE(turn.items[2].is_null());
  EXPECT_EQ(turn.error, std::nullopt);
  EXPECT_EQ(turn.started_at, std::nullopt);
}

TEST(TokenUsage, DefaultsAndErrors) {
  EXPECT_EQ(read_ok<ThreadTokenUsage>(R"({})"), ThreadTokenUsage{});
  EXPECT_EQ(read_ok<ThreadTokenUsage>(R"({"modelContextWindow": null})"), ThreadTokenUsage{});
  EXPECT_EQ(read_ok<ThreadTokenUsage>(
                R"({"total": {"totalTokens": 10, "inputTokens": 7, "cachedInputTokens": 2,
                    "outputTokens": 3, "reasoningOutputTokens": 1}, "last": {"totalTokens": 4},
                    "modelContextWindow": 400})"),
            (ThreadTokenUsage{{10, 7, 2, 3, 1}, {4, 0, 0, 0, 0}, 400}));
  EXPECT_EQ(read_ok<ThreadTokenUsage>(R"([[5, 4]])"), (ThreadTokenUsage{{5, 4, 0, 0, 0}, {}, {}}));
  EXPECT_EQ(error_of<ThreadTokenUsage>(R"({"total": null})"),
            "invalid type: null, expected struct TokenUsageBreakdown");
  EXPECT_EQ(error_of<ThreadTokenUsage>(R"({"last": {"outputTokens": null}})"),
            "invalid type: null, expected i64");
}

TEST(ThreadRecord, RepeatedKeys) {
  // A message from the core was parsed first: the last value of a repeated key counts.
  EXPECT_EQ(read_ok<Thread>(R"({"id": "a", "id": "b"})").id, "b");
  // Read straight from text, a repeated key is refused.
  auto from_text = kestrov_kernel::read_json_text<Thread>(R"({"id": "a", "id": "b"})");
  ASSERT_FALSE(from_text);
  EXPECT_EQ(from_text.error().text, "duplicate field `id`");
}

TEST(ThreadResponses, Answers) {
  auto start = read_ok<ThreadStartResponse>(R"({"thread": {"id": "t"}})");
  EXPECT_EQ(start.thread.id, "t");
  EXPECT_EQ(start.model, "");

  auto resume = read_ok<ThreadResumeResponse>(
      R"({"thread": {"id": "t"}, "model": "m", "reasoningEffort": "low", "serviceTier": "fast",
          "initialTurnsPage": {"data": [{"id": "u2", "status": "completed"},
                                        {"id": "u1", "status": "completed"}], "next": "c"}})");
  EXPECT_EQ(resume.model, "m");
  EXPECT_EQ(resume.reasoning_effort, "low");
  EXPECT_EQ(resume.service_tier, "fast");
  ASSERT_TRUE(resume.initial_turns_page);
  ASSERT_EQ(resume.initial_turns_page->data.size(), 2u);
  EXPECT_EQ(resume.initial_turns_page->data[0].id, "u2");

  EXPECT_EQ(read_ok<ThreadResumeResponse>(R"({"thread": {"id": "t"}, "initialTurnsPage": null})")
                .initial_turns_page,
            std::nullopt);
  auto bare = read_ok<ThreadResumeResponse>(R"({"thread": {"id": "t"}, "serviceTier": null})");
  EXPECT_EQ(bare.initial_turns_page, std::nullopt);
  EXPECT_EQ(bare.service_tier, std::nullopt);
  EXPECT_EQ(read_ok<ThreadResumeResponse>(R"({"thread": {"id": "t"}, "initialTurnsPage": {}})")
                .initial_turns_page,
            TurnsPage{});

  EXPECT_EQ(read_ok<ThreadListResponse>(R"({})"), ThreadListResponse{});
  auto list = read_ok<ThreadListResponse>(R"({"data": [{"id": "a"}, {"id": "b"}],
                                               "nextCursor": "n"})");
  ASSERT_EQ(list.data.size(), 2u);
  EXPECT_EQ(list.next_cursor, "n");

  EXPECT_EQ(read_ok<ThreadReadResponse>(R"([{"id": "t"}])").thread.id, "t");
  EXPECT_EQ(read_ok<TurnStartResponse>(R"([{"id": "u", "status": "inProgress"}])").turn.status,
            TurnStatus::InProgress);
  EXPECT_EQ(
      read_ok<TurnsPage>(R"({"data": [{"id": "u", "status": "completed"}], "x": 1})").data.size(),
      1u);
}

TEST(ThreadResponses, Errors) {
  EXPECT_EQ(error_of<ThreadStartResponse>(R"({"model": "m"})"), "missing field `thread`");
  EXPECT_EQ(error_of<ThreadStartResponse>(R"({"thread": {"name": "x"}})"), "missing field `id`");
  EXPECT_EQ(error_of<ThreadStartResponse>(R"({"thread": {"id": "t"}, "model": null})"),
            "invalid type: null, expected a string");
  EXPECT_EQ(error_of<ThreadReadResponse>(R"({})"), "missing field `thread`");
  EXPECT_EQ(error_of<ThreadReadResponse>(R"([])"),
            "invalid length 0, expected struct ThreadReadResponse with 1 element");
  EXPECT_EQ(error_of<TurnStartResponse>(R"([])"),
            "invalid length 0, expected struct TurnStartResponse with 1 element");
  EXPECT_EQ(error_of<ThreadResumeResponse>(R"([])"),
            "invalid length 0, expected struct ThreadResumeResponse with 5 elements");
  EXPECT_EQ(error_of<ThreadStartResponse>(R"([])"),
            "invalid length 0, expected struct ThreadStartResponse with 2 elements");
  // One bad thread fails the whole page.
  EXPECT_EQ(error_of<ThreadListResponse>(R"({"data": [{"id": "a"}, {"preview": "b"}]})"),
            "missing field `id`");
  EXPECT_EQ(error_of<ThreadListResponse>(R"({"data": null})"),
            "invalid type: null, expected a sequence");
  EXPECT_EQ(error_of<TurnsPage>(R"("x")"), "invalid type: string \"x\", expected struct TurnsPage");
  EXPECT_EQ(error_of<ThreadResumeResponse>(R"({"thread": {"id": "t"}, "initialTurnsPage": 1})"),
            "invalid type: integer `1`, expected struct TurnsPage");
}

}  // namespace
}  // namespace kestrov_ide_engine::protocol
