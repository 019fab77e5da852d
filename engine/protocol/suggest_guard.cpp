#include "engine/protocol/suggest_guard.h"

#include <optional>

namespace kestrov_ide_engine::protocol {

std::string SuggestError::text() const {
  if (const auto* stopped = std::get_if<Stopped>(&value)) {
    return "kestrov complete stopped: " + stopped->text;
  }
  return std::get<Failed>(value).text;
}

SuggestRequestGuard::~SuggestRequestGuard() {
  if (done_ || !client_) return;
  std::optional<kestrov_kernel::OneshotSender<SuggestAnswer>> waiting;
  {
    std::lock_guard lock(client_->mutex);
    auto it = client_->requests.find(id_);
    if (it == client_->requests.end()) return;  // the answer came first
    waiting.emplace(std::move(it->second));
    client_->requests.erase(it);
  }
  kestrov_kernel::Json cancel = kestrov_kernel::Json::object();
  cancel["cancel"] = id_;
  client_->outgoing.send(cancel.dump());
  // `waiting` is dropped here, so whoever waits sees the request closed.
}

}  // namespace kestrov_ide_engine::protocol
