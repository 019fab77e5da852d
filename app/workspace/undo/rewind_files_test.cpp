#include "app/workspace/undo/rewind_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "kernel/testing_dir.h"

namespace kestrov_ide::workspace {
namespace rewind_files_test {

namespace fs = std::filesystem;
namespace protocol = kestrov_ide_engine::protocol;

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

TEST(SameFilePath, ComparesComponents) {
  struct Case {
    std::string a;
    std::string b;
    bool same;
  };
  const std::vector<Case> cases = {
      {"/p/src/a.rs", "/p/src/a.rs", true},
      {"/p//src/./a.rs", "/p/src/a.rs", true},
      {"/p/src/a.rs/", "/p/src/a.rs", true},
      {"p/src/a.rs", "/p/src/a.rs", false},
      {"/p/src/../a.rs", "/p/a.rs", false},
      {"/p/src/a.rs", "/p/src/A.rs", false},
      {"./a.rs", "a.rs", true},
  };
  for (const Case& c : cases) EXPECT_EQ(same_file_path(c.a, c.b), c.same) << c.a << " " << c.b;
}

TEST(FindOpenFile, EditorTextFirstThenTheDisk) {
  kestrov_kernel::TempDir dir;
  put(dir.path() / "open.rs", "saved");
  put(dir.path() / "closed.rs", "on disk");
  put(dir.path() / "latin1.txt", "caf\xe9");
  const std::vector<OpenFileText> open = {{dir.path() / "." / "open.rs", "unsaved edit"}};

  FileNow editor = find_open_file(dir.path() / "open.rs", open);
  EXPECT_EQ(editor.text, "unsaved edit");
  EXPECT_EQ(find_open_file(dir.path() / "closed.rs", open).text, "on disk");
  FileNow missing = find_open_file(dir.path() / "missing.rs", open);
  EXPECT_TRUE(missing.holds(std::nullopt));
  // A file that is no UTF-8 text, or cannot be read, never counts as unchanged.
  FileNow latin1 = find_open_file(dir.path() / "latin1.txt", open);
  EXPECT_FALSE(latin1.holds(std::nullopt));
  EXPECT_FALSE(latin1.holds("caf\xe9"));
  fs::create_directory(dir.path() / "folder");
  EXPECT_FALSE(find_open_file(dir.path() / "folder", open).holds(std::nullopt));
}

TEST(RewindPreviewFrom, ReadsEachActionAndKeepsTheEnginesReasons) {
  using protocol::RewindAction;
  protocol::RewindResult answer;
  answer.files = {
      {"src/w.rs", RewindAction::Write, protocol::RewindContent{"old", "new"}},
      {"/abs/c.rs", RewindAction::Create, protocol::RewindContent{"was there", std::nullopt}},
      {"d.rs", RewindAction::Delete, protocol::RewindContent{std::nullopt, "agent made"}},
      {"bare.rs", RewindAction::Write, std::nullopt},
      {"half.rs", RewindAction::Write, protocol::RewindContent{"old", std::nullopt}},
      {"", RewindAction::Write, protocol::RewindContent{"old", "new"}},
  };
  answer.failed = {{"/p/x.rs", protocol::RewindFailureReason::Exists},
                   {"y.rs", protocol::RewindFailureReason::Unreadable}};
  RewindPreview preview = rewind_preview_from(answer, fs::path("/p"));
  const std::vector<RewoundFile> files = {
      {"/p/src/w.rs", false, "new", "old"},
      {"/abs/c.rs", false, std::nullopt, "was there"},
      {"/p/d.rs", false, "agent made", std::nullopt},
      {"/p/bare.rs", true, std::nullopt, std::nullopt},
      {"/p/half.rs", true, std::nullopt, std::nullopt},
      {"/p/", true, std::nullopt, std::nullopt},
  };
  EXPECT_EQ(preview.files, files);
  EXPECT_EQ(preview.notes, (std::vector<RewindNote>{{"x.rs", 1}, {"y.rs", 3}}));
  EXPECT_TRUE(rewind_preview_from({}, std::nullopt).empty());
}

// A name a file can have but its save cannot: the temporary name beside it is too long.
// It fails after every check passed, for any user, root included.
std::string unsavable_name() {
  return std::string(240, 'n') + ".rs";
}

// A project after an agent's turn, with the preview of rewinding that turn.
struct TurnProject {
  TurnProject() {
    put(path("edited.rs"), "agent\n");
    put(path("created.rs"), "agent made\n");
    put(path("touched.rs"), "agent\n");
    preview.notes = {{"engine.rs", 2}};
    preview.files = {
        {path("edited.rs"), false, "agent\n", "mine\n"},
        {path("created.rs"), false, "agent made\n", std::nullopt},
        {path("sub/deleted.rs"), false, std::nullopt, "was there\n"},
        {path("touched.rs"), false, "agent\n", "mine\n"},
        {path("listed.rs"), true, std::nullopt, std::nullopt},
    };
    // Edited by the user since the turn: left as it is.
    put(path("touched.rs"), "user\n");
  }

