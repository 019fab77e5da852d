#pragma once

#include "engine/binary/child_command.h"
#include "engine/binary/login_shell_env.h"
#include "engine/binary/proxy_env.h"

#include <boost/asio/awaitable.hpp>

namespace kestrov_ide_engine::binary {

// Sets the environment of a core or CLI command on top of the application's own, each later
// setting winning: the base entries whose names the extra list does not hold (ASCII case
// ignored, so a login shell's "Kestrov_Home" never shadows an account's KESTROV_HOME),
// KESTROV_CLIENT=ide, the extra list in order, then the proxy variables.
void apply_core_environment(binary::ChildCommand& command, const binary::EnvMap& base,
                            const binary::EnvPairs& extra, const binary::EnvPairs& proxy);
// As above with the proxy variables of the current proxy settings.
void apply_core_environment(binary::ChildCommand& command, const binary::EnvMap& base,
                            const binary::EnvPairs& extra);

// The base environment of a CLI run: the login shell's variables with the widened PATH, read
// on the blocking pool (the first read may wait for the login-shell capture). Empty when the
// blocking work fails.
boost::asio::awaitable<binary::EnvMap> cli_environment();

}  // namespace kestrov_ide_engine::binary
