#include "engine/mapping/core_request_mapping.h"

#include <gtest/gtest.h>

namespace kestrov_ide_engine::mapping {
namespace {

using api::ApprovalPayload;
using api::ApprovalRequest;
using kestrov_kernel::Json;
using D = protocol::ApprovalDecision;

const std::vector<D> FOUR = {D::Accept{}, D::AcceptForSession{}, D::Decline{}, D::Cancel{}};

std::optional<ApprovalRequest> mapped(std::string_view method, const char* params) {
  auto event = map_core_request(3, rpc::RequestId::number(41), method, Json::parse(params));
  if (!event) return std::nullopt;
  const auto* requested = event->get_if<api::EngineEvent::ApprovalRequested>();
  if (requested == nullptr) {
    ADD_FAILURE() << "not an approval event";
    return std::nullopt;
  }
  return requested->request;
}

TEST(CoreRequestMapping, CommandApprovalCarriesItsRecord) {
  auto request = mapped("item/commandExecution/requestApproval", R"({
    "threadId": "t", "turnId": "u", "itemId": "i", "reason": "needs network",
    "command": "curl x", "cwd": "/w", "networkApprovalContext": {"host": "x.org"}})");
  ASSERT_TRUE(request);
  ApprovalRequest expected;
  expected.thread_id = "t";
  expected.turn_id = "u";
  expected.item_id = "i";
  expected.options = FOUR;
  expected.request_id = rpc::RequestId::number(41);
  expected.generation = 3;
  expected.reason = "needs network";
  expected.payload =
      ApprovalPayload::Command{"curl x", "/w", protocol::NetworkApprovalContext{"x.org"}, false};
  EXPECT_EQ(*request, expected);
}

TEST(CoreRequestMapping, CommandOptionsFollowTheOfferOrTheKind) {
  struct Case {
    const char* params;
    std::vector<D> options;
    bool write_stdin;
  };
  const Case cases[] = {
      {R"({"threadId": "t"})", FOUR, false},
      {R"({"threadId": "t", "kind": "command", "availableDecisions": null})", FOUR, false},
      {R"({"threadId": "t", "kind": "humanCommand"})",
       {D::Accept{}, D::Decline{}, D::Cancel{}},
       false},
      {R"({"threadId": "t", "kind": "writeStdin"})", FOUR, true},
      {R"({"threadId": "t", "availableDecisions": []})", {}, false},
      {R"({"threadId": "t", "kind": "humanCommand",
           "availableDecisions": ["accept", 42, {"acceptWithExecpolicyAmendment": {"execpolicy_amendment": []}}]})",
       {D::Accept{}},
       false},
      {R"({"threadId": "t", "availableDecisions": ["nope", {}]})", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.params);
    auto request = mapped("item/commandExecution/requestApproval", c.params);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->options, c.options);
    const auto* command = request->payload.get_if<ApprovalPayload::Command>();
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->write_stdin, c.write_stdin);
  }
}

TEST(CoreRequestMapping, FileChangeAndQuestions) {
  auto change = mapped("item/fileChange/requestApproval",
                       R"({"threadId": "t", "itemId": "f", "grantRoot": "/w/sub"})");
  ASSERT_TRUE(change);
  EXPECT_EQ(change->options, FOUR);
  EXPECT_EQ(change->payload, ApprovalPayload(ApprovalPayload::FileChange{"/w/sub"}));

  auto questions = mapped("item/tool/requestUserInput", R"({
    "threadId": "t", "turnId": "u", "itemId": "q",
    "questions": [{"id": "a", "question": "Which?", "options": [{"label": "x"}]}, {"id": "b"}]})");
  ASSERT_TRUE(questions);
  EXPECT_EQ(questions->options, std::vector<D>{D::Decline{}});
  EXPECT_EQ(questions->reason, std::nullopt);
  const auto* asked = questions->payload.get_if<ApprovalPayload::Questions>();
  ASSERT_NE(asked, nullptr);
  ASSERT_EQ(asked->questions.size(), 2u);
  EXPECT_EQ(asked->questions[0].options, (std::vector<protocol::QuestionOptionParams>{{"x", ""}}));
  EXPECT_TRUE(asked->questions[1].options.empty());
}

