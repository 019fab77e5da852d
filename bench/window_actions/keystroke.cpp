// A keystroke of the main window on its way through the keymap and the key contexts to a
// root action's handler and the Workspace update it makes (the inbox sheet flips, and the
// window is asked to redraw). The frame that follows is drawn outside the timing. Target:
// under 20 µs in a Release build.
#include <benchmark/benchmark.h>

#include "app/keys/key_bindings.h"
#include "bench/workspace_page.h"

namespace {

using bench_pages::WorkspacePage;

void BM_KeystrokeToRootHandler(benchmark::State& state) {
  WorkspacePage page;
  if (!page.opened()) {
    state.SkipWithError("the window did not open");
    return;
  }
  kestrov_ide::install_key_bindings(page.app(), {});
  page.update([](WorkspacePage::Workspace& ws, toolkit::Window& window,
                 WorkspacePage::Workspace::Cx&) { window.focus(ws.focus_handle_); });
  page.draw();
  for (auto _ : state) {
    if (!page.app().simulate_keystroke(page.handle(), "ctrl-i")) {
      state.SkipWithError("the key reached no handler");
      break;
    }
    state.PauseTiming();
    page.draw();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_KeystrokeToRootHandler);

}  // namespace
