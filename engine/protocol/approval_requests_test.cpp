#include "engine/protocol/approval_requests.h"

#include <gtest/gtest.h>

namespace kestrov_ide_engine::protocol {
namespace {

using kestrov_kernel::Json;
using kestrov_kernel::read_json_value;

template <class T>
std::string error_of(const char* text) {
  auto read = read_json_value<T>(Json::parse(text));
  return read ? "ok" : read.error().text;
}

TEST(ApprovalRequests, CommandApprovalWithOnlyAThreadTakesItsDefaults) {
  auto read = read_json_value<CommandApprovalParams>(Json::parse(R"({"threadId": "t"})"));
  ASSERT_TRUE(read) << read.error().text;
  EXPECT_EQ(*read, CommandApprovalParams{.thread_id = "t"});
}

TEST(ApprovalRequests, CommandApprovalReadsEveryMemberInObjectAndArrayForm) {
  CommandApprovalParams expected{
      .kind = "writeStdin",
      .thread_id = "t",
      .turn_id = "u",
      .item_id = "i",
      .reason = "why",
      .command = "ls",
      .cwd = "/w",
      .network_approval_context = NetworkApprovalContext{"example.org"},
      .available_decisions = std::vector<Json>{"accept", Json{{"x", 1}}},
  };
  for (const char* text : {
           R"({"kind": "writeStdin", "threadId": "t", "turnId": "u", "itemId": "i",
               "reason": "why", "command": "ls", "cwd": "/w",
               "networkApprovalContext": {"host": "example.org", "port": 443},
               "availableDecisions": ["accept", {"x": 1}], "later": [1, 2]})",
           R"(["writeStdin", "t", "u", "i", "why", "ls", "/w", {"host": "example.org"},
               ["accept", {"x": 1}]])",
       }) {
    SCOPED_TRACE(text);
    auto read = read_json_value<CommandApprovalParams>(Json::parse(text));
    ASSERT_TRUE(read) << read.error().text;
    EXPECT_EQ(*read, expected);
  }
}

TEST(ApprovalRequests, NullsAndEmptyContextsGiveNoValue) {
  auto read = read_json_value<CommandApprovalParams>(Json::parse(
      R"({"threadId": "t", "reason": null, "networkApprovalContext": null,
          "availableDecisions": null, "kind": null})"));
  ASSERT_TRUE(read) << read.error().text;
  EXPECT_EQ(read->reason, std::nullopt);
  EXPECT_EQ(read->network_approval_context, std::nullopt);
  EXPECT_EQ(read->available_decisions, std::nullopt);

  auto empty = read_json_value<CommandApprovalParams>(
      Json::parse(R"({"threadId": "t", "networkApprovalContext": {"port": 80}})"));
  ASSERT_TRUE(empty) << empty.error().text;
  ASSERT_TRUE(empty->network_approval_context.has_value());
  EXPECT_EQ(empty->network_approval_context->host, std::nullopt);
}

TEST(ApprovalRequests, RepeatedKeyInAParsedMessageKeepsItsLastValue) {
  auto read = read_json_value<FileChangeApprovalParams>(
      Json::parse(R"({"threadId": "first", "threadId": "second"})"));
  ASSERT_TRUE(read) << read.error().text;
  EXPECT_EQ(read->thread_id, "second");
}

TEST(ApprovalRequests, PositionalFormsFollowTheDeclaredOrder) {
  auto file_change = read_json_value<FileChangeApprovalParams>(Json::parse(R"(["t"])"));
  ASSERT_TRUE(file_change) << file_change.error().text;
  EXPECT_EQ(file_change->thread_id, "t");
  EXPECT_EQ(file_change->grant_root, std::nullopt);

  auto permissions =
      read_json_value<PermissionsApprovalParams>(Json::parse(R"(["t", "", "", null])"));
  ASSERT_TRUE(permissions) << permissions.error().text;
  EXPECT_TRUE(permissions->permissions.is_null());

  auto question = read_json_value<QuestionParams>(
      Json::parse(R"(["q1", "Head", "Which?", true, false, [["yes", "do it"], ["no"]]])"));
  ASSERT_TRUE(question) << question.error().text;
  EXPECT_EQ(*question,
            (QuestionParams{"q1", "Head", "Which?", true, false, {{"yes", "do it"}, {"no", ""}}}));
}

TEST(ApprovalRequests, QuestionsKeepTheirOrderAndDefaultTheirOptions) {
  auto read = read_json_value<QuestionsParams>(Json::parse(R"({
    "threadId": "t", "itemId": "i",
    "questions": [
      {"id": "a", "question": "A?", "options": null},
      {"id": "b", "header": "B", "isSecret": true, "options": [{"label": "x"}]},
      {"id": "c"}
    ]})"));
  ASSERT_TRUE(read) << read.error().text;
  ASSERT_EQ(read->questions.size(), 3u);
  EXPECT_EQ(read->questions[0].question, "A?");
  EXPECT_TRUE(read->questions[0].options.empty());
  EXPECT_TRUE(read->questions[1].is_secret);
  EXPECT_EQ(read->questions[1].options, (std::vector<QuestionOptionParams>{{"x", ""}}));
  EXPECT_EQ(read->questions[2], QuestionParams{.id = "c"});

  auto none = read_json_value<QuestionsParams>(Json::parse(R"({"threadId": "t"})"));
  ASSERT_TRUE(none) << none.error().text;
  EXPECT_TRUE(none->questions.empty());
}

TEST(ApprovalRequests, BrokenParamsFailWithTheReadersText) {
  struct Case {
    std::string (*read)(const char*);
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {error_of<CommandApprovalParams>, R"({"turnId": "u"})", "missing field `threadId`"},
      {error_of<CommandApprovalParams>, R"({"threadId": "t", "turnId": null})",
       "invalid type: null, expected a string"},
      {error_of<CommandApprovalParams>, R"(["t"])",
       "invalid length 1, expected struct CommandApprovalParams with 9 elements"},
      {error_of<CommandApprovalParams>, R"("t")",
       "invalid type: string \"t\", expected struct CommandApprovalParams"},
      {error_of<FileChangeApprovalParams>, R"(["t", "u", "i", null, null, "extra"])",
       "invalid length 6, expected fewer elements in array"},
      {error_of<PermissionsApprovalParams>, R"([])",
       "invalid length 0, expected struct PermissionsApprovalParams with 5 elements"},
      {error_of<QuestionsParams>, R"({"threadId": "t", "questions": null})",
       "invalid type: null, expected a sequence"},
      {error_of<QuestionsParams>, R"({"threadId": "t", "questions": [{"question": "?"}]})",
       "missing field `id`"},
      {error_of<QuestionsParams>,
       R"({"threadId": "t", "questions": [{"id": "a", "isSecret": "yes"}]})",
       "invalid type: string \"yes\", expected a boolean"},
      {error_of<QuestionsParams>,
       R"({"threadId": "t", "questions": [{"id": "a", "options": [{}]}]})",
       "missing field `label`"},
      {error_of<QuestionParams>, R"([])",
       "invalid length 0, expected struct QuestionParams with 6 elements"},
      {error_of<QuestionOptionParams>, R"([])",
       "invalid length 0, expected struct QuestionOptionParams with 2 elements"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.read(c.text), c.error);
  }
}

}  // namespace
}  // namespace kestrov_ide_engine::protocol
