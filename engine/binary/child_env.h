#pragma once

#include "engine/binary/login_shell_env.h"

#include <optional>
#include <string>

// The base environment of every child the system starts for the user, and the widened PATH
// that lets it find the user's tools.
namespace kestrov_ide_engine::binary {

// The user's home folder: HOME, else USERPROFILE.
std::optional<std::string> home_folder();

// The login shell's PATH, then the application's own, then the usual per-user tool folders
// under `home` and "/opt/homebrew/bin", "/opt/homebrew/sbin", "/usr/local/bin", each place
// once (the first form wins). Empty when an entry holds ":" (only a home folder can).
std::string build_augmented_path(const std::optional<EnvMap>& login_env,
                                 const std::optional<std::string>& own_path,
                                 const std::optional<std::string>& home);

// The login shell's variables with PATH replaced by `path` when that is not empty.
EnvMap build_child_env(const std::optional<EnvMap>& login_env, const std::string& path);

// Process-wide values, computed once on first use; concurrent callers wait. They may wait
// for the login-shell capture (up to 3 s), so asynchronous code reads them on a blocking
// worker.
const std::string& augmented_path();
// A copy of the base environment: the login shell's variables with the widened PATH. A child
// inherits the application's environment and gets this on top.
EnvMap child_env();

}  // namespace kestrov_ide_engine::binary
