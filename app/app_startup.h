#pragma once

#include <chrono>
#include <expected>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/launch_options.h"
#include "app/settings/persisted_ui_state.h"
#include "engine/core/core_options.h"
#include "toolkit/app/app.h"

namespace kestrov_ide_engine::core {
class CoreClient;
}
namespace kestrov_ide_engine::chat_ai {
class ChatClient;
}

// What runs once the toolkit's application is up: fonts, key bindings, the application's
// own actions, the menus, the quit order and the main window.
namespace kestrov_ide {

using CoreHandle = std::shared_ptr<kestrov_ide_engine::core::CoreClient>;

// Everything the program entry made for the window, handed over whole.
struct StartData {
  settings::PersistedUiState state;
  LaunchOptions launch;
  std::chrono::steady_clock::time_point started;
  CoreHandle core;
  // The core's options without the account's additions: the window makes each account's.
  kestrov_ide_engine::core::CoreOptions base_core_options;
  std::shared_ptr<kestrov_ide_engine::chat_ai::ChatClient> chat;
  // Opens a web address in the desktop's browser; nothing when empty.
  std::function<void(std::string)> open_url;
};

void app_startup(toolkit::App& app, StartData data);

// Whether the toolkit took the eight built-in faces (Inter and Geist Mono, four weights
// each); sets BUILTIN_FONTS_LOADED, and logs when they were refused.
bool load_builtin_fonts(toolkit::App& app);

// The one quit order: the pending state save is written (at most 2 s), then every core of
// `core_list` is asked to stop, all at once, and awaited for at most `stop_limit`.
void stop_core_on_quit(toolkit::App& app, std::function<std::vector<CoreHandle>()> core_list,
                       toolkit::Duration stop_limit = std::chrono::milliseconds(1200));

// Quits once the last window has closed.
void quit_when_no_windows(toolkit::App& app);

// Opens the main window of `size`, centred on the primary display.
std::expected<toolkit::AnyWindowHandle, toolkit::AppError> open_main_window(toolkit::App& app,
                                                                            StartData data,
                                                                            toolkit::Size size);

}  // namespace kestrov_ide
