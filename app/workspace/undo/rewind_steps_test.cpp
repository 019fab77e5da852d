#include "app/workspace/undo/rewind_steps.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kernel/async/testing_async.h"

namespace kestrov_ide::workspace {
namespace rewind_steps_test {

namespace api = kestrov_ide_engine::api;
namespace protocol = kestrov_ide_engine::protocol;
namespace records = kestrov_ide_engine::records;

// An engine that records the operations of a rewind and fails the ones it is told to.
class RecordingEngine final : public api::Engine {
 public:
  std::vector<std::string> calls;
  std::set<std::string> failing;
  protocol::RewindResult rewind_answer;

  api::EngineKind kind() const override { return api::EngineKind::Core; }
  kestrov_kernel::BroadcastReceiver<api::EngineEvent> subscribe() override {
    return events_.subscribe();
  }
  Result<records::ThreadPage> list_threads(records::ThreadListRequest) override {
    return unused<records::ThreadPage>();
  }
  Result<records::ThreadSummary> start_thread(records::ThreadOptions) override {
    return unused<records::ThreadSummary>();
  }
  Result<records::LoadedThread> load_thread(std::string id, records::ThreadOptions) override {
    return answer("load " + id, thread(id));
  }
  Result<std::string> send_turn(std::string, std::vector<records::TurnInputItem>,
                                std::optional<std::string>, std::optional<std::string>,
                                bool) override {
    return unused<std::string>();
  }
  Result<void> interrupt_turn(std::string, std::string) override { return unused<void>(); }
  Result<void> answer_approval(records::PendingApprovalKey, protocol::ApprovalDecision) override {
    return unused<void>();
  }
  Result<void> rename_thread(std::string, std::string) override { return unused<void>(); }
  Result<std::vector<protocol::ModelRecord>> list_models() override {
    return unused<std::vector<protocol::ModelRecord>>();
  }
  Result<protocol::RewindResult> rewind_files(std::string id, std::string turn, bool apply,
                                              bool content) override {
    return answer(std::string(apply ? "rewind files " : "trial rewind ") + id + " " + turn +
                      (content ? " with content" : ""),
                  rewind_answer);
  }
  Result<protocol::UnrewindResult> unrewind_files(std::string id, std::string rewind) override {
    return answer("unrewind " + id + " " + rewind, protocol::UnrewindResult{});
  }
  Result<records::LoadedThread> rewind_conversation(std::string id, std::string turn,
                                                    records::ThreadOptions) override {
    return answer("fork " + id + " before " + turn, thread("forked"));
  }
  Result<void> archive_thread(std::string id, bool archived) override {
    return answer_void((archived ? "archive " : "unarchive ") + id);
  }
  Result<void> delete_thread(std::string id) override { return answer_void("delete " + id); }

 private:
  static records::LoadedThread thread(std::string id) {
    records::LoadedThread loaded;
    loaded.summary.id = std::move(id);
    return loaded;
  }
  template <class T>
  Result<T> answer(std::string call, T value) {
    calls.push_back(call);
    // The operation's name alone fails it: "fork", "unrewind", "archive", ...
    if (failing.contains(call.substr(0, call.find(' '))))
      co_return std::unexpected(api::EngineError::message(call + " failed"));
    co_return value;
  }
  Result<void> answer_void(std::string call) {
    calls.push_back(call);
    if (failing.contains(call.substr(0, call.find(' '))))
      co_return std::unexpected(api::EngineError::message(call + " failed"));
    co_return std::expected<void, api::EngineError>{};
  }
  template <class T>
  static Result<T> unused() {
    co_return std::unexpected(api::EngineError::message("unused"));
  }
  kestrov_kernel::Broadcast<api::EngineEvent> events_{4};
};

class RewindSteps : public kestrov_kernel::RuntimeTest {
 protected:
  RewindOutcome rewind(RewindScope scope, bool remote) {
    return run([&] {
      return run_rewind(engine_, RewindRequest{"t1", "turn3", scope, remote, {}});
    });
  }

