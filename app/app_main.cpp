#include "app/app_main.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "app/app_startup.h"
#include "app/cloud_endpoints.h"
#include "app/core_config.h"
#include "app/crash/crash_reports.h"
#include "app/keychain.h"
#include "app/kit/assets/embedded_assets.h"
#include "app/launch_options.h"
#include "app/sessions/session_index.h"
#include "app/settings/state_load.h"
#include "app/settings/state_saver.h"
#include "engine/binary/blocking_pool.h"
#include "engine/binary/login_shell_env.h"
#include "engine/chat_ai/chat_client.h"
#include "engine/core/core_client.h"
#include "engine/core/standard_mapping.h"
#include "engine/net/proxy_settings.h"
#include "kernel/async/io_runtime.h"
#include "kernel/log.h"
#include "kernel/text.h"
#include "toolkit/app/app.h"
#include "toolkit/platform_linux/desktop_services.h"
#include "toolkit/platform_sdl/sdl_platform.h"

namespace kestrov_ide {
namespace {

constexpr std::string_view SANDBOX_ARGUMENT = "--harness-sandbox";

// How long start-up took to reach `step`, for KESTROV_IDE_LOG=kestrov_ide::startup=debug.
void note_step(std::chrono::steady_clock::time_point started, std::string_view step) {
  kestrov_kernel::log::debug("kestrov_ide::startup", "{} after {} ms", step,
                             std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - started)
                                 .count());
}

// Logging only when asked for: without KESTROV_IDE_LOG nothing is written.
void start_logging() {
  const char* filter = std::getenv("KESTROV_IDE_LOG");
  if (filter != nullptr && !kestrov_kernel::first_invalid_utf8(filter))
    kestrov_kernel::log::init(filter);
  else
    kestrov_kernel::log::init("off");
}

}  // namespace

int run_harness_sandbox(const std::vector<std::string>& /*args*/) {
  std::fputs("kestrov-ide sandbox: the sandbox launcher is not part of this build\n", stderr);
  return 1;
}

int app_main(int argc, char** argv, const SandboxLauncher& sandbox) {
  std::vector<std::string> args(argv, argv + argc);
  if (args.size() >= 2 && args[1] == SANDBOX_ARGUMENT)
    return sandbox(std::vector<std::string>(args.begin() + 2, args.end()));

  crash::install_panic_hook();
  const auto started = std::chrono::steady_clock::now();
  // The login shell's environment is captured on a thread of its own from the very start, so
  // the first child process normally finds it ready.
  kestrov_ide_engine::binary::spawn_user_env_thread();
  start_logging();
  // Loads the state and fixes the UI language (UI_ENGLISH) once, before anything reads it.
  settings::PersistedUiState state = settings::load_state_at_start();
  note_step(started, "state loaded");

  std::optional<kestrov_kernel::IoRuntime> io;
  try {
    io.emplace(2, "kestrov-ide-io");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "KESTROV Ruderuz could not start its I/O threads: %s\n", error.what());
    return 1;
  }
  // The state and the session lists are written on the I/O runtime.
  settings::StateSaver state_saver(*io);
  settings::ProcessStateSaver process_state_saver(state_saver);
  sessions::SessionIndexWriter session_index_writer(*io);
  sessions::ProcessSessionIndexWriter process_session_index_writer(session_index_writer);
  // The proxy is in place before any client goes on the network.
  kestrov_ide_engine::net::set_proxy_settings(kestrov_ide_engine::net::read_proxy_settings());

  auto base_options = base_core_options(state);
  auto core = kestrov_ide_engine::core::CoreClient::create(
      io->executor(), ensure_account_folder(base_options, state.account),
      kestrov_ide_engine::core::standard_core_message_mapping());

  note_step(started, "core client made");
  auto chat = kestrov_ide_engine::chat_ai::ChatClient::create(
      read_cloud_endpoints(), keychain::chat_keyring_user(state.account).user(), io->executor());
  if (!chat) {
    std::fprintf(stderr, "KESTROV Ruderuz could not set up Chat AI: %s\n",
                 chat.error().text().c_str());
    return 1;
  }

  note_step(started, "Chat AI client made");
  CommandLine line = read_command_line(std::vector<std::string>(argv + 1, argv + argc));
  resolve_launch_folder(line.options, line.candidate, state.recent);

  auto platform = toolkit::sdl::SdlPlatform::create("kestrov-ide");
  if (!platform) {
    std::fprintf(stderr, "KESTROV Ruderuz could not open its window: %s\n",
                 platform.error().text.c_str());
    return 1;
  }
  note_step(started, "window system reached");
  auto desktop = std::make_shared<toolkit::platform_linux::DesktopServices>();
  (*platform)->set_desktop_services(desktop);
  note_step(started, "desktop services reached");

  StartData data{.state = std::move(state),
                 .launch = std::move(line.options),
                 .started = started,
                 .core = std::move(core),
                 .base_core_options = std::move(base_options),
                 .chat = std::move(*chat),
                 .open_url = [desktop](std::string url) {
                   desktop->open_url(url, [](toolkit::platform_linux::OpenResult) {});
                 }};
  {
    auto app = toolkit::App::create(
        toolkit::AppOptions{.platform = *platform, .assets = kit::app_asset_source()});
    (*platform)->run(app->dispatcher(), [&] {
      app->update([&](toolkit::App& cx) { app_startup(cx, std::move(data)); });
    });
    // The runtime's threads end before the application and its windows go, so no task of
    // theirs finds the UI half torn down.
    io->stop();
  }
  // Blocking work still under way (the login shell's capture, a core's lookup) hands its
  // result to the runtime when it ends; the runtime must outlive it. The capture stops at
  // its own time limit.
  kestrov_ide_engine::binary::blocking_pool().join();
  return 0;
}

}  // namespace kestrov_ide
