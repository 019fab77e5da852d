// The UI thread's part of a git state refresh: the read of a repository with 5,000 changed
// files replaces the window's picture of it (status, root and worktrees) in one step.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "app/workspace/git_jobs/git_jobs.h"
#include "bench/workspace_page.h"

namespace {

using kestrov_ide::workspace::Workspace;
using kestrov_ide::workspace::git::GitStatusEntry;
using kestrov_ide::workspace::git_jobs::GitState;

// A repository read with `count` changed files: modified, staged, renamed and untracked.
GitState git_state_with(std::size_t count, const std::filesystem::path& root) {
  GitState state{root, {.branch = "main", .upstream = "origin/main", .ahead = 2}, {}};
  state.worktrees.push_back({root.string(), "main"});
  state.status.entries.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    std::string path =
        "src/module_" + std::to_string(i / 50) + "/file_" + std::to_string(i) + ".rs";
    GitStatusEntry entry{std::move(path), std::nullopt, std::nullopt, 'M', false, false};
    switch (i % 4) {
      case 1:
        entry.index_status = 'M';
        entry.worktree_status.reset();
        break;
      case 2:
        entry.index_status = 'R';
        entry.orig_path = "old/file_" + std::to_string(i) + ".rs";
        break;
      case 3:
        entry.worktree_status.reset();
        entry.untracked = true;
        break;
      default:
        break;
    }
    state.status.entries.push_back(std::move(entry));
  }
  return state;
}

void BM_ApplyGitStatusOf5000Entries(benchmark::State& state) {
  bench_pages::WorkspacePage page;
  if (!page.opened()) {
    state.SkipWithError("the window did not open");
    return;
  }
  const std::filesystem::path folder = page.home().path() / "project";
  const GitState read = git_state_with(5000, folder);
  page.update([&](Workspace& ws, toolkit::Window&, Workspace::Cx& cx) {
    ws.current_folder_ = folder;
    for (auto _ : state) {
      state.PauseTiming();
      std::optional<GitState> answer = read;
      state.ResumeTiming();
      ws.on_git_state_loaded(folder, std::move(answer), cx);
    }
  });
}
BENCHMARK(BM_ApplyGitStatusOf5000Entries)->Unit(benchmark::kMicrosecond);

}  // namespace
