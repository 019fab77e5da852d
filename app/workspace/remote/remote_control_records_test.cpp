#include "app/workspace/remote/remote_control_records.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "kernel/json_text.h"

namespace kestrov_ide::workspace::remote {
namespace {

using events::RemoteView;
using kestrov_kernel::Json;

TEST(RemoteControlRecords, StatusReplies) {
  struct Case {
    const char* answer;
    std::optional<RemoteControlStatusReply> expected;
  };
  const std::vector<Case> cases = {
      {R"({"status":"disabled"})", RemoteControlStatusReply{RemoteView::Disabled, std::nullopt}},
      {R"({"status":"connecting","environmentId":"env-1"})",
       RemoteControlStatusReply{RemoteView::Connecting, "env-1"}},
      {R"({"status":"connected","environmentId":"  env-2\n"})",
       RemoteControlStatusReply{RemoteView::Connected, "env-2"}},
      // A blank or non-text id is no id.
      {R"({"status":"errored","environmentId":"  "})",
       RemoteControlStatusReply{RemoteView::Errored, std::nullopt}},
      {R"({"status":"connected","environmentId":7})",
       RemoteControlStatusReply{RemoteView::Connected, std::nullopt}},
      // No state that the panel knows: nothing.
      {R"({"status":"on","environmentId":"env"})", std::nullopt},
      {R"({"status":"Connected"})", std::nullopt},
      {R"({"status":3})", std::nullopt},
      {R"({"environmentId":"env"})", std::nullopt},
      {"null", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(parse_remote_control_status(Json::parse(c.answer)), c.expected) << c.answer;
}

TEST(RemoteControlRecords, ClientListKeepsReadableClientsInOrder) {
  const Json answer = Json::parse(R"({"data":[
      {"clientId":"c2","displayName":"Laptop","deviceModel":"X1","platform":"linux",
       "appVersion":"1.0.32","lastSeenAt":"2026-12-17T10:00:00Z"},
      {"displayName":"no id"},
      {"clientId":"","displayName":"empty id"},
      "c3",
      {"clientId":"c1","displayName":7,"lastSeenAt":1765965600}]})");
  const std::vector<RemoteClient> expected = {
      {"c2", "Laptop", "X1", "linux", "1.0.32", "2026-12-17T10:00:00Z"},
      {"c1", "", "", "", "", "1765965600"},
  };
  EXPECT_EQ(parse_remote_clients(answer), expected);
}

TEST(RemoteControlRecords, ClientListWithoutAnArrayIsEmpty) {
  for (const char* answer : {R"({"data":[]})", "{}", R"({"data":{"clientId":"c1"}})", "[]"})
    EXPECT_TRUE(parse_remote_clients(Json::parse(answer)).empty()) << answer;
}

TEST(RemoteControlRecords, RequestParams) {
  EXPECT_EQ(remote_toggle_params().dump(), R"({"ephemeral":true})");
  EXPECT_EQ(remote_client_list_params("env").dump(), R"({"environmentId":"env","order":"desc"})");
  EXPECT_EQ(remote_client_revoke_params("env", "c1").dump(),
            R"({"environmentId":"env","clientId":"c1"})");
}

}  // namespace
}  // namespace kestrov_ide::workspace::remote
