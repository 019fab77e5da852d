// The model catalogues of the engine kinds, the choice of model, effort and Fast tier,
// and the switch of a running session's model.
#include <algorithm>
#include <chrono>

#include "app/workspace/models/model_catalogue.h"
#include "app/workspace/workspace.h"
#include "engine/api/engine.h"
#include "engine/core/core_client.h"
#include "engine/core/core_engine.h"
#include "engine/protocol/models.h"
#include "kernel/log.h"
#include "toolkit/app/app.h"
#include "widgets/prompt/prompt.h"

namespace kestrov_ide::workspace {

namespace api = kestrov_ide_engine::api;
using api::EngineKind;
using kestrov_ide_engine::protocol::ModelRecord;
using namespace std::chrono_literals;

namespace {

constexpr std::string_view LOG = "models";
// A core that has just signed in often lists no models for a moment.
constexpr toolkit::Duration CORE_MODELS_RETRY_DELAY = 1s + 200ms;

const std::vector<ModelRecord>& catalogue_of(
    const std::map<EngineKind, std::vector<ModelRecord>>& catalogues, EngineKind kind) {
  static const std::vector<ModelRecord> none;
  auto found = catalogues.find(kind);
  return found == catalogues.end() ? none : found->second;
}

}  // namespace

const ModelRecord* Workspace::current_model(EngineKind kind) const {
  auto chosen = chosen_models_.find(kind);
  return workspace::current_model(catalogue_of(model_catalogues_, kind),
                                  chosen == chosen_models_.end() ? nullptr : &chosen->second);
}

std::shared_ptr<api::Engine> Workspace::model_engine(EngineKind kind) {
  if (kind == EngineKind::Core && core_)
    return std::make_shared<kestrov_ide_engine::core::CoreEngine>(core_);
  return nullptr;
}

kestrov_kernel::Task<void> Workspace::load_models(EngineKind kind, Cx& cx) {
  models_loading_[kind] = true;
  cx.notify();
  const std::uint64_t load = ++model_load_counter_;
  model_loads_[kind] = load;
  return cx.spawn([kind, load, account = ui_state_.account, engine = model_engine(kind)](
                      toolkit::WeakEntity<Workspace> self,
                      toolkit::AsyncApp acx) -> boost::asio::awaitable<void> {
    ModelCatalogueResult result{.kind = kind, .account = account, .load = load, .models = {}};
    if (engine) {
      result.models = co_await engine->list_models();
    } else {
      result.models = std::unexpected(api::EngineError::message("no engine lists these models"));
    }
    (void)self.update(
        acx, [&](Workspace& ws, Cx& cx) { ws.apply_model_catalogue(std::move(result), cx); });
  });
}

void Workspace::apply_model_catalogue(ModelCatalogueResult result, Cx& cx) {
  const EngineKind kind = result.kind;
  if (result.account != ui_state_.account) {
    // Another account's catalogue never lands; but when no newer load of the kind runs,
    // nothing else would ever clear its loading mark.
    auto newest = model_loads_.find(kind);
    if (newest != model_loads_.end() && newest->second == result.load) {
      models_loading_.erase(kind);
      cx.notify();
    }
    return;
  }
  if (auto newest = model_loads_.find(kind);
      newest == model_loads_.end() || newest->second == result.load)
    models_loading_.erase(kind);

  if (result.models && !result.models->empty()) {
    if (kind == EngineKind::Core) retry_flag_ = 0;
    models_loaded_at_[kind] = cx.app().now();
    model_catalogues_[kind] = std::move(*result.models);
    cx.notify();
    return;
  }
  if (!result.models)
    kestrov_kernel::log::info(LOG, "model list failed: {}", result.models.error().text());

  const bool core_ready = core_ && core_->status().get_if<api::CoreStatus::Running>() != nullptr;
  if (kind != EngineKind::Core || !core_ready || !catalogue_of(model_catalogues_, kind).empty()) {
    cx.notify();
    return;
  }
  const SessionState* session = current_session_ ? session_state(*current_session_) : nullptr;
  const bool thread_live = session && !session->timeline.thread_id().empty();
  switch (next_catalogue_retry(retry_flag_, thread_live)) {
    case CatalogueRetry::DelayedReload:
      model_retry_task_ = cx.spawn([account = ui_state_.account](
                                       toolkit::WeakEntity<Workspace> self,
                                       toolkit::AsyncApp acx) -> boost::asio::awaitable<void> {
        co_await acx.timer(CORE_MODELS_RETRY_DELAY);
        (void)self.update(acx, [&](Workspace& ws, Cx& cx) { ws.retry_core_models(account, cx); });
      });
      break;
    case CatalogueRetry::CoreRefresh:
      refresh_core_for_models(cx);
      break;
    case CatalogueRetry::Nothing:
      break;
  }
  cx.notify();
}

void Workspace::retry_core_models(const std::string& account, Cx& cx) {
  if (account != ui_state_.account) return;
  if (!catalogue_of(model_catalogues_, EngineKind::Core).empty()) return;
  if (models_loading_.contains(EngineKind::Core)) return;
  load_models(EngineKind::Core, cx).detach();
}

void Workspace::retry_model_load(Cx& cx) {
  const bool core_ready = core_ && core_->status().get_if<api::CoreStatus::Running>() != nullptr;
  if (engine_kind_ == EngineKind::Core && core_ready &&
      catalogue_of(model_catalogues_, EngineKind::Core).empty() && retry_flag_ != 0) {
    retry_flag_ = 0;
    const SessionState* session = current_session_ ? session_state(*current_session_) : nullptr;
    if (session && session->timeline.running_turn()) {
      load_models(EngineKind::Core, cx).detach();
    } else {
      refresh_core_for_models(cx);
    }
    return;
  }
  retry_flag_ = 0;
  load_models(engine_kind_, cx).detach();
}

void Workspace::refresh_core_for_models(Cx& cx) {
  if (!core_) return;
  core_refresh_task_ =
      cx.spawn([core = core_](toolkit::WeakEntity<Workspace> self,
                              toolkit::AsyncApp acx) -> boost::asio::awaitable<void> {
        if (auto restarted = co_await core->restart(); !restarted) {
          kestrov_kernel::log::warn(LOG, "the core did not restart: {}", restarted.error().text());
          co_return;
        }
        (void)self.update(
            acx, [](Workspace& ws, Cx& cx) { ws.load_models(EngineKind::Core, cx).detach(); });
      });
}

void Workspace::apply_model_to_session(std::optional<std::string> model,
                                       std::optional<std::string> effort, std::optional<bool> fast,
                                       std::optional<kestrov_ide_engine::records::SessionMode> mode,
                                       Cx& cx) {
  // Chat AI and Roverar take the choice with the next prompt; a remote core is not ours
  // to change live.
  if (engine_kind_ != EngineKind::Core || !current_session_) return;
  std::shared_ptr<api::Engine> engine = model_engine(EngineKind::Core);
  if (!engine) return;
  const SessionState* session = session_state(*current_session_);
  api::LiveSettings settings{
      .thread_id = session ? session->timeline.thread_id() : *current_session_,
      .turn_id = session ? session->timeline.running_turn() : std::nullopt,
      .model = std::move(model),
      .effort = std::move(effort),
      .mode = mode,
      .fast = fast,
  };
  cx.spawn([engine, settings = std::move(settings)](
               toolkit::WeakEntity<Workspace>, toolkit::AsyncApp) -> boost::asio::awaitable<void> {
      // A refused change leaves the session as it runs; the choice stays for the next turn.
      if (auto applied = co_await engine->apply_live_settings(settings); !applied)
        kestrov_kernel::log::info(LOG, "live settings refused: {}", applied.error().text());
    }).detach();
}

void Workspace::confirm_model_switch(const std::string& model_id, toolkit::Window& window, Cx& cx) {
  const EngineKind kind = engine_kind_;
  const ModelRecord* current = current_model(kind);
  const SessionState* session = current_session_ ? session_state(*current_session_) : nullptr;
  const bool turn_running = session && session->timeline.running_turn();
  if (!turn_running || (current && current->id == model_id)) {
    switch_model(kind, model_id, cx);
    return;
  }
  const std::string new_name = model_name(catalogue_of(model_catalogues_, kind), model_id);
  auto answer =
      widgets::prompt(window, {widgets::PromptLevel::Warning, model_switch_title(),
                               model_switch_message(current ? current->display_name : "", new_name),
                               model_switch_answers()});
  if (!answer) {
    show_notice(2, answer.error().text, cx);
    return;
  }
  model_switch_task_ =
      cx.spawn([answer = *answer, switching = ModelSwitchAnswer{kind, model_id, new_name, {}}](
                   toolkit::WeakEntity<Workspace> self,
                   toolkit::AsyncApp acx) mutable -> boost::asio::awaitable<void> {
        switching.answer = co_await answer.wait();
        (void)self.update(acx, [&](Workspace& ws, Cx& cx) {
          ws.apply_model_switch_answer(std::move(switching), cx);
        });
      });
  cx.notify();
}

void Workspace::apply_model_switch_answer(ModelSwitchAnswer answer, Cx& cx) {
  if (answer.answer != 0u && answer.answer != 1u) return;
  if (answer.answer == 1u) stop_turn(cx);
  switch_model(answer.kind, answer.model_id, cx);
  show_notice(0, model_switched_notice(answer.model_name), cx);
}

void Workspace::switch_model(EngineKind kind, const std::string& model_id, Cx& cx) {
  chosen_models_[kind] = model_id;
  const auto& catalogue = catalogue_of(model_catalogues_, kind);
  std::optional<std::string> effort;
  if (const ModelRecord* model = workspace::current_model(catalogue, &model_id);
      model && model->id == model_id) {
    // Keep the effort when the new model offers it, else take the model's own.
    auto kept = chosen_efforts_.find(kind);
    if (kept != chosen_efforts_.end() && std::find(model->efforts.begin(), model->efforts.end(),
                                                   kept->second) != model->efforts.end()) {
      effort = kept->second;
    } else if (auto remembered = ui_state_.effort_for_model(model_id)) {
      effort = remembered;
    } else {
      effort = model->default_effort;
    }
  }
  if (effort) {
    chosen_efforts_[kind] = *effort;
    ui_state_.effort_models[model_id] = *effort;
  } else {
    chosen_efforts_.erase(kind);
  }
  ui_state_.last_models[std::string(api::engine_kind_name(kind))] = model_id;
  ui_state_.save();
  if (kind == engine_kind_)
    apply_model_to_session(model_id, effort, std::nullopt, std::nullopt, cx);
  cx.notify();
}

void Workspace::choose_effort(const std::string& effort, Cx& cx) {
  const ModelRecord* model = current_model(engine_kind_);
  chosen_efforts_[engine_kind_] = effort;
  if (model) ui_state_.effort_models[model->id] = effort;
  ui_state_.save();
  apply_model_to_session(std::nullopt, effort, std::nullopt, std::nullopt, cx);
  cx.notify();
}

void Workspace::choose_fast(bool fast, Cx& cx) {
  const ModelRecord* model = current_model(engine_kind_);
  if (!model) return;
  ui_state_.fast_models[model->id] = fast;
  ui_state_.save();
  apply_model_to_session(std::nullopt, std::nullopt, fast, std::nullopt, cx);
  cx.notify();
}

}  // namespace kestrov_ide::workspace
