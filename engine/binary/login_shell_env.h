#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// The environment of the user's interactive login shell, captured once per process, so that
// children started from a launcher still find what the shell profile sets up.
namespace kestrov_ide_engine::binary {

using EnvMap = std::map<std::string, std::string>;

// The one argument after "-ilc": prints the environment, NUL-separated, between two markers.
inline constexpr std::string_view ENV_CAPTURE_COMMAND =
    "printf '__KESTROV_ENV_START__'; /usr/bin/env -0; printf '__KESTROV_ENV_END__'";
inline constexpr std::string_view ENV_START_MARKER = "__KESTROV_ENV_START__";
inline constexpr std::string_view ENV_END_MARKER = "__KESTROV_ENV_END__";

struct LoginShellCapture {
  std::string shell;
  std::chrono::milliseconds limit{3000};
  // Set on top of the application's environment for the shell; the product adds none.
  EnvMap env;
};

// SHELL when it is set, valid UTF-8 and not empty; else "/bin/zsh".
std::string login_shell_program();

// The variables printed between the markers; none when a marker is missing or no variable
// is left. Variables that describe the capturing shell or its terminal are left out.
std::optional<EnvMap> parse_env_capture(std::string_view output);

// True for the variables never taken from the capture ("PWD", "SHLVL", "KESTROV_CLIENT", …).
bool is_excluded_capture_variable(std::string_view name);

// Runs the shell as an interactive login shell and parses what it prints; none on any
// failure, including a shell still running at the limit (it is killed and reaped).
std::optional<EnvMap> capture_login_shell_env(const LoginShellCapture& capture);

// The process-wide value: captured with login_shell_program() and a 3 s limit by the first
// caller; concurrent callers wait for that capture. Never changes afterwards.
const std::optional<EnvMap>& login_shell_env();

// Forces child_env() (and so the capture) early in start-up, as a task of the blocking pool,
// and returns at once. A pool that cannot start is ignored: the capture then happens on first
// use.
void spawn_user_env_thread();

}  // namespace kestrov_ide_engine::binary