TEST(CoreRequestMapping, PermissionsAskedAreGatheredOnce) {
  struct Case {
    const char* permissions;
    ApprovalPayload::Permissions asked;
  };
  const Case cases[] = {
      {R"({})", {}},
      {R"(null)", {}},
      {R"({"network": {"enabled": "yes"}})", {}},
      {R"({"network": {"enabled": true}, "fileSystem": {
          "read": ["/a", 4, "/b"], "write": ["/w"],
          "entries": [
            {"path": {"path": "/a"}, "access": "read"},
            {"path": {"pattern": "/c/**"}, "access": "read"},
            {"path": {"pattern": "/c/**"}, "access": "read"},
            {"path": {"value": "/d", "path": 5}, "access": "write"},
            {"path": "/plain", "access": "read"},
            {"path": {"value": "/e"}, "access": "execute"},
            {"path": {"value": "/f"}}
          ]}})",
       {{"/a", "/b", "/c/**"}, {"/w"}, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.permissions);
    std::string params = std::string(R"({"threadId": "t", "permissions": )") + c.permissions + "}";
    auto request = mapped("item/permissions/requestApproval", params.c_str());
    ASSERT_TRUE(request);
    EXPECT_EQ(request->options, (std::vector<D>{D::Accept{}, D::AcceptForSession{}, D::Decline{}}));
    EXPECT_EQ(request->payload, ApprovalPayload(c.asked));
  }
}

TEST(CoreRequestMapping, ElicitationIsReadMemberByMember) {
  struct Case {
    const char* params;
    const char* item_id;
    ApprovalPayload::Elicitation payload;
  };
  const Case cases[] = {
      {R"({"threadId": "t", "turnId": "u", "serverName": "docs", "message": "Sign in?",
           "_meta": {"tool_name": "search"}})",
       "mcp:docs:search",
       {"docs", "search", "Sign in?"}},
      {R"({"threadId": "t", "serverName": "docs", "message": "", "_meta": {"tool_name": ""}})",
       "mcp:docs",
       {"docs", std::nullopt, std::nullopt}},
      {R"({"threadId": "t", "_meta": {"tool_name": "search"}})",
       "mcp:",
       {"", "search", std::nullopt}},
      {R"({"threadId": "t", "turnId": 5, "serverName": 6})", "mcp:", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.params);
    auto request = mapped("mcpServer/elicitation/request", c.params);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->item_id, c.item_id);
    EXPECT_EQ(request->options, FOUR);
    EXPECT_EQ(request->payload, ApprovalPayload(c.payload));
  }
  EXPECT_EQ(mapped("mcpServer/elicitation/request", R"({"threadId": "t", "turnId": "u"})")->turn_id,
            "u");
}

TEST(CoreRequestMapping, RequestsThatAreNotForTheUserGiveNothing) {
  const std::pair<const char*, const char*> cases[] = {
      {"item/tool/call", R"({"threadId": "t"})"},
      {"item/commandExecution/requestapproval", R"({"threadId": "t"})"},
      {"item/commandExecution/requestApproval", R"({"turnId": "u"})"},
      {"item/commandExecution/requestApproval", R"({"threadId": "t", "turnId": null})"},
      {"item/commandExecution/requestApproval", R"(["t"])"},
      {"item/fileChange/requestApproval", R"("t")"},
      {"item/permissions/requestApproval", R"({"threadId": 1})"},
      {"item/tool/requestUserInput", R"({"threadId": "t"})"},
      {"item/tool/requestUserInput", R"({"threadId": "t", "questions": []})"},
      {"item/tool/requestUserInput", R"({"threadId": "t", "questions": null})"},
      {"mcpServer/elicitation/request", R"({"threadId": ""})"},
      {"mcpServer/elicitation/request", R"({"serverName": "docs"})"},
  };
  for (const auto& [method, params] : cases) {
    SCOPED_TRACE(std::string(method) + " " + params);
    EXPECT_EQ(map_core_request(1, rpc::RequestId::text("r"), method, Json::parse(params)),
              std::nullopt);
  }
}

TEST(CoreRequestMapping, PositionalParamsAndTextIdsAreKept) {
  auto event = map_core_request(9, rpc::RequestId::text("req-1"), "item/fileChange/requestApproval",
                                Json::parse(R"(["t", "u", "i", "why"])"));
  ASSERT_TRUE(event);
  const auto& request = event->get_if<api::EngineEvent::ApprovalRequested>()->request;
  EXPECT_EQ(request.request_id, rpc::RequestId::text("req-1"));
  EXPECT_EQ(request.generation, 9u);
  EXPECT_EQ(request.reason, "why");
  EXPECT_EQ(request.item_id, "i");
}

}  // namespace
}  // namespace kestrov_ide_engine::mapping
