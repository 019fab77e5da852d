#include "engine/mapping/thread_list_paging.h"

#include <gtest/gtest.h>

namespace kestrov_ide_engine::mapping {
namespace {

using kestrov_kernel::Json;
using protocol::Thread;
using protocol::ThreadListResponse;

TEST(ThreadListParams, MembersInOrderOnlyWhenAsked) {
  struct Case {
    records::ThreadListRequest request;
    const char* params;
  };
  const Case cases[] = {
      {{}, R"({"limit":1,"sortKey":"updated_at"})"},
      {{.limit = 50}, R"({"limit":50,"sortKey":"updated_at"})"},
      {{.cwd = "", .search_term = "  \t ", .cursor = ""},
       R"({"limit":1,"sortKey":"updated_at","cursor":"","cwd":""})"},
      {{.cwd = "/w",
        .search_term = "\u00a0 fix bug  ",
        .cursor = "c2",
        .limit = 20,
        .archived = true,
        .use_state_db_only = true},
       R"({"limit":20,"sortKey":"updated_at","cursor":"c2","cwd":"/w","searchTerm":"fix bug",)"
       R"("archived":true,"useStateDbOnly":true})"},
  };
  for (const auto& c : cases) EXPECT_EQ(thread_list_params(c.request).dump(), c.params);
}

TEST(ThreadListPage, SubAgentThreadsAreLeftOut) {
  auto reply = ThreadListResponse::deserialize(Json::parse(R"({
    "data": [
      {"id": "a", "name": "  Fix the build \n", "cwd": "/w", "model": "m1", "createdAt": 200,
       "updatedAt": 100, "status": {"type": "active"}},
      {"id": "child", "parentThreadId": "a"},
      {"id": "b", "name": "   ", "model": "", "parentThreadId": null, "status": {"type": "idle"},
       "createdAt": -1, "updatedAt": 5}
    ],
    "nextCursor": "next"})"));
  ASSERT_TRUE(reply) << reply.error().text;
  records::ThreadPage page = thread_list_page(*reply);
  EXPECT_EQ(page.threads, (std::vector<records::ThreadSummary>{
                              {"a", "Fix the build", "/w", "m1", 200, true, true},
                              {"b", "", std::nullopt, std::nullopt, 5, false, true},
                          }));
  EXPECT_EQ(page.next_cursor, "next");

  auto only_children = ThreadListResponse::deserialize(
      Json::parse(R"({"data": [{"id": "c", "parentThreadId": "p"}]})"));
  ASSERT_TRUE(only_children);
  EXPECT_EQ(thread_list_page(*only_children), records::ThreadPage{});
}

TEST(CloneThreadRecord, ModelOverride) {
  Thread thread{.id = "t", .model = "own"};
  EXPECT_EQ(clone_thread_record(thread, std::nullopt).model, "own");
  EXPECT_EQ(clone_thread_record(thread, "given").model, "given");
  // An empty override leaves no model, even when the thread names one.
  EXPECT_EQ(clone_thread_record(thread, "").model, std::nullopt);
}

}  // namespace
}  // namespace kestrov_ide_engine::mapping
