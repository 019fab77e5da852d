#include <string>

#include "app/settings/persisted_ui_state.h"

namespace kestrov_ide::settings {

namespace {

std::optional<std::string> find_in(const StringMap& map, std::string_view key) {
  auto it = map.find(std::string(key));
  if (it == map.end()) return std::nullopt;
  return it->second;
}

}  // namespace

std::optional<std::string> PersistedUiState::last_model_for_mode(
    kestrov_ide_engine::api::EngineKind kind) const {
  return find_in(last_models, kestrov_ide_engine::api::engine_kind_name(kind));
}

std::optional<std::string> PersistedUiState::effort_for_model(const std::string& model) const {
  return find_in(effort_models, model);
}

}  // namespace kestrov_ide::settings
