#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/binary/login_shell_env.h"
#include "kernel/json_fwd.h"

namespace kestrov_ide_engine::core {

// How the local core is launched, restarted and waited for. Built once by the program entry;
// never changed afterwards. Tests shorten the time limits.
struct CoreOptions {
  using Duration = std::chrono::steady_clock::duration;

  std::string client_name = "kestrov-ide";
  std::string client_version = "1.0.32";
  std::string client_title = "KESTROV Ruderuz";
  // Added to the core's environment after KESTROV_CLIENT (an account's KESTROV_HOME).
  std::vector<std::pair<std::string, std::string>> extra_env;
  // The user's setting for the core's location.
  std::optional<std::string> core_path;

  Duration restart_window = std::chrono::seconds(300);
  Duration restart_base_delay = std::chrono::milliseconds(500);
  Duration restart_delay_cap = std::chrono::seconds(8);
  std::uint32_t restart_limit = 5;
  Duration initialize_timeout = std::chrono::seconds(20);
  // A stop closes the core's input and waits at most the smaller of this and `stop_grace_cap`
  // before the kill.
  Duration stop_wait = std::chrono::seconds(2);
  Duration stop_grace_cap = std::chrono::milliseconds(400);
  Duration kill_wait = std::chrono::milliseconds(500);
  Duration request_timeout = std::chrono::seconds(120);
  Duration sample_timeout = std::chrono::seconds(40);
  // How long CoreClient::stop waits for the supervisor to end.
  Duration stop_return_wait = std::chrono::milliseconds(1200);
  // After the core's output ended: how long its own exit is awaited before the kill.
  Duration output_end_exit_wait = std::chrono::seconds(5);

  // The environment the core starts from (the login shell's, with the widened PATH). Empty
  // means the application's own environment alone.
  std::function<binary::EnvMap()> base_env;
  // Ends cores an earlier run left behind; run before every launch.
  std::function<void()> clean_orphans;
  // The IDE's tools offered to every new thread under "dynamicTools".
  std::function<kestrov_kernel::Json()> dynamic_tool_specs;

  // The options the program uses: the login-shell environment with the widened PATH, and the
  // clean-up of cores an earlier run left behind.
  static CoreOptions defaults();
};

}  // namespace kestrov_ide_engine::core
