#include "engine/binary/core_env.h"

#include "engine/binary/blocking_pool.h"
#include "engine/binary/child_env.h"
#include "kernel/text.h"

#include <algorithm>

namespace kestrov_ide_engine::binary {

void apply_core_environment(binary::ChildCommand& command, const binary::EnvMap& base,
                            const binary::EnvPairs& extra, const binary::EnvPairs& proxy) {
  auto named_in_extra = [&](const std::string& name) {
    const std::string lower = kestrov_kernel::ascii_lower(name);
    return std::any_of(extra.begin(), extra.end(), [&](const auto& pair) {
      return kestrov_kernel::ascii_lower(pair.first) == lower;
    });
  };
  for (const auto& [name, value] : base) {
    if (!named_in_extra(name)) command.set_env(name, value);
  }
  command.set_env("KESTROV_CLIENT", "ide");
  for (const auto& [name, value] : extra) command.set_env(name, value);
  for (const auto& [name, value] : proxy) command.set_env(name, value);
}

void apply_core_environment(binary::ChildCommand& command, const binary::EnvMap& base,
                            const binary::EnvPairs& extra) {
  apply_core_environment(command, base, extra, binary::proxy_env_for_core());
}

boost::asio::awaitable<binary::EnvMap> cli_environment() {
  auto path = co_await binary::run_blocking([] { return binary::augmented_path(); });
  auto env = co_await binary::run_blocking([] { return binary::child_env(); });
  binary::EnvMap result = env ? std::move(*env) : binary::EnvMap{};
  if (path && !path->empty()) result["PATH"] = *path;
  co_return result;
}

}  // namespace kestrov_ide_engine::binary