  fs::path path(const std::string& name) const { return dir.path() / name; }

  // Each file as the turn left it.
  void expect_untouched() const {
    EXPECT_EQ(text_of(path("edited.rs")), "agent\n");
    EXPECT_EQ(text_of(path("created.rs")), "agent made\n");
    EXPECT_FALSE(fs::exists(path("sub")));
    EXPECT_EQ(text_of(path("touched.rs")), "user\n");
  }

  kestrov_kernel::TempDir dir;
  RewindPreview preview;
};

TEST(RestoreTurnFiles, LeavesFilesEditedSinceAndNotesThem) {
  TurnProject project;
  TurnRestore restore = restore_turn_files(project.preview, {}, project.dir.path());
  EXPECT_EQ(restore.actions, (std::vector<RestoreAction>{
                                 {project.path("edited.rs"), "agent\n", "mine\n"},
                                 {project.path("created.rs"), "agent made\n", std::nullopt},
                                 {project.path("sub/deleted.rs"), std::nullopt, "was there\n"},
                             }));
  EXPECT_EQ(restore.notes, (std::vector<RewindNote>{{"engine.rs", 2},
                                                    {"touched.rs", RewindNote::EDITED_SINCE},
                                                    {"listed.rs", RewindNote::NO_CONTENT}}));

  // Unsaved edits in an editor count over the disk.
  const std::vector<OpenFileText> open = {{project.path("edited.rs"), "agent\nand unsaved\n"}};
  TurnRestore with_editor = restore_turn_files(project.preview, open, project.dir.path());
  EXPECT_EQ(with_editor.actions.size(), 2u);
  EXPECT_EQ(with_editor.notes[1], (RewindNote{"edited.rs", RewindNote::EDITED_SINCE}));
}

TEST(RewindFilesHere, EachScopeTouchesOnlyWhatItNames) {
  struct Case {
    RewindScope scope;
    bool remote;
    bool files_written;
  };
  const std::vector<Case> cases = {
      {RewindScope::CodeAndConversation, false, true},
      {RewindScope::CodeOnly, false, true},
      {RewindScope::ConversationOnly, false, false},
      {RewindScope::CodeAndConversation, true, false},
      {RewindScope::CodeOnly, true, false},
  };
  EXPECT_TRUE(rewinds_conversation(RewindScope::CodeAndConversation));
  EXPECT_TRUE(rewinds_conversation(RewindScope::ConversationOnly));
  EXPECT_FALSE(rewinds_conversation(RewindScope::CodeOnly));
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.scope) + (c.remote ? 10 : 0));
    TurnProject project;
    auto rewind = rewind_files_here(project.preview, c.scope, c.remote, {}, project.dir.path());
    ASSERT_TRUE(rewind);
    if (!c.files_written) {
      EXPECT_TRUE(rewind->written.empty());
      EXPECT_TRUE(rewind->restored.notes.empty());
      project.expect_untouched();
      continue;
    }
    EXPECT_EQ(rewind->written.size(), 3u);
    EXPECT_EQ(rewind->restored.notes.size(), 3u);
    EXPECT_EQ(text_of(project.path("edited.rs")), "mine\n");
    EXPECT_FALSE(fs::exists(project.path("created.rs")));
    EXPECT_EQ(text_of(project.path("sub/deleted.rs")), "was there\n");
    EXPECT_EQ(text_of(project.path("touched.rs")), "user\n");
  }
}

