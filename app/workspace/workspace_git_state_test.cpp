#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/workspace/git/git_error.h"
#include "app/workspace/git/testing_repo.h"
#include "app/workspace/git_jobs/file_diff_view.h"
#include "app/workspace/testing_workspace.h"
#include "kernel/testing_dir.h"
#include "kernel/testing_env.h"
#include "toolkit/window/window.h"
#include "widgets/diff/diff_state.h"
#include "widgets/diff/patch.h"

namespace kestrov_ide::workspace::testing {
namespace {

namespace fs = std::filesystem;
using git::GitError;
using git::GitStatusEntry;
using git::TestRepo;
using git_jobs::FileDiffSubject;
using git_jobs::GitState;

// A window on a real repository, or on the plain folder "project", whose git reads are
// awaited as they run.
class GitStateWorkspaceTest : public ProjectWorkspaceTest {
 protected:
  // Runs the app until `done(ws)` holds; false after ten seconds.
  template <class F>
  bool run_until(F done) {
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < deadline) {
      app_.run_until_parked();
      if (with([&](Workspace& w, Workspace::Cx&) { return done(w); })) return true;
      std::this_thread::sleep_for(5ms);
    }
    return false;
  }

  // Runs the app until every git read started so far has landed.
  bool run_reads_out() {
    return run_until([](Workspace& w) {
      for (const auto& read : w.git_reads_)
        if (!read.is_finished()) return false;
      return true;
    });
  }

