#include "app/workspace/undo/undo_outcomes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "kernel/bilingual.h"
#include "kernel/testing_dir.h"

namespace kestrov_ide::workspace {
namespace undo_outcomes_test {

namespace fs = std::filesystem;
namespace protocol = kestrov_ide_engine::protocol;

class English {
 public:
  English() : saved_(kestrov_kernel::UI_ENGLISH.exchange(true)) {}
  ~English() { kestrov_kernel::UI_ENGLISH.store(saved_); }
  English(const English&) = delete;
  English& operator=(const English&) = delete;

 private:
  bool saved_;
};

std::optional<std::string> text_of(const fs::path& path) {
  if (!fs::exists(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void put(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

AgentFileChange change_of(std::string path) {
  return {{"i", 0}, std::move(path), {kestrov_ide_engine::protocol::PatchChangeKind::Add{}}, ""};
}

TEST(UndoQuestionPaths, ShownInsideTheProjectWithoutConsecutiveRepeats) {
  const std::vector<AgentFileChange> changes = {
      change_of("src/a.rs"), change_of("/p/src/a.rs"),     change_of("b.rs"),
      change_of("src/a.rs"), change_of("/elsewhere/c.rs"),
  };
  EXPECT_EQ(undo_question_paths(changes, fs::path("/p")),
            (std::vector<std::string>{"src/a.rs", "b.rs", "src/a.rs", "/elsewhere/c.rs"}));
}

TEST(FinishAgentEditUndo, WritesThePlanOrSaysWhyNot) {
  English english;
  kestrov_kernel::TempDir dir;
  const fs::path kept = dir.path() / "kept.rs";
  const fs::path made = dir.path() / "made.rs";
  put(kept, "agent\n");
  put(made, "agent\n");

  UndoEditDone refused = finish_agent_edit_undo(
      std::unexpected(UndoError{UndoError::ChangedAfterEdit{kept}}), dir.path());
  EXPECT_EQ(refused.notice, (UndoNotice{UndoNotice::KIND_WARNING,
                                        "Cannot undo: kept.rs changed after the agent's edit."}));
  EXPECT_FALSE(refused.written);

  // The second file cannot be written: nothing is, and no change counts as undone.
  const fs::path unsavable = dir.path() / (std::string(240, 'n') + ".rs");
  UndoEditDone failed = finish_agent_edit_undo(
      UndoPlan{{{kept, "before\n"}, {made, std::nullopt}, {unsavable, "x"}}}, dir.path());
  EXPECT_EQ(failed.notice.kind, UndoNotice::KIND_ERROR);
  EXPECT_TRUE(failed.notice.text.starts_with("Could not undo: " + unsavable.string() + ": "))
      << failed.notice.text;
  EXPECT_FALSE(failed.written);
  EXPECT_EQ(text_of(kept), "agent\n");
  EXPECT_EQ(text_of(made), "agent\n");

  UndoEditDone done =
      finish_agent_edit_undo(UndoPlan{{{kept, "before\n"}, {made, std::nullopt}}}, dir.path());
  EXPECT_EQ(done.notice, (UndoNotice{UndoNotice::KIND_INFO, "Undid 2 files."}));
  EXPECT_TRUE(done.written);
  EXPECT_EQ(text_of(kept), "before\n");
  EXPECT_FALSE(fs::exists(made));

  EXPECT_EQ(finish_agent_edit_undo(UndoPlan{}, dir.path()).notice.text, "Undid 0 files.");
}

TEST(FinishRewind, AFailedRewindPutsBackTheFilesWrittenHereAndKeepsNoRecord) {
  English english;
  kestrov_kernel::TempDir dir;
  RewindPreview preview;
  for (const char* name : {"a.rs", "b.rs", "c.rs"}) {
    put(dir.path() / name, "agent\n");
    preview.files.push_back({dir.path() / name, false, "agent\n", "mine\n"});
  }
  const RewindRequest request{"t1", "turn3", RewindScope::CodeAndConversation, false, {}};
  auto local = rewind_files_here(preview, request.scope, false, {}, dir.path());
  ASSERT_TRUE(local);
  ASSERT_EQ(text_of(dir.path() / "b.rs"), "mine\n");

  RewindOutcome failed;
  failed.error = "the core stopped";
  RewindDone done = finish_rewind("s", "fix it", request, failed, *local, {});
  EXPECT_EQ(done.notice,
            (UndoNotice{UndoNotice::KIND_ERROR, "Could not rewind: the core stopped"}));
  EXPECT_FALSE(done.record);
  for (const char* name : {"a.rs", "b.rs", "c.rs"})
    EXPECT_EQ(text_of(dir.path() / name), "agent\n");
}

TEST(FinishRewind, TheNoticeCountsRestoredAndLeftFiles) {
  English english;
  const RewindRequest request{"t1", "turn3", RewindScope::CodeAndConversation, false, {}};
  RewindOutcome conversation;
  conversation.new_thread.emplace();
  conversation.new_thread->summary.id = "t2";

  LocalRewind local;
  local.written = {{"/p/a.rs", "x", "y"}, {"/p/b.rs", "x", std::nullopt}};
  local.restored.notes = {{"c.rs", RewindNote::EDITED_SINCE}};
  RewindDone partly = finish_rewind("s", "fix\n  the build", request, conversation, local, {});
  EXPECT_EQ(partly.notice,
            (UndoNotice{UndoNotice::KIND_WARNING,
                        "Rewound to before “fix the build”: conversation and 2 files restored. 1 "
                        "file could not be restored and was left as it is."}));
  ASSERT_TRUE(partly.record);
  EXPECT_EQ(partly.record->files, local.written);
  EXPECT_EQ(partly.record->new_thread_id, "t2");
  EXPECT_EQ(partly.record->session_key, "s");

  RewindDone talk_only = finish_rewind("s", "fix it", request, conversation, {}, {});
  EXPECT_EQ(talk_only.notice, (UndoNotice{UndoNotice::KIND_INFO,
                                          "Rewound to before “fix it”: conversation restored."}));

  // The engine restored a remote session's files: its answer gives the counts.
  RewindOutcome remote;
  remote.engine_files.emplace();
  remote.engine_files->files = {{"a.rs", protocol::RewindAction::Write, std::nullopt}};
  remote.engine_files->rewind_id = "r9";
  RewindDone code_only = finish_rewind(
      "s", "fix it", {"t1", "turn3", RewindScope::CodeOnly, true, {}}, remote, {}, {});
  EXPECT_EQ(code_only.notice,
            (UndoNotice{UndoNotice::KIND_INFO, "Rewound to before “fix it”: 1 file restored."}));
  EXPECT_EQ(code_only.record->file_rewind_id, "r9");
  EXPECT_FALSE(code_only.record->conversation_rewound);
}

TEST(UndoRewindNotice, ErrorInfoOrWarning) {
  English english;
  UndoRewindOutcome failed;
  failed.error = "thread not found";
  EXPECT_EQ(undo_rewind_notice(failed, 0),
            (UndoNotice{UndoNotice::KIND_ERROR, "Could not undo: thread not found"}));
  EXPECT_EQ(undo_rewind_notice({}, 0), (UndoNotice{UndoNotice::KIND_INFO, "Undid the rewind."}));
  EXPECT_EQ(undo_rewind_notice({}, 2),
            (UndoNotice{UndoNotice::KIND_WARNING,
                        "Undid the rewind. 2 files edited since were left as they are."}));
}

}  // namespace undo_outcomes_test
}  // namespace kestrov_ide::workspace
