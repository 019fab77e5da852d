#include "app/workspace/memory/memory_export.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kernel/fs.h"
#include "kernel/testing_dir.h"
#include "kernel/testing_env.h"

namespace kestrov_ide::workspace::memory {
namespace {

using kestrov_ide_engine::timeline::TimelineItem;
using namespace std::chrono;

// 14:05 UTC on 3 March 2026.
const system_clock::time_point MEMORY_NOW = sys_days{year{2026} / 3 / 3} + hours{14} + minutes{5};

TimelineItem memory_user(std::string text, std::vector<std::string> attachments = {}) {
  return TimelineItem{
      TimelineItem::User{.text = std::move(text), .attachments = std::move(attachments)}};
}
TimelineItem memory_command(std::string command, std::optional<std::int32_t> exit_code) {
  TimelineItem::Command run;
  run.command = std::move(command);
  run.exit_code = exit_code;
  return TimelineItem{std::move(run)};
}
TimelineItem memory_files(std::string path, kestrov_ide_engine::protocol::PatchChangeKind kind,
                          std::uint32_t added, std::uint32_t removed) {
  TimelineItem::Files files;
  files.changes.push_back(
      {.path = std::move(path), .kind = kind, .added = added, .removed = removed});
  return TimelineItem{std::move(files)};
}

TEST(MemoryFileName, ArgumentsStayInsideTheFolderAndGetTheMemoryForm) {
  struct Case {
    std::string_view title;
    std::string_view argument;
    std::string_view name;
  };
  for (const Case& c : {
           Case{"t", "notes", "MEMORY_notes.md"},
           Case{"t", "Memory-Plan.MD", "Memory-Plan.MD"},
           Case{"t", "\"docs/handoff\"", "docs/handoff.md"},
           Case{"t", "'x.md'", "MEMORY_x.md"},
           Case{"t", "../../etc/passwd", "etc/passwd.md"},
           Case{"t", "..\\..\\win\\x", "win/x.md"},
           Case{"t", "///", "MEMORY_t_20260303-1405.md"},
           Case{"Fix login bug!! (take 2)", "  ", "MEMORY_fix-login-bug-take-2_20260303-1405.md"},
           Case{"Sửa lỗi", "", "MEMORY_s-a-l-i_20260303-1405.md"},
           Case{"Đồ", "", "MEMORY_session_20260303-1405.md"},
           Case{"abcdefghij abcdefghij abcdefghij abcdefghij", "",
                "MEMORY_abcdefghij-abcdefghij-abcdefghij-abc_20260303-1405.md"},
       })
    EXPECT_EQ(memory_file_name(c.title, c.argument, MEMORY_NOW), c.name) << c.argument;
}

TEST(MemoryDocument, HeaderWritesTheModelLineOnlyWithAModel) {
  struct Case {
    std::optional<std::string> model;
    std::optional<std::string> effort;
    std::string_view line;  // empty: no model line
  };
  for (const Case& c : {
           Case{"GPT 5", "high", "- **Model**: `GPT 5` (Reasoning: high, Mode: Auto)\n"},
           Case{"GPT 5", std::nullopt, "- **Model**: `GPT 5` (Mode: Auto)\n"},
           Case{std::nullopt, "high", ""},
       }) {
    const std::string doc = export_session_memory(
        {.title = "  ", .session_id = "s1", .model = c.model, .effort = c.effort, .mode = "Auto"},
        {memory_user("hi")}, MEMORY_NOW);
    EXPECT_TRUE(doc.starts_with("# Session Memory: KESTROV Session\n\n> **Handoff Instruction"));
    EXPECT_NE(doc.find("- **Exported At**: `2026-03-03 14:05 UTC`\n- **Session ID**: `s1`\n"),
              std::string::npos);
    if (c.line.empty())
      EXPECT_EQ(doc.find("**Model**"), std::string::npos);
    else
      EXPECT_NE(doc.find(c.line), std::string::npos) << doc;
  }
}

TEST(MemoryDocument, GathersPlanFilesCommandsAndConversation) {
  using Kind = kestrov_ide_engine::protocol::PatchChangeKind;
  std::vector<TimelineItem> items{
      memory_user("  Fix the login  ", {"/tmp/shots/screen.png"}),
      TimelineItem{TimelineItem::Plan{.text = " first plan "}},
      TimelineItem{TimelineItem::StepList{.steps = {{.step = "read", .status = 2},
                                                    {.step = "write", .status = 1},
                                                    {.step = "test"}},
                                          .explanation = " why "}},
      TimelineItem{TimelineItem::Plan{.text = "   "}},
      memory_files("src/b.cc", Kind{Kind::Add{}}, 10, 0),
      memory_files("src/a.cc", Kind{Kind::Delete{}}, 0, 4),
      memory_files("src/b.cc", Kind{Kind::Update{}}, 3, 1),
      TimelineItem{TimelineItem::Agent{.text = "Done."}},
      TimelineItem{TimelineItem::Agent{.text = " "}},
  };
  for (int i = 0; i < 34; ++i)
    items.push_back(
        memory_command("run  " + std::to_string(i), i % 2 ? std::optional(1) : std::nullopt));
  items.push_back(memory_command(std::string(141, 'x'), 0));

  const std::string doc =
      export_session_memory({.title = "Login", .mode = "Plan"}, items, MEMORY_NOW);
  const std::string body = doc.substr(doc.find("## Plan & Progress"));
  std::string commands;
  for (int i = 5; i < 34; ++i)
    commands += "- `run " + std::to_string(i) + "`" + (i % 2 ? " (exit 1)" : "") + "\n";
  commands += "- `" + std::string(137, 'x') + "...` (exit 0)\n";
  EXPECT_EQ(
      body,
      "## Plan & Progress\n\nwhy\n\n- [x] read\n- [-] write\n- [ ] test\n\nfirst plan\n\n"
      "## Files Modified\n\n- `src/a.cc` (deleted, +0 -4)\n- `src/b.cc` (modified, +13 -1)\n\n"
      "## Key Commands Executed\n\n" +
          commands +
          "\n## Conversation History\n\n### User\n\nFix the login\n\n"
          "_Attachments: screen.png_\n\n### Assistant\n\nDone.\n\n");
}

TEST(MemoryDocument, BlankMessagesLeaveThePlaceholder) {
  EXPECT_TRUE(
      export_session_memory({}, {memory_user(" ")}, MEMORY_NOW)
          .ends_with("## Conversation History\n\n_(No messages recorded in this session yet.)_\n"));
  // A lone message of the user is history enough.
  EXPECT_TRUE(export_session_memory({}, {memory_user("q")}, MEMORY_NOW)
                  .ends_with("## Conversation History\n\n### User\n\nq\n\n"));
}

class WriteToDownloadsTest : public ::testing::Test {
 protected:
  std::filesystem::path home() const { return home_.path(); }
  kestrov_kernel::TempDir home_;
  kestrov_kernel::ScopedEnv env_{{"HOME", home_.path().c_str()}, {"XDG_DOWNLOAD_DIR", nullptr}};
};

TEST_F(WriteToDownloadsTest, FallsBackFromTheFolderToDownloadsToHome) {
  std::filesystem::create_directories(home() / "project");
  auto written = write_to_downloads(home() / "project", "docs/MEMORY_a.md", "text");
  ASSERT_TRUE(written.has_value());
  EXPECT_EQ(*written, home() / "project/docs/MEMORY_a.md");
  EXPECT_EQ(*kestrov_kernel::read_file(*written), "text");

  // A folder that is gone, and no Downloads folder: the home folder.
  EXPECT_EQ(*write_to_downloads(home() / "gone", "m.md", "x"), home() / "m.md");
  std::filesystem::create_directories(home() / "Downloads");
  EXPECT_EQ(*write_to_downloads(std::nullopt, "m.md", "x"), home() / "Downloads/m.md");
  std::filesystem::create_directories(home() / "xdg");
  kestrov_kernel::ScopedEnv xdg{{"XDG_DOWNLOAD_DIR", (home() / "xdg").c_str()}};
  EXPECT_EQ(*write_to_downloads(std::nullopt, "m.md", "x"), home() / "xdg/m.md");
}

TEST_F(WriteToDownloadsTest, AFolderThatCannotBeMadeOrWrittenGivesTheSystemsReason) {
  // A file stands where the name wants a folder.
  std::ofstream(home() / "docs") << "a file";
  auto blocked = write_to_downloads(home(), "docs/m.md", "x");
  ASSERT_FALSE(blocked.has_value());
  EXPECT_FALSE(blocked.error().code.message().empty());

  if (::geteuid() == 0) return;  // root writes anywhere
  std::filesystem::create_directories(home() / "locked");
  std::filesystem::permissions(
      home() / "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  auto written = write_to_downloads(home() / "locked", "m.md", "x");
  std::filesystem::permissions(home() / "locked", std::filesystem::perms::owner_all);
  ASSERT_FALSE(written.has_value());
  EXPECT_EQ(written.error().code, std::errc::permission_denied);
}

}  // namespace
}  // namespace kestrov_ide::workspace::memory
