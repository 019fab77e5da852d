// A key press in a window whose focused element sits 20 levels deep, each level with its
// own key context, against a keymap of 200 bindings: the keymap lookup, the precedence
// sort and the action's way down and up the focus path.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "toolkit/app/test_app.h"

namespace {

using namespace toolkit;

constexpr int DEPTH = 20;
constexpr int BINDINGS = 200;
const FocusHandle DEEPEST = Window::focus_handle();

struct TogglePalette {
  static constexpr std::string_view action_name = "bench::TogglePalette";
};
struct Other {
  static constexpr std::string_view action_name = "bench::Other";
};

std::string level_context(int level) {
  return "Level" + std::to_string(level);
}

// Nested elements, one per level; the root handles the palette action.
struct DeepView {
  long* handled;
  void render(Window& window, Context<DeepView>&) {
    auto& tree = window.dispatch_tree();
    for (int level = 0; level < DEPTH; ++level) {
      tree.push_node();
      tree.set_key_context(KeyContext(level_context(level)));
      if (level == 0) {
        tree.on_action<TogglePalette>(
            [handled = handled](const TogglePalette&, Window&, App&) { ++*handled; });
      }
      if (level % 4 == 0) {
        tree.on_action<Other>([](const Other&, Window& w, App&) { w.propagate(); });
      }
    }
    tree.set_focus_id(DEEPEST.id());
    for (int level = 0; level < DEPTH; ++level) tree.pop_node();
  }
};

// 200 bindings: letters and digits with assorted modifiers, spread over the levels'
// contexts and no context; the pressed keys are bound at several depths.
std::vector<KeyBinding> bindings() {
  std::vector<KeyBinding> all;
  const std::vector<std::string> modifiers = {"ctrl-", "ctrl-shift-", "alt-", "ctrl-alt-"};
  const std::string keys = "abcdefghijklmnopqrstuvwxyz0123456789";
  for (int i = 0; all.size() + 4 < BINDINGS; ++i) {
    std::string text = modifiers[i % modifiers.size()] + keys[i % keys.size()];
    if (i % 3 == 0) {
      all.push_back(KeyBinding::of(text, Other{}));
    } else {
      all.push_back(KeyBinding::of(text, Other{}, level_context(i % DEPTH)));
    }
  }
  all.push_back(KeyBinding::of("ctrl-shift-p", TogglePalette{}));
  all.push_back(KeyBinding::of("ctrl-shift-p", TogglePalette{}, level_context(3)));
  all.push_back(KeyBinding::of("ctrl-shift-p", TogglePalette{}, level_context(DEPTH - 2)));
  all.push_back(KeyBinding::of("ctrl-shift-p", NoAction{}, level_context(1)));
  return all;
}

void run(benchmark::State& state, std::string_view keys, bool expect_handled) {
  TestApp app;
  long handled = 0;
  app->bind_keys(bindings());
  auto window = app.open_window<DeepView>(
      [&](Window&, App& cx) { return cx.new_entity(DeepView{&handled}); });
  (void)window.update(app, [](DeepView&, Window& w, Context<DeepView>&) { w.focus(DEEPEST); });
  auto keystroke = *Keystroke::parse(keys);
  auto& platform_window = app.window(window);
  for (auto _ : state) {
    bool result = platform_window.simulate_keystroke(keystroke);
    if (result != expect_handled) state.SkipWithError("the key press went the wrong way");
  }
  benchmark::DoNotOptimize(handled);
  state.SetItemsProcessed(state.iterations());
}

void BM_KeyPressDeepFocusBound(benchmark::State& state) {
  run(state, "ctrl-shift-p", true);
}
BENCHMARK(BM_KeyPressDeepFocusBound);

// Bound nowhere: the whole keymap is searched and the key goes on as text input.
void BM_KeyPressDeepFocusUnbound(benchmark::State& state) {
  run(state, "alt-shift-x", false);
}
BENCHMARK(BM_KeyPressDeepFocusUnbound);

}  // namespace
