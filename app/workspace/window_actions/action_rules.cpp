#include "app/workspace/window_actions/action_rules.h"

#include <array>
#include <filesystem>

#include "kernel/text.h"

namespace kestrov_ide::workspace::window_actions {

using kestrov_ide_engine::api::EngineKind;

EngineKind next_engine_kind(EngineKind active, bool harness_runs, bool remote_link) {
  if (active == EngineKind::Chat) return EngineKind::Core;
  if (active == EngineKind::Core && harness_runs && !remote_link) return EngineKind::Harness;
  return EngineKind::Chat;
}

std::optional<std::size_t> stepped_tab(std::size_t count, std::optional<std::size_t> current,
                                       int step) {
  if (count == 0) return std::nullopt;
  if (!current || *current >= count) return step >= 0 ? 0 : count - 1;
  return step >= 0 ? (*current + 1) % count : (*current + count - 1) % count;
}

std::optional<std::string> attention_pill_target(const std::vector<AttentionEntry>& entries,
                                                 const std::optional<std::string>& current) {
  std::vector<const std::string*> keys;
  for (std::uint8_t kind : std::array<std::uint8_t, 3>{0, 2, 3})
    for (const AttentionEntry& entry : entries)
      if (entry.kind == kind) keys.push_back(&entry.key);
  if (keys.empty()) return std::nullopt;
  for (const std::string* key : keys)
    if (*key != current) return *key;
  return *keys.front();
}

namespace {

std::string without_trailing_separator(std::string path) {
  while (path.size() > 1 && path.back() == std::filesystem::path::preferred_separator)
    path.pop_back();
  return path;
}

}  // namespace

std::optional<std::string> toggled_project_focus(const std::optional<std::string>& focused,
                                                 const std::string& clicked) {
  if (focused && (*focused == clicked ||
                  without_trailing_separator(*focused) == without_trailing_separator(clicked)))
    return std::nullopt;
  return clicked;
}

std::string composer_with_prompt(std::string_view old, std::string_view prompt) {
  if (kestrov_kernel::trim_unicode(old).empty()) return std::string(prompt);
  std::string text(old);
  text += "\n\n";
  text += prompt;
  return text;
}

}  // namespace kestrov_ide::workspace::window_actions
