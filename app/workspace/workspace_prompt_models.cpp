// The model settings a prompt is sent with.
#include "app/workspace/workspace.h"
#include "engine/protocol/models.h"

namespace kestrov_ide::workspace {

using kestrov_ide_engine::api::EngineKind;
using kestrov_ide_engine::protocol::ModelRecord;

std::optional<std::string> Workspace::effective_effort(EngineKind kind) const {
  if (auto chosen = chosen_efforts_.find(kind); chosen != chosen_efforts_.end())
    return chosen->second;
  if (const ModelRecord* model = current_model(kind)) return model->default_effort;
  return std::nullopt;
}

std::uint8_t Workspace::current_model_option(EngineKind kind) const {
  const ModelRecord* model = current_model(kind);
  if (!model) return tabs::NO_OPTION;
  auto fast = ui_state_.fast_models.find(model->id);
  return model->fast && fast != ui_state_.fast_models.end() && fast->second ? 1 : 0;
}

tabs::SendPrefs Workspace::tab_model_choice(EngineKind kind) const {
  const ModelRecord* model = current_model(kind);
  tabs::SendPrefs prefs;
  if (model) {
    prefs.model = model->id;
  } else if (auto chosen = chosen_models_.find(kind); chosen != chosen_models_.end()) {
    prefs.model = chosen->second;
  }
  prefs.effort = effective_effort(kind).value_or("default");
  prefs.option = model ? current_model_option(kind) : tabs::NO_OPTION;
  return prefs;
}

}  // namespace kestrov_ide::workspace
