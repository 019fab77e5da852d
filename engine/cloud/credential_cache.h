#pragma once

#include "engine/records/token_answer.h"

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

// The access token and service address borrowed from the signed-in agent CLI, and the client's
// cache of them.
namespace kestrov_ide_engine::cloud {

// The address the agent endpoints hang under: `base_url` without trailing "/" characters and
// then without one trailing "/v1" ("https://x/v1/" -> "https://x", "https://x/api" stays).
std::string agent_base(std::string_view base_url);

// `base_url` without trailing "/" characters only.
std::string trim_trailing_slashes(std::string_view base_url);

// The credentials last obtained, until the service refuses them or the sign-in changes. Safe
// to use from any thread; the lock is held only to copy or replace the pair.
class CredentialCache {
 public:
  std::optional<records::CoreCredentials> get() const;
  void store(records::CoreCredentials credentials);
  void clear();

 private:
  mutable std::mutex mutex_;
  std::optional<records::CoreCredentials> credentials_;
};

}  // namespace kestrov_ide_engine::cloud
