#include "app/workspace/desk/mentions/mention_state.h"

#include <gtest/gtest.h>

#include "app/workspace/desk/mentions/mention_pick.h"

namespace kestrov_ide::workspace::desk {
namespace {

using Loads = MentionLoads;

FileCandidate file(const std::string& path, bool folder = false) {
  return FileCandidate{path.substr(path.rfind('/') + 1), path, "/p/" + path, folder};
}

std::vector<FileCandidate> files(std::size_t n) {
  std::vector<FileCandidate> out;
  for (std::size_t i = 0; i < n; ++i) out.push_back(file("f" + std::to_string(i)));
  return out;
}

// A state on the core with the project folder /p, the skills already loaded.
class MentionStateTest : public ::testing::Test {
 protected:
  MentionStateTest() {
    state_.apply_skills({{"audit", "Checks the code", "/s/audit", true},
                         {"deploy", "Ships it", "/s/deploy", true},
                         {"draft", "Writes docs", "/s/draft", false},
                         {"review", "Reads a diff", "/s/review", true},
                         {"search", "Finds code", "/s/search", true}});
  }

  Loads type(std::string_view text, std::optional<std::string> root = "/p") {
    text_ = text;
    return state_.update({text_, std::move(root), true, false});
  }
  std::vector<MentionCandidate> rows() const { return state_.candidates(text_, true); }
  std::size_t file_rows() const {
    std::size_t n = 0;
    for (const auto& row : rows()) n += std::holds_alternative<FileCandidate>(row.value);
    return n;
  }

