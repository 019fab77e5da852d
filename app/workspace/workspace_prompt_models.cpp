// The model settings a prompt is sent with, and the model choice a draft tab keeps.
#include <algorithm>

#include "app/workspace/model_restore.h"
#include "app/workspace/prompt/send_request.h"
#include "app/workspace/workspace.h"
#include "engine/protocol/models.h"
#include "kernel/text.h"

namespace kestrov_ide::workspace {

using kestrov_ide_engine::api::EngineKind;
using kestrov_ide_engine::protocol::ModelRecord;

namespace {

std::optional<std::string> valid_effort(std::optional<std::string> word) {
  if (word && parse_effort_level(*word)) return word;
  return std::nullopt;
}

}  // namespace

const settings::SessionPref* Workspace::kind_preference(EngineKind kind) const {
  if (!current_session_ || *current_session_ == prompt::LOCAL_CONTEXT_KEY) return nullptr;
  const std::uint8_t tab_kind = session_tabs_.index_of(*current_session_);
  const EngineKind session_kind =
      tab_kind == tabs::NO_ENGINE ? engine_kind_ : static_cast<EngineKind>(tab_kind);
  if (session_kind != kind) return nullptr;
  return ui_state_.session_prefs_for(*current_session_);
}

std::optional<std::string> Workspace::current_model_id(EngineKind kind) const {
  if (const ModelRecord* model = current_model(kind)) return model->id;
  if (auto chosen = chosen_models_.find(kind); chosen != chosen_models_.end())
    return chosen->second;
  return ui_state_.last_model_for_mode(kind);
}

std::optional<std::string> Workspace::current_effort(EngineKind kind) const {
  if (const settings::SessionPref* pref = kind_preference(kind); pref && pref->effort) {
    const std::string word =
        kestrov_kernel::ascii_lower(kestrov_kernel::trim_unicode(*pref->effort));
    if (word == "default") return std::nullopt;
    if (auto valid = valid_effort(word)) return valid;
  }
  if (auto chosen = chosen_efforts_.find(kind); chosen != chosen_efforts_.end())
    if (auto valid = valid_effort(chosen->second)) return valid;
  if (auto model = current_model_id(kind)) return valid_effort(ui_state_.effort_for_model(*model));
  return std::nullopt;
}

std::optional<std::string> Workspace::effective_effort(EngineKind kind) const {
  if (auto effort = current_effort(kind)) return effort;
  // The model's own default applies.
  if (const ModelRecord* model = current_model(kind)) return model->default_effort;
  return std::nullopt;
}

std::uint8_t Workspace::current_model_option(EngineKind kind) const {
  const ModelRecord* model = current_model(kind);
  if (!model || !model->fast) return 0;
  if (const settings::SessionPref* pref = kind_preference(kind); pref && pref->fast)
    return *pref->fast ? 1 : 0;
  auto fast = ui_state_.fast_models.find(model->id);
  return fast != ui_state_.fast_models.end() && fast->second ? 1 : 0;
}

tabs::SendPrefs Workspace::send_model_choice(EngineKind kind) const {
  return tabs::SendPrefs{
      .model = current_model_id(kind),
      .effort = current_effort(kind).value_or("default"),
      .option = current_model(kind) ? current_model_option(kind) : tabs::NO_OPTION,
  };
}

void Workspace::restore_engine_model(std::uint64_t tab, EngineKind kind) {
  const auto catalogue = model_catalogues_.find(kind);
  const std::vector<ModelRecord> none;
  const std::vector<ModelRecord>& models =
      catalogue == model_catalogues_.end() ? none : catalogue->second;
  std::optional<std::string> model = ui_state_.last_model_for_mode(kind);
  if (!model && !models.empty()) {
    auto preferred = std::find_if(models.begin(), models.end(),
                                  [](const ModelRecord& m) { return m.is_default; });
    model = preferred == models.end() ? models.front().id : preferred->id;
  }
  if (!model) return;
  tabs::SendPrefs prefs{
      .model = model,
      .effort = valid_effort(ui_state_.effort_for_model(*model)).value_or("default"),
      .option = tabs::NO_OPTION};
  auto listed = std::find_if(models.begin(), models.end(),
                             [&](const ModelRecord& m) { return m.id == *model; });
  if (listed != models.end()) {
    auto fast = ui_state_.fast_models.find(*model);
    prefs.option = listed->fast && fast != ui_state_.fast_models.end() && fast->second ? 1 : 0;
  }
  session_tabs_.set_send_prefs(tab, std::move(prefs));
}

void Workspace::tab_model_choice(std::uint64_t tab, EngineKind kind) {
  const tabs::SendPrefs* prefs = session_tabs_.send_prefs(tab);
  if (prefs && prefs->model) {
    chosen_models_[kind] = *prefs->model;
  } else {
    chosen_models_.erase(kind);
  }
  std::optional<std::string> effort;
  if (prefs && prefs->effort && *prefs->effort != "default") effort = valid_effort(prefs->effort);
  if (effort) {
    chosen_efforts_[kind] = *effort;
  } else {
    chosen_efforts_.erase(kind);
  }
}

}  // namespace kestrov_ide::workspace
