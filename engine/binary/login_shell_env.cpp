#include "engine/binary/login_shell_env.h"

#include "engine/binary/blocking_pool.h"
#include "engine/binary/child_command.h"
#include "engine/binary/child_env.h"
#include "engine/binary/utf8_lossy.h"
#include "kernel/text.h"

#include <boost/asio/post.hpp>

#include <cstdlib>
#include <system_error>

namespace kestrov_ide_engine::binary {

namespace {

constexpr std::string_view EXCLUDED[] = {
    "_",
    "PWD",
    "TERM",
    "SHLVL",
    "OLDPWD",
    "COLORTERM",
    "XPC_FLAGS",
    "TERM_PROGRAM",
    "KESTROV_CLIENT",
    "TERM_SESSION_ID",
    "XPC_SERVICE_NAME",
    "LaunchInstanceID",
    "SECURITYSESSIONID",
    "TERM_PROGRAM_VERSION",
    "__CFBundleIdentifier",
    "__CF_USER_TEXT_ENCODING",
    "Apple_PubSub_Socket_Render",
};

}  // namespace

bool is_excluded_capture_variable(std::string_view name) {
  for (std::string_view excluded : EXCLUDED) {
    if (name == excluded) return true;
  }
  return false;
}

std::string login_shell_program() {
  const char* shell = std::getenv("SHELL");
  if (shell && *shell && !kestrov_kernel::first_invalid_utf8(shell)) return shell;
  return "/bin/zsh";
}

std::optional<EnvMap> parse_env_capture(std::string_view output) {
  std::size_t start = output.find(ENV_START_MARKER);
  if (start == std::string_view::npos) return std::nullopt;
  std::size_t body = start + ENV_START_MARKER.size();
  std::size_t end = output.find(ENV_END_MARKER, body);
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view capture = output.substr(body, end - body);

  EnvMap vars;
  while (!capture.empty()) {
    std::size_t nul = capture.find('\0');
    std::string_view piece = capture.substr(0, nul);
    capture = nul == std::string_view::npos ? std::string_view() : capture.substr(nul + 1);
    std::size_t eq = piece.find('=');
    if (piece.empty() || eq == std::string_view::npos) continue;
    std::string name = utf8_lossy(piece.substr(0, eq));
    if (name.empty() || is_excluded_capture_variable(name)) continue;
    vars[std::move(name)] = utf8_lossy(piece.substr(eq + 1));
  }
  if (vars.empty()) return std::nullopt;
  return vars;
}

std::optional<EnvMap> capture_login_shell_env(const LoginShellCapture& capture) {
  ChildCommand command;
  command.program = capture.shell;
  command.args = {"-ilc", std::string(ENV_CAPTURE_COMMAND)};
  command.stdin_mode = Stdio::Null;
  command.stdout_mode = Stdio::Pipe;
  command.stderr_mode = Stdio::Null;
  command.env = capture.env;
  // A profile that starts something slow is stopped with the shell at the limit.
  command.own_process_group = true;
  auto run = run_to_completion(command, capture.limit);
  if (!run) return std::nullopt;
  return parse_env_capture(run->stdout_bytes);
}

const std::optional<EnvMap>& login_shell_env() {
  static const std::optional<EnvMap> value =
      capture_login_shell_env(LoginShellCapture{login_shell_program()});
  return value;
}

void spawn_user_env_thread() {
  try {
    // The capture waits on a shell for up to its limit: blocking work, so the blocking pool's.
    boost::asio::post(blocking_pool(), [] { (void)child_env(); });
  } catch (const std::system_error&) {
    // The pool could not start a thread; the capture then happens on the first real use.
  }
}

}  // namespace kestrov_ide_engine::binary
