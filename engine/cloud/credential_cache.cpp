#include "engine/cloud/credential_cache.h"

namespace kestrov_ide_engine::cloud {

std::string trim_trailing_slashes(std::string_view base_url) {
  while (!base_url.empty() && base_url.back() == '/') base_url.remove_suffix(1);
  return std::string(base_url);
}

std::string agent_base(std::string_view base_url) {
  std::string base = trim_trailing_slashes(base_url);
  if (base.size() >= 3 && base.ends_with("/v1")) base.resize(base.size() - 3);
  return base;
}

std::optional<records::CoreCredentials> CredentialCache::get() const {
  std::lock_guard lock(mutex_);
  return credentials_;
}

void CredentialCache::store(records::CoreCredentials credentials) {
  std::lock_guard lock(mutex_);
  credentials_ = std::move(credentials);
}

void CredentialCache::clear() {
  std::lock_guard lock(mutex_);
  credentials_.reset();
}

}  // namespace kestrov_ide_engine::cloud
