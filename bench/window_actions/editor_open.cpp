// Opening a 2 MiB file in the editor: the UI thread reads it, checks it is text and builds
// its editor before the next frame. Argument "code" 0 opens it as plain text (big.txt), 1 as
// Rust source (big.rs), whose editor colours it by its grammar.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/workspace/workspace.h"
#include "app/workspace/workspace_window.h"
#include "kernel/testing_dir.h"
#include "kernel/testing_env.h"
#include "toolkit/app/test_app.h"

namespace {

using kestrov_ide::workspace::Workspace;

// Lines of code up to exactly 2 MiB: the largest file the editor still edits.
std::string two_mebibytes_of_code() {
  constexpr std::size_t SIZE = 2 * 1024 * 1024;
  const std::string line = "    let value = compute(index, \"text\") + 42; // a comment\n";
  std::string text;
  text.reserve(SIZE);
  while (text.size() + line.size() <= SIZE) text += line;
  text.append(SIZE - text.size(), '\n');
  return text;
}

void BM_OpenTwoMebibyteFile(benchmark::State& state) {
  kestrov_kernel::TempDir home;
  kestrov_kernel::ScopedEnv env({{"KESTROV_HOME", home.path().c_str()}});
  const std::filesystem::path folder = home.path() / "project";
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / (state.range(0) ? "big.rs" : "big.txt");
  std::ofstream(file, std::ios::binary) << two_mebibytes_of_code();

  toolkit::TestApp app;
  kestrov_ide::workspace::StartRequest start;
  start.folder = folder;
  start.stores_folder = home.path() / "ide";
  auto opened = kestrov_ide::workspace::open_workspace_window_build(
      toolkit::WindowOptions().bounds({{0, 0}, {1200, 800}}), app,
      kestrov_ide::workspace::WorkspaceStartData{.start = std::move(start)});
  if (!opened) {
    state.SkipWithError("no window");
    return;
  }
  app.run_until_parked();
  for (auto _ : state) {
    (void)opened->update(app, [&](Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
      ws.open_file(file, window, cx);
      return 0;
    });
    state.PauseTiming();
    (void)opened->update(app, [&](Workspace& ws, toolkit::Window&, Workspace::Cx& cx) {
      ws.remove_open_file(0, cx);
      return 0;
    });
    app.run_until_parked();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenTwoMebibyteFile)->ArgName("code")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
