#include "engine/lsp/language_server.h"

#include <utility>

namespace kestrov_ide_engine::lsp {

std::optional<ServerCapabilities> LanguageServer::capabilities() const {
  std::lock_guard lock(mutex_);
  return capabilities_;
}

void LanguageServer::store_capabilities(ServerCapabilities capabilities) {
  std::lock_guard lock(mutex_);
  capabilities_ = std::move(capabilities);
}

}  // namespace kestrov_ide_engine::lsp