TEST(TakeBackRewoundFiles, PutsBackTheRewindsFilesButNotOnesEditedSince) {
  TurnProject project;
  auto rewind = rewind_files_here(project.preview, RewindScope::CodeAndConversation, false, {},
                                  project.dir.path());
  ASSERT_TRUE(rewind);
  EXPECT_EQ(rewind->written, (std::vector<FileChange>{
                                 {project.path("edited.rs"), "agent\n", "mine\n"},
                                 {project.path("created.rs"), "agent made\n", std::nullopt},
                                 {project.path("sub/deleted.rs"), std::nullopt, "was there\n"}}));
  // The user edits one rewound file, then undoes the rewind.
  put(project.path("edited.rs"), "user again\n");
  TurnUndo plan = undo_turn_files(rewind->written, {});
  EXPECT_EQ(plan.conflicts, std::vector<fs::path>{project.path("edited.rs")});
  EXPECT_EQ(plan.actions.front().path, project.path("sub/deleted.rs")) << "newest first";

  auto kept = take_back_rewound_files(rewind->written, {});
  ASSERT_TRUE(kept);
  EXPECT_EQ(*kept, 1u);
  EXPECT_EQ(text_of(project.path("edited.rs")), "user again\n");
  EXPECT_EQ(text_of(project.path("created.rs")), "agent made\n");
  EXPECT_FALSE(fs::exists(project.path("sub/deleted.rs")));
}

// A rewind whose writing fails part-way changes no file, so it can be offered again.
TEST(RewindFilesHere, AFailedWriteLeavesTheProjectAsItWas) {
  TurnProject project;
  const fs::path unsavable = project.path(unsavable_name());
  project.preview.files.push_back({unsavable, false, std::nullopt, "restored\n"});
  auto rewind =
      rewind_files_here(project.preview, RewindScope::CodeOnly, false, {}, project.dir.path());
  ASSERT_FALSE(rewind);
  EXPECT_NE(rewind.error().text.find(unsavable_name()), std::string::npos) << rewind.error().text;
  project.expect_untouched();
  EXPECT_FALSE(fs::exists(unsavable));
}

// Undoing a rewind whose writing fails changes nothing, so the record can go back on the
// stack and the undo be tried again.
TEST(TakeBackRewoundFiles, AFailedWriteLeavesTheProjectAsItWas) {
  TurnProject project;
  auto rewind = rewind_files_here(project.preview, RewindScope::CodeAndConversation, false, {},
                                  project.dir.path());
  ASSERT_TRUE(rewind);
  std::vector<FileChange> written = rewind->written;
  // Changes are taken back newest first: the oldest one fails last.
  written.insert(written.begin(),
                 FileChange{project.path(unsavable_name()), "before\n", std::nullopt});
  auto kept = take_back_rewound_files(written, {});
  ASSERT_FALSE(kept);
  EXPECT_EQ(text_of(project.path("edited.rs")), "mine\n");
  EXPECT_FALSE(fs::exists(project.path("created.rs")));
  EXPECT_EQ(text_of(project.path("sub/deleted.rs")), "was there\n");
}

}  // namespace rewind_files_test
}  // namespace kestrov_ide::workspace