  TestRepo repo_;
};

TEST_F(GitStateWorkspaceTest, OpeningASubfolderReadsTheWholeRepositoryAndARefreshReplacesIt) {
  repo_.write("src/main.rs", "fn main() {}\n");
  repo_.commit_all("first");
  repo_.write("src/main.rs", "fn main() { run(); }\n");
  repo_.write("notes.txt", "new\n");
  repo_.git({"worktree", "add", "-q", (repo_.scratch() / "side").string(), "-b", "side"});

  open_window(start_in(repo_.root() / "src"));
  ASSERT_TRUE(run_until([](Workspace& w) { return w.git_root_.has_value(); }));
  with([&](Workspace& w, Workspace::Cx&) {
    EXPECT_EQ(fs::canonical(*w.git_root_), fs::canonical(repo_.root()));
    ASSERT_TRUE(w.repo_status_);
    EXPECT_EQ(w.repo_status_->branch, "main");
    EXPECT_EQ(w.repo_status_->entries.size(), 2u);
    ASSERT_EQ(w.worktrees_.size(), 2u);
    EXPECT_EQ(w.worktrees_.back().branch, "side");
  });

  repo_.commit_all("second");
  repo_.git({"worktree", "remove", (repo_.scratch() / "side").string()});
  with([](Workspace& w, Workspace::Cx& cx) { w.refresh_git_state(cx); });
  ASSERT_TRUE(run_until([](Workspace& w) { return w.worktrees_.size() == 1; }));
  with([](Workspace& w, Workspace::Cx&) {
    ASSERT_TRUE(w.repo_status_);
    EXPECT_TRUE(w.repo_status_->entries.empty());
  });
}

TEST_F(GitStateWorkspaceTest, NoRepositoryOrNoGitEmptiesThePictureAndLeavesTheGitTab) {
  repo_.write("a.txt", "a\n");
  repo_.commit_all("first");
  kestrov_kernel::TempDir empty_bin;
  struct Case {
    const char* name;
    bool outside_repository;
    bool without_git;
  };
  for (const Case& c : {Case{"a folder outside any repository", true, false},
                        Case{"git missing from PATH", false, true}}) {
    SCOPED_TRACE(c.name);
    open_window(start_in(repo_.root()));
    ASSERT_TRUE(run_until([](Workspace& w) { return w.git_root_.has_value(); }));
    with([&](Workspace& w, Workspace::Cx&) {
      w.current_workbench_tab_ = frame::WorkbenchTab::Git;
      w.ui_state_.workbench_tab = "git";
      if (c.outside_repository) w.current_folder_ = project();
    });
    {
      std::optional<kestrov_kernel::ScopedEnv> no_git;
      const std::initializer_list<std::pair<const char*, const char*>> empty_path = {
          {"PATH", empty_bin.path().c_str()}};
      if (c.without_git) no_git.emplace(empty_path);
      with([](Workspace& w, Workspace::Cx& cx) { w.refresh_git_state(cx); });
      ASSERT_TRUE(run_reads_out());
    }
    with([](Workspace& w, Workspace::Cx&) {
      EXPECT_FALSE(w.git_root_);
      EXPECT_FALSE(w.repo_status_);
      EXPECT_TRUE(w.worktrees_.empty());
      EXPECT_EQ(w.current_workbench_tab_, frame::WorkbenchTab::Files);
      EXPECT_EQ(w.ui_state_.workbench_tab, "git") << "the remembered tab stays";
    });
    close_windows();
    handle_.reset();
  }
}

TEST_F(GitStateWorkspaceTest, OnlyTheCurrentFolderTakesAnAnswer) {
  repo_.write("a.txt", "a\n");
  repo_.commit_all("first");
  open_window(start_in(project()));
  ASSERT_TRUE(run_reads_out());

  // A refresh of the repository lands after the user went back to the plain folder.
  with([&](Workspace& w, Workspace::Cx& cx) {
    w.current_folder_ = repo_.root();
    w.refresh_git_state(cx);
    w.current_folder_ = project();
  });
  ASSERT_TRUE(run_reads_out());
  with([](Workspace& w, Workspace::Cx&) {
    EXPECT_FALSE(w.git_root_) << "the late answer of another folder changes nothing";
  });

  const GitState state{repo_.root(), {.branch = "main"}, {{repo_.root().string(), "main"}}};
  struct Case {
    const char* name;
    fs::path current;
    fs::path answered;
    bool applied;
  };
  const fs::path root = repo_.root();
  for (const Case& c : {Case{"the same folder", root, root, true},
                        Case{"a trailing separator", root, root / "", true},
                        Case{"another folder", root, project(), false},
                        Case{"a folder inside it", root, root / "src", false}}) {
    SCOPED_TRACE(c.name);
    with([&](Workspace& w, Workspace::Cx& cx) {
      w.git_root_.reset();
      w.worktrees_.clear();
      w.current_folder_ = c.current;
      w.on_git_state_loaded(c.answered, state, cx);
      EXPECT_EQ(w.git_root_.has_value(), c.applied);
      EXPECT_EQ(w.worktrees_.size(), c.applied ? 1u : 0u);
    });
  }
  with([&](Workspace& w, Workspace::Cx& cx) {
    w.current_folder_.reset();
    w.on_git_state_loaded(root, state, cx);
    EXPECT_FALSE(w.git_root_) << "no project folder takes no answer";
  });
}

TEST_F(GitStateWorkspaceTest, AFileDiffShowsOnTheDiffPage) {
  repo_.write("lib.rs", "one\n");
  repo_.commit_all("first");
  repo_.write("lib.rs", "two\n");
  repo_.git({"add", "lib.rs"});
  repo_.write("lib.rs", "three\n");
  repo_.write("tool.py", "print(1)\n");
  open_window(start_in(repo_.root()));
  ASSERT_TRUE(run_until([](Workspace& w) { return w.git_root_.has_value(); }));

  struct Case {
    const char* name;
    FileDiffSubject subject;
    std::string added_line;
    std::string language;
  };
  const GitStatusEntry changed{"lib.rs", std::nullopt, 'M', 'M', false, false};
  const GitStatusEntry untracked{"tool.py", std::nullopt, std::nullopt, std::nullopt, true, false};
  for (const Case& c : {Case{"the staged side", {changed, true}, "two", "rust"},
                        Case{"the working tree", {changed, false}, "three", "rust"},
                        Case{"an untracked file", {untracked, false}, "print(1)", "python"}}) {
    SCOPED_TRACE(c.name);
    with([&](Workspace& w, Workspace::Cx& cx) {
      w.centre_file_ = 0;
      w.desk_page_ = 0;
      w.show_file_diff(c.subject.entry, c.subject.staged, cx);
    });
    ASSERT_TRUE(run_until([&](Workspace& w) { return w.diff_subject_ == c.subject; }));
    with([&](Workspace& w, Workspace::Cx& cx) {
      EXPECT_EQ(w.desk_page_, git_jobs::FILE_DIFF_PAGE);
      EXPECT_FALSE(w.centre_file_);
      EXPECT_FALSE(w.notice_);
      ASSERT_TRUE(w.diff_view_);
      const auto& files = w.diff_view_->read(cx).files();
      ASSERT_EQ(files.size(), 1u);
      EXPECT_EQ(files[0].name, c.subject.entry.path);
      EXPECT_EQ(files[0].language, c.language);
      ASSERT_EQ(files[0].patch.hunks.size(), 1u);
      bool added = false;
      for (const auto& line : files[0].patch.hunks[0].lines)
        added |= line.kind == widgets::LineKind::Added && line.text == c.added_line;
      EXPECT_TRUE(added);
    });
  }
  app_.run_until_parked();
  app_.draw_windows();
  app_.draw_windows();
  with([](Workspace&, toolkit::Window& window, Workspace::Cx&) {
    EXPECT_TRUE(window.find_element(toolkit::ElementId("file-diff"))) << "the desk shows the diff";
    EXPECT_TRUE(window.find_element(widgets::DiffState::row_id(0)));
  });
}

TEST_F(GitStateWorkspaceTest, AFileDiffThatFailsOrIsEmptyLeavesTheDeskAlone) {
  repo_.write("a.txt", "one\n");
  repo_.commit_all("first");
  repo_.write("a.txt", "two\n");
  const GitStatusEntry changed{"a.txt", std::nullopt, std::nullopt, 'M', false, false};
  open_window(start_in(repo_.root()));
  ASSERT_TRUE(run_until([](Workspace& w) { return w.git_root_.has_value(); }));

  // Git gone after the repository was read.
  {
    kestrov_kernel::TempDir empty_bin;
    kestrov_kernel::ScopedEnv no_git({{"PATH", empty_bin.path().c_str()}});
    with([&](Workspace& w, Workspace::Cx& cx) { w.show_file_diff(changed, false, cx); });
    ASSERT_TRUE(run_until([](Workspace& w) { return w.notice_.has_value(); }));
  }
  with([](Workspace& w, Workspace::Cx&) {
    EXPECT_EQ(w.notice_, (Notice{2, git::git_failure_notice(GitError::not_installed())}));
    EXPECT_EQ(w.desk_page_, 0);
    EXPECT_FALSE(w.diff_subject_);
  });

  // Nothing is staged: git's diff is empty and the page does not change.
  with([&](Workspace& w, Workspace::Cx& cx) {
    w.notice_.reset();
    w.show_file_diff(changed, true, cx);
  });
  ASSERT_TRUE(run_reads_out());
  with([](Workspace& w, Workspace::Cx&) {
    EXPECT_FALSE(w.notice_);
    EXPECT_EQ(w.desk_page_, 0);
    EXPECT_FALSE(w.diff_subject_);
  });

  using DiffResult = kestrov_kernel::Result<std::string, GitError>;
  const std::string odd_text = "warning: something odd\n";
  struct Case {
    const char* name;
    DiffResult diff;
    std::optional<std::string> notice;
  };
  const std::vector<Case> cases = {
      {"git's own words", std::unexpected(GitError::failed("fatal: bad revision")),
       git::git_failure_notice(GitError::failed("fatal: bad revision"))},
      {"a failure without words", std::unexpected(GitError::failed("")),
       git::git_failure_notice(GitError::not_installed())},
      {"text that is no diff", DiffResult(odd_text),
       git::git_failure_notice(GitError::failed(widgets::parse_patch(odd_text).error().text))},
      {"an empty diff", DiffResult(""), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    with([&](Workspace& w, Workspace::Cx& cx) {
      w.notice_.reset();
      w.on_file_diff_loaded(c.diff, {changed, false}, cx);
      if (c.notice) {
        EXPECT_EQ(w.notice_, (Notice{2, *c.notice}));
      } else {
        EXPECT_FALSE(w.notice_);
      }
      EXPECT_EQ(w.desk_page_, 0);
      EXPECT_FALSE(w.diff_subject_);
      EXPECT_FALSE(w.diff_view_);
    });
  }
}

TEST_F(GitStateWorkspaceTest, NoFileDiffOutsideARepository) {
  open_window(start_in(project()));
  ASSERT_TRUE(run_reads_out());
  with([](Workspace& w, Workspace::Cx& cx) {
    const std::size_t reads = w.git_reads_.size();
    w.show_file_diff({"a.txt", std::nullopt, std::nullopt, 'M', false, false}, false, cx);
    EXPECT_EQ(w.git_reads_.size(), reads) << "no git runs";
    EXPECT_FALSE(w.notice_);
  });
}

}  // namespace
}  // namespace kestrov_ide::workspace::testing
