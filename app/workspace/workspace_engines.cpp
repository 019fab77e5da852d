// Which client serves each engine kind.
#include "app/workspace/workspace.h"
#include "engine/api/unavailable_engine.h"
#include "engine/chat_ai/chat_engine.h"
#include "engine/core/core_engine.h"

namespace kestrov_ide::workspace {

namespace api = kestrov_ide_engine::api;

std::shared_ptr<api::Engine> Workspace::engine_for(api::EngineKind kind) const {
  if (kind == api::EngineKind::Chat) {
    if (chat_) return std::make_shared<kestrov_ide_engine::chat_ai::ChatEngine>(chat_);
    return std::make_shared<api::UnavailableEngine>(api::EngineKind::Chat);
  }
  // The harness falls back to the local core until the Roverar client and the remote link
  // come; both then take their rows here.
  if (core_) return std::make_shared<kestrov_ide_engine::core::CoreEngine>(core_);
  return std::make_shared<api::UnavailableEngine>(api::EngineKind::Core);
}

}  // namespace kestrov_ide::workspace
