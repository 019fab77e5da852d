#include "app/workspace/composer/worktree_preview.h"

#include <gtest/gtest.h>

#include <fstream>

#include "kernel/testing_dir.h"
#include "kernel/testing_language.h"

namespace kestrov_ide::workspace::composer {
namespace {

TEST(WorktreePreviewTest, TheBranchIsNamedAfterTheFirstLineThatSaysSomething) {
  kestrov_kernel::ScopedUiLanguage english(true);
  struct Case {
    std::string text;
    std::string branch;
  } cases[] = {
      {"Fix the login form\nand its tests", "kestrov/fix-the-login-form"},
      {"\n   \n  Sửa lỗi đăng nhập!  ", "kestrov/sua-loi-dang-nhap"},
      {"plan", "named after the first message"},
      {"", "named after the first message"},
      {"  ?? !! ", "named after the first message"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(worktree_branch_preview(c.text), c.branch);
  }
  kestrov_kernel::ScopedUiLanguage vietnamese(false);
  EXPECT_EQ(worktree_branch_preview(""), "đặt theo câu hỏi đầu");
}

TEST(WorktreePreviewTest, TheBaseIsThePickedBranchThenTheCurrentOneThenHead) {
  EXPECT_EQ(worktree_base_preview("release", "main"), "release");
  EXPECT_EQ(worktree_base_preview(std::nullopt, "main"), "main");
  EXPECT_EQ(worktree_base_preview(std::nullopt, std::nullopt), "HEAD");
}

TEST(WorktreePreviewTest, TheSetupPreviewReadsTheIncludeListAndTheScript) {
  kestrov_kernel::TempDir root;
  EXPECT_EQ(worktree_setup_preview(root.path()), (WorktreeSetupPreview{.root = root.path()}))
      << "neither file: nothing to copy or run";

  std::ofstream(root.path() / ".worktreeinclude") << ".env\r\n\nnode_modules\n";
  std::filesystem::create_directories(root.path() / ".kestrov" / "worktree-setup.sh");
  WorktreeSetupPreview preview = worktree_setup_preview(root.path());
  EXPECT_EQ(preview.include_entries, (std::vector<std::string>{".env", "node_modules"}));
  EXPECT_FALSE(preview.has_setup_script) << "a folder by the script's name is no script";

  std::filesystem::remove(root.path() / ".kestrov" / "worktree-setup.sh");
  std::ofstream(root.path() / ".kestrov" / "worktree-setup.sh") << "#!/bin/sh\n";
  EXPECT_TRUE(worktree_setup_preview(root.path()).has_setup_script);

  kestrov_kernel::ScopedUiLanguage english(true);
  EXPECT_EQ(copied_entries_text(1), "copies 1 item(s) from");
}

}  // namespace
}  // namespace kestrov_ide::workspace::composer