  RecordingEngine engine_;
};

TEST_F(RewindSteps, ThePreviewAsksForContentsOnlyForASessionOfThisComputer) {
  engine_.rewind_answer.files = {{"a.rs", protocol::RewindAction::Write, std::nullopt}};
  auto local = run([&] { return run_rewind_preview(engine_, "t1", "turn3", false, "/p"); });
  auto remote = run([&] { return run_rewind_preview(engine_, "t1", "turn3", true, "/p"); });
  EXPECT_EQ(engine_.calls, (std::vector<std::string>{"trial rewind t1 turn3 with content",
                                                     "trial rewind t1 turn3"}));
  ASSERT_TRUE(local);
  EXPECT_EQ(local->files.front().path, "/p/a.rs");

  engine_.failing = {"trial"};
  auto failed = run([&] { return run_rewind_preview(engine_, "t1", "turn3", false, "/p"); });
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().text(), "trial rewind t1 turn3 with content failed");
}

TEST_F(RewindSteps, EachScopeCallsOnlyItsOperations) {
  engine_.rewind_answer.rewind_id = "r9";
  struct Case {
    RewindScope scope;
    bool remote;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      {RewindScope::CodeAndConversation, false, {"fork t1 before turn3", "archive t1"}},
      {RewindScope::ConversationOnly, false, {"fork t1 before turn3", "archive t1"}},
      {RewindScope::CodeOnly, false, {}},
      {RewindScope::CodeAndConversation,
       true,
       {"rewind files t1 turn3", "fork t1 before turn3", "archive t1"}},
      {RewindScope::ConversationOnly, true, {"fork t1 before turn3", "archive t1"}},
      {RewindScope::CodeOnly, true, {"rewind files t1 turn3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.scope) + (c.remote ? 10 : 0));
    engine_.calls.clear();
    RewindOutcome outcome = rewind(c.scope, c.remote);
    EXPECT_EQ(engine_.calls, c.calls);
    EXPECT_FALSE(outcome.error);
    EXPECT_EQ(outcome.new_thread.has_value(), c.scope != RewindScope::CodeOnly);
    RewindRecord record =
        rewind_record_of("s", {"t1", "turn3", c.scope, c.remote, {}}, outcome, {});
    EXPECT_EQ(record.file_rewind_id.has_value(),
              c.remote && c.scope != RewindScope::ConversationOnly);
    EXPECT_EQ(record.old_thread_archived, c.scope != RewindScope::CodeOnly);
  }
}

TEST_F(RewindSteps, AFailedConversationRewindTakesTheEnginesFileRewindBack) {
  engine_.rewind_answer.rewind_id = "r9";
  engine_.failing = {"fork"};
  RewindOutcome remote = rewind(RewindScope::CodeAndConversation, true);
  EXPECT_EQ(engine_.calls, (std::vector<std::string>{"rewind files t1 turn3",
                                                     "fork t1 before turn3", "unrewind t1 r9"}));
  EXPECT_EQ(remote.error, "fork t1 before turn3 failed");
  EXPECT_FALSE(remote.engine_files) << "nothing of the rewind stands";

  engine_.calls.clear();
  RewindOutcome local = rewind(RewindScope::CodeAndConversation, false);
  EXPECT_EQ(engine_.calls, std::vector<std::string>{"fork t1 before turn3"});
  EXPECT_TRUE(local.error);

  // A failed file rewind leaves the conversation alone.
  engine_.calls.clear();
  engine_.failing = {"rewind"};
  RewindOutcome files_failed = rewind(RewindScope::CodeAndConversation, true);
  EXPECT_EQ(engine_.calls, std::vector<std::string>{"rewind files t1 turn3"});
  EXPECT_EQ(files_failed.error, "rewind files t1 turn3 failed");

  // The rewind stands when only the archive fails; the record says the old thread is listed.
  engine_.calls.clear();
  engine_.failing = {"archive"};
  RewindOutcome archive_failed = rewind(RewindScope::ConversationOnly, false);
  EXPECT_FALSE(archive_failed.error);
  EXPECT_TRUE(archive_failed.archive_failed);
  EXPECT_FALSE(rewind_record_of("s", {"t1", "turn3"}, archive_failed, {}).old_thread_archived);
}

TEST_F(RewindSteps, UndoingARewindRunsTheStepsItsRecordNames) {
  struct Case {
    std::string name;
    RewindRecord record;
    bool remote;
    std::set<std::string> failing;
    std::vector<std::string> calls;
    bool loaded;
  };
  RewindRecord both{"s", {}, "t1", "forked", std::nullopt, true, true};
  RewindRecord engine_files = both;
  engine_files.file_rewind_id = "r9";
  RewindRecord code_only{"s", {}, "t1", std::nullopt, std::nullopt, false, false};
  RewindRecord not_archived = both;
  not_archived.old_thread_archived = false;
  const std::vector<Case> cases = {
      {"a rewind done here", both, false, {}, {"unarchive t1", "load t1", "delete forked"}, true},
      {"a rewind of another computer",
       engine_files,
       true,
       {},
       {"unrewind t1 r9", "unarchive t1", "load t1", "archive forked"},
       true},
      {"a code-only rewind", code_only, false, {}, {}, false},
      {"an old thread left unarchived",
       not_archived,
       false,
       {},
       {"load t1", "delete forked"},
       true},
      {"a failed file undo stops", engine_files, true, {"unrewind"}, {"unrewind t1 r9"}, false},
      {"a failed load stops", both, false, {"load"}, {"unarchive t1", "load t1"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine_.calls.clear();
    engine_.failing = c.failing;
    UndoRewindOutcome outcome =
        run([&] { return run_undo_rewind(engine_, c.record, c.remote, {}); });
    EXPECT_EQ(engine_.calls, c.calls);
    EXPECT_EQ(outcome.error.has_value(), !c.failing.empty());
    EXPECT_EQ(outcome.old_thread.has_value(), c.loaded);
  }
  engine_.failing = {"delete"};
  UndoRewindOutcome left = run([&] { return run_undo_rewind(engine_, both, false, {}); });
  EXPECT_FALSE(left.error) << "the old thread is back; only the forked one stays listed";
  EXPECT_TRUE(left.new_thread_left);
}

}  // namespace rewind_steps_test
}  // namespace kestrov_ide::workspace
