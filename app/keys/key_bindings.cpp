#include "app/keys/key_bindings.h"

#include <string_view>
#include <utility>

#include "app/actions/action_table.h"
#include "app/keys/shortcuts.h"
#include "app/settings/shortcut_keys.h"
#include "kernel/log.h"
#include "toolkit/app/app.h"

namespace kestrov_ide {

namespace {

constexpr std::string_view TARGET = "kestrov_ide::keys";

using toolkit::KeyBinding;

KeyBinding bind(std::string_view keys, toolkit::BoxedAction action) {
  return KeyBinding::of(keys, std::move(action));
}

KeyBinding bind_in(std::string_view context, std::string_view keys, toolkit::BoxedAction action) {
  return KeyBinding::of(keys, std::move(action), context);
}

}  // namespace

std::vector<KeyBinding> default_key_table() {
  return {
      bind("ctrl-o", OpenFolder{}),
      bind("ctrl-n", NewSession{}),
      bind("ctrl-l", FocusComposer{}),
      bind("ctrl-shift-p", TogglePalette{}),
      bind("ctrl-k", TogglePalette{}),
      bind("ctrl-f", FindInSession{}),
      bind("ctrl-shift-j", JumpToMessage{}),
      bind("ctrl-shift-u", OpenPluginUsage{}),
      bind("ctrl-/", ShowShortcuts{}),
      bind_in("Workspace", "escape", DismissOverlay{}),
      bind("ctrl-,", ShowSettings{}),
      bind("ctrl-b", ToggleRight{}),
      bind("ctrl-shift-b", ToggleSide{}),
      bind("ctrl-shift-d", ShowBoard{}),
      bind("ctrl-\\", ToggleSplit{}),
      bind("ctrl-1", UseLeftHalf{}),
      bind("ctrl-2", UseRightHalf{}),
      bind("ctrl-.", StopTurn{}),
      bind("ctrl-enter", Send{}),
      bind("ctrl-s", SaveFile{}),
      bind("ctrl-t", NewTab{}),
      bind("ctrl-shift-t", ReopenTab{}),
      bind("ctrl-shift-]", NextTab{}),
      bind("ctrl-tab", NextTab{}),
      bind("ctrl-shift-[", PrevTab{}),
      bind("ctrl-shift-tab", PrevTab{}),
      bind("ctrl-3", SelectTab3{}),
      bind("ctrl-4", SelectTab4{}),
      bind("ctrl-5", SelectTab5{}),
      bind("ctrl-6", SelectTab6{}),
      bind("ctrl-7", SelectTab7{}),
      bind("ctrl-8", SelectTab8{}),
      bind("ctrl-9", SelectTab9{}),
      bind("ctrl-w", CloseTab{}),
      bind("ctrl-p", QuickOpen{}),
      bind("ctrl-`", ToggleTerminal{}),
      bind("ctrl-j", ToggleTerminal{}),
      bind("ctrl-shift-`", NewTerminal{}),
      bind("ctrl-shift-f", SearchProject{}),
      bind("f2", RenameSymbol{}),
      bind("ctrl-i", ShowInbox{}),
      bind("ctrl-shift-k", SearchSessions{}),
  };
}

std::vector<KeyBinding> reading_key_table() {
  using namespace kestrov_reading;
  return {
      bind("ctrl-=", ReadingBigger{}),
      bind("ctrl-+", ReadingBigger{}),
      bind("ctrl--", ReadingSmaller{}),
      bind("ctrl-0", ReadingReset{}),
  };
}

std::vector<KeyBinding> bench_key_table() {
  using namespace workbench_files;
  return {
      bind("ctrl-shift-m", BenchWide{}),
      bind("ctrl-alt-\\", BenchSplit{}),
  };
}

std::vector<KeyBinding> terminal_key_table() {
  std::vector<KeyBinding> table = {
      bind_in("Terminal", "ctrl-shift-c", terminal::CopySelection{}),
      bind_in("Terminal", "ctrl-shift-v", terminal::PasteText{}),
  };
  for (std::string_view keys : {"ctrl-o", "ctrl-n", "ctrl-l", "ctrl-k", "ctrl-b", "ctrl-.",
                                "ctrl-enter", "ctrl-s", "ctrl-w", "ctrl-p", "ctrl-q"}) {
    table.push_back(bind_in("Terminal", keys, toolkit::NoAction{}));
  }
  return table;
}

std::vector<KeyBinding> window_key_table() {
  return {
      bind("ctrl-shift-n", kestrov_menu::NewWindow{}),
      bind("ctrl-shift-w", kestrov_menu::CloseWindow{}),
      bind("ctrl-q", Quit{}),
  };
}

void bind_reading_keys(toolkit::App& app) {
  app.bind_keys(reading_key_table());
}

void bind_bench_keys(toolkit::App& app) {
  app.bind_keys(bench_key_table());
}

std::vector<KeyBinding> custom_key_bindings(const settings::StringMap& keys) {
  std::vector<KeyBinding> batch;
  for (const auto& row : default_shortcuts()) {
    if (!row.action) continue;
    auto stored = keys.find(std::string(row.id));
    if (stored == keys.end() || stored->second == row.default_keys) continue;
    // Both halves are added independently: a broken stored text still frees the
    // default keys, as the user asked for them to go.
    if (auto freed = settings::bind_custom_shortcut(row.default_keys, toolkit::NoAction{})) {
      batch.push_back(std::move(*freed));
    }
    if (auto own = settings::bind_custom_shortcut(stored->second, row.action())) {
      batch.push_back(std::move(*own));
    } else {
      kestrov_kernel::log::warn(TARGET, "shortcut \"{}\": keys \"{}\" not bound: {}", row.id,
                                stored->second, own.error().text);
    }
  }
  return batch;
}

void apply_custom_key_bindings(toolkit::App& app, const settings::StringMap& keys) {
  app.bind_keys(custom_key_bindings(keys));
}

void default_key_bindings(toolkit::App& app, const settings::PersistedUiState& state) {
  app.bind_keys(default_key_table());
  bind_reading_keys(app);
  bind_bench_keys(app);
  apply_custom_key_bindings(app, state.keys);
}

void install_key_bindings(toolkit::App& app, const settings::PersistedUiState& state) {
  // Menus and the palette find a bound action by name through the registry, which the
  // App filled from the registrations that linking the action table brings in.
  for (const auto& entry : action_table()) {
    if (app.actions().find(entry.type) == nullptr) {
      kestrov_kernel::log::error(TARGET, "action {} is not registered", entry.name);
    }
  }
  default_key_bindings(app, state);
  app.bind_keys(terminal_key_table());
  app.bind_keys(window_key_table());
}

}  // namespace kestrov_ide
