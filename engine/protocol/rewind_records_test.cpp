#include "engine/protocol/rewind_records.h"

#include "kernel/json_text.h"

#include <gtest/gtest.h>

namespace kestrov_ide_engine::protocol {
namespace {

using kestrov_kernel::Json;

TEST(RewindRecords, Params) {
  // The two flags are written only when set, never as false.
  struct Case {
    bool dry_run, include_content;
    const char* tail;
  };
  for (const Case& c :
       {Case{true, false, R"(,"dryRun":true})"}, Case{false, true, R"(,"includeContent":true})"},
        Case{true, true, R"(,"dryRun":true,"includeContent":true})"}, Case{false, false, "}"}}) {
    EXPECT_EQ(rewind_params("t", "u", c.dry_run, c.include_content).dump(),
              std::string(R"({"threadId":"t","beforeTurnId":"u")") + c.tail);
  }
  EXPECT_EQ(unrewind_params("t", "r").dump(), R"({"threadId":"t","rewindId":"r"})");
  EXPECT_EQ(fork_before_turn_params("t", "u").dump(),
            R"({"threadId":"t","beforeTurnId":"u","excludeTurns":true})");
}

TEST(RewindRecords, RewindAnswer) {
  EXPECT_EQ(read_rewind_result(Json::object()), RewindResult{});
  EXPECT_EQ(read_rewind_result(Json::parse(R"({"files": 5, "failed": {}, "rewindId": 7})")),
            RewindResult{});

  RewindResult read = read_rewind_result(Json::parse(R"({
    "files": [
      {"path": "a", "action": "create", "content": {"after": "A"}},
      {"path": "b", "action": "rename"},
      {"path": "c", "action": "Write"},
      {"path": "d", "action": 1},
      {"action": "delete"},
      {"path": "e", "action": "write", "content": "text", "extra": true},
      {"path": "f", "action": "write", "content": {"before": "B", "after": 3}},
      "not an object"
    ],
    "failed": [{"path": "x", "reason": "unreadable"}, {"reason": "exists"},
               {"path": "y", "reason": "gone"}, {"path": "z"}, 4],
    "rewindId": "r1"})"));
  EXPECT_EQ(read.files, (std::vector<RewindFile>{
                            {"a", RewindAction::Create, RewindContent{std::nullopt, "A"}},
                            {"", RewindAction::Delete, std::nullopt},
                            {"e", RewindAction::Write, std::nullopt},
                            {"f", RewindAction::Write, RewindContent{"B", std::nullopt}},
                        }));
  EXPECT_EQ(read.failed, (std::vector<RewindFailure>{
                             {"x", RewindFailureReason::Unreadable},
                             {"", RewindFailureReason::Exists},
                             {"y", RewindFailureReason::Other},
                             {"z", RewindFailureReason::Other},
                             {"", RewindFailureReason::Other},
                         }));
  EXPECT_EQ(read.rewind_id, "r1");
}

TEST(RewindRecords, UnrewindAndForkAnswers) {
  EXPECT_EQ(read_unrewind_result(Json::parse(R"({"files": ["a", 1, "b"], "changed": "c"})")),
            (UnrewindResult{{"a", "b"}, {}}));
  EXPECT_EQ(read_unrewind_result(Json::array()), UnrewindResult{});

  struct Case {
    const char* json;
    std::optional<std::string> id;
  };
  const Case cases[] = {
      {R"({"thread": {"id": "t2", "name": "x"}})", "t2"},
      {R"({"thread": {"id": ""}})", std::nullopt},
      {R"({"thread": {"id": 5}})", std::nullopt},
      {R"({"thread": "t2"})", std::nullopt},
      {R"({"id": "t2"})", std::nullopt},
      {R"(null)", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(read_forked_thread_id(Json::parse(c.json)), c.id) << c.json;
}

}  // namespace
}  // namespace kestrov_ide_engine::protocol