  MentionState state_;
  std::string text_;
};

TEST_F(MentionStateTest, EachNewQueryAsksOnceAndOlderAnswersAreDropped) {
  EXPECT_EQ(type("fix @m"), (Loads{Loads::FileSearch{1, "m", "/p"}, {}, {}}));
  EXPECT_TRUE(state_.searching());
  EXPECT_EQ(type("fix @ma"), (Loads{Loads::FileSearch{2, "ma", "/p"}, {}, {}}));
  // The same text again asks nothing.
  EXPECT_EQ(type("fix @ma"), Loads{});

  EXPECT_FALSE(state_.apply_file_hits(1, "m", {file("src/m.rs")}));
  EXPECT_TRUE(state_.searching());
  EXPECT_EQ(file_rows(), 0u);
  EXPECT_TRUE(state_.apply_file_hits(2, "ma", files(20)));
  EXPECT_FALSE(state_.searching());
  EXPECT_EQ(state_.files().size(), MentionState::MAX_FILE_HITS);
  EXPECT_EQ(file_rows(), 6u);

  // A space ends the mention: the popup closes and forgets its files.
  EXPECT_EQ(type("fix @ma "), Loads{});
  EXPECT_EQ(state_.query(), std::nullopt);
  EXPECT_TRUE(rows().empty());
  EXPECT_TRUE(state_.files().empty());
}

TEST_F(MentionStateTest, TheBareAtListsTheFolderAndWithoutAFolderOnlySkillsShow) {
  EXPECT_EQ(type("@"), (Loads{{}, Loads::FolderListing{1, "/p"}, {}}));
  EXPECT_FALSE(state_.searching());
  EXPECT_TRUE(state_.apply_folder_listing(1, files(9)));
  const auto bare = rows();
  // Seven files, then two enabled skills.
  ASSERT_EQ(bare.size(), 9u);
  EXPECT_EQ(file_rows(), 7u);
  EXPECT_EQ(std::get<SkillEntry>(bare[7].value).name, "audit");
  EXPECT_EQ(std::get<SkillEntry>(bare[8].value).name, "deploy");

  // A listing for a query that moved on is dropped.
  type("@x");
  EXPECT_FALSE(state_.apply_folder_listing(1, files(3)));

  MentionState no_folder;
  no_folder.apply_skills({{"review", "Reads a diff", "/s/review", true}});
  const std::string text = "@rev";
  EXPECT_EQ(no_folder.update({text, std::nullopt, true, true}), Loads{});
  EXPECT_EQ(no_folder.files_query(), "rev");
  const auto only_skills = no_folder.candidates(text, true);
  ASSERT_EQ(only_skills.size(), 1u);
  EXPECT_TRUE(std::holds_alternative<SkillEntry>(only_skills[0].value));
}

TEST_F(MentionStateTest, SkillsMatchByNameOrDescriptionAndOnlyWhenEnabled) {
  type("@code");
  state_.apply_file_hits(1, "code", {});
  std::vector<std::string> names;
  for (const auto& row : rows()) names.push_back(std::get<SkillEntry>(row.value).name);
  EXPECT_EQ(names, (std::vector<std::string>{"audit", "search"}));
  type("@DOCS");
  EXPECT_TRUE(rows().empty());  // "draft" is disabled
  EXPECT_TRUE(matches_query_words("Sửa Lỗi giao diện", "lỗi  GIAO"));
  EXPECT_FALSE(matches_query_words("Sửa lỗi", "lỗi mới"));
}

TEST_F(MentionStateTest, OnlyTheLocalCoreOpensThePopup) {
  text_ = "@src";
  EXPECT_EQ(state_.update({text_, "/p", false, true}), Loads{});
  EXPECT_EQ(state_.query(), std::nullopt);
  type("@src");
  EXPECT_TRUE(state_.query());
  EXPECT_TRUE(state_.candidates(text_, false).empty());
  // Switching away from the core closes it.
  EXPECT_EQ(state_.update({text_, "/p", false, true}), Loads{});
  EXPECT_EQ(state_.query(), std::nullopt);
}

TEST_F(MentionStateTest, SkillsLoadOncePerFolderWhileTheCoreIsSignedIn) {
  MentionState state;
  const std::string plain = "hello";
  const std::string mention = "@";
  const std::string slash = "/rev";
  EXPECT_EQ(state.update({plain, "/p", true, true}).skills_root, std::nullopt);
  EXPECT_EQ(state.update({mention, "/p", true, false}).skills_root, std::nullopt);
  EXPECT_EQ(state.update({slash, "/p", true, true}).skills_root, "/p");
  EXPECT_EQ(state.update({mention, "/p", true, true}).skills_root, std::nullopt);
  EXPECT_EQ(state.update({mention, "/q", true, true}).skills_root, "/q");
}

TEST_F(MentionStateTest, KeysWrapAroundAndEscapeHoldsUntilTheTextChanges) {
  type("@");
  state_.apply_folder_listing(1, files(1));
  const std::size_t n = rows().size();
  ASSERT_EQ(n, 3u);
  EXPECT_TRUE(state_.move_selection(-1, n));
  EXPECT_EQ(state_.selected_row(n), 2u);
  for (int i = 0; i < 3; ++i) state_.move_selection(+1, n);
  EXPECT_EQ(state_.selected_row(n), 2u);
  // A highlight beyond a shorter list picks its last row.
  EXPECT_EQ(state_.selected_row(1), 0u);
  EXPECT_FALSE(state_.move_selection(1, 0));
  EXPECT_EQ(state_.selected_row(0), std::nullopt);

  EXPECT_TRUE(state_.dismiss(text_, n));
  EXPECT_TRUE(rows().empty());
  type("@");
  EXPECT_EQ(state_.query(), std::nullopt);
  // With the popup closed, a second Escape goes on to the composer.
  EXPECT_FALSE(state_.dismiss(text_, rows().size()));
  // One more character opens it again, as a new query.
  EXPECT_EQ(type("@a"), (Loads{Loads::FileSearch{2, "a", "/p"}, {}, {}}));
  EXPECT_FALSE(rows().empty());
}

TEST(MentionPick, KeysTakenByThePopup) {
  auto key = [](std::string_view text) { return mention_key(*toolkit::Keystroke::parse(text)); };
  EXPECT_EQ(key("up"), MentionKey::Up);
  EXPECT_EQ(key("down"), MentionKey::Down);
  EXPECT_EQ(key("tab"), MentionKey::Accept);
  EXPECT_EQ(key("shift-tab"), MentionKey::Accept);
  EXPECT_EQ(key("enter"), MentionKey::Accept);
  EXPECT_EQ(key("shift-enter"), std::nullopt);
  EXPECT_EQ(key("escape"), MentionKey::Dismiss);
  EXPECT_EQ(key("ctrl-up"), std::nullopt);
  EXPECT_EQ(key("alt-enter"), std::nullopt);
  EXPECT_EQ(key("a"), std::nullopt);
}

TEST(MentionPick, PicksWriteTheChipAndAttachOnce) {
  const MentionCandidate folder{FileCandidate{"ui", "src/ui", "/p/src/ui", true}};
  const MentionCandidate slashed{FileCandidate{"ui", "src/ui/", "/p/src/ui/", true}};
  const MentionCandidate main{FileCandidate{"main.rs", "src/main.rs", "/p/src/main.rs", false}};
  const MentionCandidate skill{SkillEntry{"review", "Reads a diff", "/s/review", true}};

  MentionPick picked = pick_mention(folder, "open @u", {});
  EXPECT_EQ(picked.composer_text, "open src/ui/ ");
  EXPECT_EQ(picked.attachment, (ComposerAttachment{"ui", "/p/src/ui"}));
  EXPECT_EQ(pick_mention(slashed, "@u", {}).composer_text, "src/ui/ ");

  std::vector<ComposerAttachment> attached = {{"main.rs", "/p/src//main.rs"}};
  picked = pick_mention(main, "fix src/main.rs @ma", attached);
  EXPECT_EQ(picked.composer_text, "fix src/main.rs src/main.rs ");
  EXPECT_EQ(picked.attachment, std::nullopt);

  picked = pick_mention(skill, "please @rev", attached);
  EXPECT_EQ(picked.composer_text, "please ");
  EXPECT_EQ(picked.attachment, (ComposerAttachment{"skill:review", "/s/review"}));
  attached.push_back(*picked.attachment);
  EXPECT_EQ(pick_mention(skill, "@rev", attached).attachment, std::nullopt);

  // With no mention in the text, the text stays as it is.
  EXPECT_EQ(pick_mention(main, "no mention", {}).composer_text, std::nullopt);
}

}  // namespace
}  // namespace kestrov_ide::workspace::desk
