#pragma once

#include <memory>

#include "engine/api/unavailable_engine.h"

namespace kestrov_ide_engine::chat_ai {

class ChatClient;

// The Chat AI client behind the engine interface. The client has no requests yet, so every
// operation answers "{} is not available in this engine"; its events are the client's.
class ChatEngine final : public api::UnavailableEngine {
 public:
  explicit ChatEngine(std::shared_ptr<ChatClient> client);

  kestrov_kernel::BroadcastReceiver<api::EngineEvent> subscribe() override;

 private:
  std::shared_ptr<ChatClient> client_;
};

}  // namespace kestrov_ide_engine::chat_ai
