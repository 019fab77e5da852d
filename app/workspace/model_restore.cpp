#include "app/workspace/model_restore.h"

#include <array>

namespace kestrov_ide::workspace {

using kestrov_ide_engine::api::EngineKind;

std::optional<std::uint8_t> parse_effort_level(std::string_view word) {
  static constexpr std::array<std::string_view, 7> WORDS{"none", "minimal", "low", "medium",
                                                         "high", "xhigh",   "max"};
  for (std::size_t level = 0; level < WORDS.size(); ++level)
    if (WORDS[level] == word) return static_cast<std::uint8_t>(level);
  return std::nullopt;
}

ModelChoice restore_model_choice(const settings::PersistedUiState& state) {
  ModelChoice choice;
  for (EngineKind kind : {EngineKind::Core, EngineKind::Harness, EngineKind::Chat}) {
    auto model = state.last_model_for_mode(kind);
    if (!model) continue;
    choice.models[kind] = *model;
    auto effort = state.effort_for_model(*model);
    if (effort && parse_effort_level(*effort)) choice.efforts[kind] = *effort;
  }
  return choice;
}

}  // namespace kestrov_ide::workspace
