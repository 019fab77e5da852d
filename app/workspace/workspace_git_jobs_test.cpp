#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/workspace/git/testing_repo.h"
#include "app/workspace/testing_ready_workspace.h"
#include "kernel/bilingual.h"
#include "kernel/fs.h"
#include "kernel/testing_dir.h"
#include "kernel/testing_env.h"
#include "widgets/prompt/prompt.h"

namespace kestrov_ide::workspace {
namespace {

namespace fs = std::filesystem;
using git::TestRepo;

// The main window on a real repository (one commit on "main"), its git picture filled as the
// git state refresh would fill it.
class WorkspaceGitJobsTest : public testing::ReadyWorkspaceTest {
 protected:
  void SetUp() override {
    repo_.write("a.txt", "a\n");
    repo_.commit_all("first");
    open_window(start_in(repo_.root()));
    read_git_state();
  }

  void read_git_state() {
    auto status = git::git_status(repo_.root());
    ASSERT_TRUE(status) << status.error().message;
    set_git_state(*status);
  }
  void set_git_state(const git::GitStatus& status) {
    get([&](Workspace& ws, Workspace::Cx&) {
      ws.git_root_ = repo_.root();
      ws.repo_status_ = status;
      return 0;
    });
  }

  // Runs `action` on the Workspace and lets its git job end.
  void act(const std::function<void(Workspace&, toolkit::Window&, Workspace::Cx&)>& action) {
    (void)with([&](Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
      action(ws, window, cx);
      return 0;
    });
    app_.run_until_parked();
  }

  void type_commit_message(std::string_view text) {
    get([&](Workspace& ws, Workspace::Cx& cx) {
      ws.commit_message_input_.update(
          cx, [&](widgets::InputState& input, toolkit::Context<widgets::InputState>& icx) {
            input.set_text(text, icx);
          });
      return 0;
    });
  }
  std::string commit_message() {
    return get(
        [](Workspace& ws, Workspace::Cx& cx) { return ws.commit_message_input_.read(cx).text(); });
  }
  std::optional<Notice> notice() {
    return get([](Workspace& ws, Workspace::Cx&) { return ws.notice_; });
  }
  bool busy() {
    return get([](Workspace& ws, Workspace::Cx&) { return ws.git_busy_; });
  }
  std::string commits() { return repo_.git({"rev-list", "--count", "HEAD"}); }

