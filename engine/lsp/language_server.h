#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "kernel/json_text.h"

namespace kestrov_ide_engine::lsp {

// A server's capabilities as it announced them in its initialize answer (the protocol's
// `ServerCapabilities` object, kept whole).
using ServerCapabilities = kestrov_kernel::Json;

// One running language server as its callers see it. Safe to use from any task; the server's
// mutex is held only to copy or replace what it guards.
class LanguageServer {
 public:
  explicit LanguageServer(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }

  // A copy of the stored capabilities; none until the initialize answer was stored.
  std::optional<ServerCapabilities> capabilities() const;
  // Keeps the `capabilities` member of the server's initialize answer.
  void store_capabilities(ServerCapabilities capabilities);

 private:
  const std::string name_;
  mutable std::mutex mutex_;
  std::optional<ServerCapabilities> capabilities_;
};

}  // namespace kestrov_ide_engine::lsp