  TestRepo repo_;
};

TEST_F(WorkspaceGitJobsTest, ACommitStagesEverythingOnlyWhenNothingIsStaged) {
  repo_.write("a.txt", "a 2\n");
  repo_.write("new.txt", "new\n");
  read_git_state();
  type_commit_message("  everything  ");
  act([](Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
    ws.submit_commit(window, cx);  // Enter in the commit box
    EXPECT_TRUE(ws.git_busy_);
  });
  EXPECT_EQ(commit_message(), "");
  EXPECT_FALSE(busy());
  EXPECT_EQ(notice(), (Notice{0, "Committed."}));
  EXPECT_EQ(repo_.git({"log", "-1", "--format=%s"}), "everything\n");
  EXPECT_EQ(repo_.git({"status", "--porcelain"}), "");

  repo_.write("a.txt", "a 3\n");
  repo_.write("b.txt", "b\n");
  repo_.git({"add", "b.txt"});
  read_git_state();
  type_commit_message("only b");
  act([](Workspace& ws, toolkit::Window&, Workspace::Cx& cx) { ws.commit_changes(cx); });
  EXPECT_EQ(repo_.git({"show", "--name-only", "--format=", "HEAD"}), "b.txt\n");
  EXPECT_EQ(repo_.git({"status", "--porcelain"}), " M a.txt\n");
}

TEST_F(WorkspaceGitJobsTest, ABlankMessageOrNoChangeCommitsNothing) {
  struct Case {
    const char* message;
    bool changes;
  };
  for (const Case& c : {Case{"", true}, Case{" \t ", true}, Case{"message", false}}) {
    SCOPED_TRACE(c.message);
    if (c.changes)
      repo_.write("a.txt", "changed\n");
    else
      repo_.git({"checkout", "--", "a.txt"});
    read_git_state();
    type_commit_message(c.message);
    act([](Workspace& ws, toolkit::Window&, Workspace::Cx& cx) { ws.commit_changes(cx); });
    EXPECT_EQ(commit_message(), c.message);
    EXPECT_EQ(notice(), std::nullopt);
    EXPECT_EQ(commits(), "1\n");
  }
}

TEST_F(WorkspaceGitJobsTest, AJobAskedForWhileAnotherRunsIsRefusedWithANotice) {
  repo_.write("a.txt", "a 2\n");
  repo_.write("b.txt", "b\n");
  read_git_state();
  type_commit_message("keep me");
  // Two fast clicks on a file row, then a commit: only the first click runs.
  act([](Workspace& ws, toolkit::Window&, Workspace::Cx& cx) {
    ws.toggle_staged("a.txt", true, cx);
    ws.toggle_staged("a.txt", false, cx);
    ws.commit_changes(cx);
  });
  EXPECT_EQ(repo_.git({"status", "--porcelain"}), "M  a.txt\n?? b.txt\n");
  EXPECT_EQ(commit_message(), "keep me");
  EXPECT_EQ(commits(), "1\n");
  EXPECT_EQ(notice(), (Notice{0, "Git is busy with another job; try again once it has ended."}));
  EXPECT_FALSE(busy());

  kestrov_kernel::UI_ENGLISH = false;
  act([](Workspace& ws, toolkit::Window&, Workspace::Cx& cx) {
    ws.git_busy_ = true;
    ws.pull_branch(cx);
  });
  EXPECT_EQ(notice(), (Notice{0, "Git đang bận một việc khác; hãy thử lại khi việc đó xong."}));
}

// Every git action of the window, with what it needs to start.
const std::vector<
    std::pair<const char*, std::function<void(Workspace&, toolkit::Window&, Workspace::Cx&)>>>&
git_actions() {
  using Cx = Workspace::Cx;
  static const std::vector<
      std::pair<const char*, std::function<void(Workspace&, toolkit::Window&, Cx&)>>>
      actions{
          {"commit", [](Workspace& ws, toolkit::Window&, Cx& cx) { ws.commit_changes(cx); }},
          {"switch", [](Workspace& ws, toolkit::Window&, Cx& cx) { ws.switch_branch("main", cx); }},
          {"stage",
           [](Workspace& ws, toolkit::Window&, Cx& cx) { ws.toggle_staged("a.txt", true, cx); }},
          {"worktree",
           [](Workspace& ws, toolkit::Window&, Cx& cx) { ws.create_agent_worktree(cx); }},
          {"push", [](Workspace& ws, toolkit::Window&, Cx& cx) { ws.push_branch(cx); }},
          {"pull", [](Workspace& ws, toolkit::Window&, Cx& cx) { ws.pull_branch(cx); }},
          {"stash", [](Workspace& ws, toolkit::Window&, Cx& cx) { ws.stash_changes(cx); }},
          {"pop", [](Workspace& ws, toolkit::Window&, Cx& cx) { ws.pop_stash(cx); }},
          {"delete", [](Workspace& ws, toolkit::Window&, Cx& cx) { ws.delete_branch("old", cx); }},
      };
  return actions;
}

TEST_F(WorkspaceGitJobsTest, WithoutGitEveryActionSaysSoAndEndsBusy) {
  repo_.write("a.txt", "a 2\n");
  const auto status = git::git_status(repo_.root());
  ASSERT_TRUE(status);
  kestrov_kernel::TempDir empty;
  kestrov_kernel::ScopedEnv no_git({{"PATH", empty.path().c_str()}});
  for (const auto& [name, action] : git_actions()) {
    SCOPED_TRACE(name);
    set_git_state(*status);  // as read while git was there
    type_commit_message("message");
    get([](Workspace& ws, Workspace::Cx&) {
      ws.notice_.reset();
      return 0;
    });
    act(action);
    EXPECT_EQ(notice(), (Notice{2, "Git failed: git is not installed"}));
    EXPECT_FALSE(busy());
  }
}

TEST_F(WorkspaceGitJobsTest, OutsideARepositoryNoActionDoesAnything) {
  repo_.write("a.txt", "a 2\n");
  read_git_state();
  get([](Workspace& ws, Workspace::Cx&) {
    ws.git_root_.reset();
    return 0;
  });
  for (const auto& [name, action] : git_actions()) {
    SCOPED_TRACE(name);
    type_commit_message("message");
    act(action);
    EXPECT_EQ(notice(), std::nullopt);
    EXPECT_FALSE(busy());
    EXPECT_EQ(commit_message(), "message");
  }
  EXPECT_EQ(repo_.git({"status", "--porcelain"}), " M a.txt\n");
}

TEST_F(WorkspaceGitJobsTest, AnAgentWorktreeOpensInANewWindow) {
  kestrov_kernel::TempDir tools;
  const fs::path program = tools.path() / "kestrov";
  const fs::path opened = tools.path() / "opened";
  std::ofstream(program) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << opened.string() << "'\n";
  fs::permissions(program, fs::perms::owner_all);
  get([&](Workspace& ws, Workspace::Cx&) {
    ws.new_window_program_ = program;
    return 0;
  });

  act([](Workspace& ws, toolkit::Window&, Workspace::Cx& cx) { ws.create_agent_worktree(cx); });
  ASSERT_TRUE(notice());
  EXPECT_EQ(notice()->kind, 0);
  EXPECT_TRUE(notice()->text.starts_with("Created worktree " + repo_.root().string() + "-agent-"))
      << notice()->text;

  std::vector<fs::path> siblings;
  for (const auto& entry : fs::directory_iterator(repo_.scratch()))
    if (entry.path().filename().string().starts_with("repo-agent-"))
      siblings.push_back(entry.path());
  ASSERT_EQ(siblings.size(), 1u);
  const std::string stamp =
      siblings[0].filename().string().substr(std::string("repo-agent-").size());
  EXPECT_EQ(TestRepo::git_in(siblings[0], {"branch", "--show-current"}), "agent/" + stamp + "\n");

  for (int i = 0; i < 200 && kestrov_kernel::read_file(opened).value_or("").empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(kestrov_kernel::read_file(opened).value_or(""), siblings[0].string());
}

TEST_F(WorkspaceGitJobsTest, ANewWindowThatCannotStartSaysWhy) {
  get([](Workspace& ws, Workspace::Cx& cx) {
    ws.new_window_program_ = "/nonexistent/kestrov";
    ws.open_new_window("/tmp", cx);
    return 0;
  });
  ASSERT_TRUE(notice());
  EXPECT_EQ(notice()->kind, 2);
  EXPECT_TRUE(notice()->text.starts_with("Could not open a new window: /nonexistent/kestrov"))
      << notice()->text;
}

TEST_F(WorkspaceGitJobsTest, ABranchIsDeletedOnlyAfterTheUserConfirms) {
  repo_.git({"branch", "merged"});
  repo_.git({"switch", "-q", "-c", "unmerged"});
  repo_.write("a.txt", "a 2\n");
  repo_.commit_all("unmerged work");
  repo_.git({"switch", "-q", "main"});
  const auto branches = [&] {
    return repo_.git({"branch", "--list", "--format=%(refname:short)"});
  };
  const auto ask = [&](const char* branch, std::vector<std::string_view> keys) {
    act([&](Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
      ws.confirm_delete_branch(branch, window, cx);
    });
    ASSERT_TRUE(get([](Workspace&, toolkit::Window& window, Workspace::Cx&) {
      return widgets::has_prompt(window);
    }));
    for (auto key : keys) {
      ASSERT_TRUE(app_.simulate_keystroke(*handle_, key));
      app_.run_until_parked();
    }
  };

  ask("merged", {"escape"});
  ask("merged", {"right", "enter"});  // "Cancel"
  EXPECT_EQ(branches(), "main\nmerged\nunmerged\n");
  EXPECT_EQ(notice(), std::nullopt);

  ask("merged", {"enter"});  // "Delete branch"
  EXPECT_EQ(branches(), "main\nunmerged\n");
  EXPECT_EQ(notice(), std::nullopt);

  ask("unmerged", {"enter"});
  EXPECT_EQ(branches(), "main\nunmerged\n");
  ASSERT_TRUE(notice());
  EXPECT_EQ(notice()->kind, 2);
  EXPECT_TRUE(notice()->text.starts_with("Git failed: "));
  EXPECT_NE(notice()->text.find("'unmerged' is not fully merged"), std::string::npos)
      << notice()->text;
}

TEST_F(WorkspaceGitJobsTest, PushPullAndStashRunAgainstOrigin) {
  const fs::path origin = repo_.add_bare_origin();
  repo_.git({"switch", "-q", "-c", "topic"});
  repo_.write("a.txt", "topic\n");
  repo_.commit_all("topic work");
  read_git_state();
  act([](Workspace& ws, toolkit::Window&, Workspace::Cx& cx) { ws.push_branch(cx); });
  EXPECT_EQ(notice(), std::nullopt);
  EXPECT_EQ(TestRepo::git_in(origin, {"log", "-1", "--format=%s", "topic"}), "topic work\n");

  const fs::path other = repo_.clone(origin, "other");
  TestRepo::git_in(other, {"switch", "-q", "topic"});
  std::ofstream(other / "b.txt") << "b\n";
  TestRepo::git_in(other, {"add", "b.txt"});
  TestRepo::git_in(other, {"commit", "-q", "-m", "from the other clone"});
  TestRepo::git_in(other, {"push", "-q"});
  read_git_state();
  act([](Workspace& ws, toolkit::Window&, Workspace::Cx& cx) { ws.pull_branch(cx); });
  EXPECT_EQ(repo_.git({"log", "-1", "--format=%s"}), "from the other clone\n");

  repo_.write("scratch.txt", "wip\n");
  act([](Workspace& ws, toolkit::Window&, Workspace::Cx& cx) { ws.stash_changes(cx); });
  EXPECT_EQ(repo_.git({"status", "--porcelain"}), "");
  act([](Workspace& ws, toolkit::Window&, Workspace::Cx& cx) { ws.pop_stash(cx); });
  EXPECT_EQ(repo_.git({"status", "--porcelain"}), "?? scratch.txt\n");
  EXPECT_FALSE(busy());
}

TEST_F(WorkspaceGitJobsTest, AJobOutlivesItsWindowAndItsResultIsDropped) {
  repo_.write("a.txt", "a 2\n");
  read_git_state();
  (void)with([](Workspace& ws, Workspace::Cx& cx) {
    ws.toggle_staged("a.txt", true, cx);
    return 0;
  });
  close_windows();
  EXPECT_FALSE(with([](Workspace&, Workspace::Cx&) { return 0; }).has_value());
  EXPECT_EQ(repo_.git({"status", "--porcelain"}), "M  a.txt\n");
}

}  // namespace
}  // namespace kestrov_ide::workspace
