#include "app/app_startup.h"

#include <boost/asio/awaitable.hpp>

#include <string>
#include <utility>

#include "app/actions/actions.h"
#include "app/app_menus.h"
#include "app/cloud_endpoints.h"
#include "app/keys/key_bindings.h"
#include "app/kit/builtin_fonts.h"
#include "app/main_window_size.h"
#include "app/new_instance.h"
#include "app/settings/state_saver.h"
#include "app/workspace/workspace_window.h"
#include "engine/core/core_client.h"
#include "kernel/async/race.h"
#include "kernel/async/task.h"
#include "kernel/log.h"
#include "toolkit/text/embedded_fonts.h"
#include "toolkit/text/font_system.h"
#include "toolkit/text/text_system.h"
#include "widgets/theme/theme.h"

namespace kestrov_ide {
namespace {

constexpr std::string_view LOG_TARGET = "kestrov_ide::startup";
constexpr std::string_view FRAMES_TARGET = "kestrov_ide::frames";

boost::asio::awaitable<void> stop_all(std::vector<CoreHandle> cores) {
  std::vector<kestrov_kernel::Task<void>> stops;
  for (const CoreHandle& core : cores) {
    if (core) stops.push_back(kestrov_kernel::spawn(core->executor(), core->stop()));
  }
  // They run side by side on the I/O runtime; waiting in turn costs only the slowest.
  for (auto& stop : stops) (void)co_await stop.join();
}

void register_app_actions(toolkit::App& app, const std::function<void(std::string)>& open_url) {
  app.on_action<Quit>([](const Quit&, toolkit::App& cx) { cx.quit(); });
  // Hiding and showing applications is not something the desktops here offer a program.
  app.on_action<kestrov_menu::HideApp>([](const auto&, toolkit::App&) {
    kestrov_kernel::log::debug(LOG_TARGET, "hiding the application is not available here");
  });
  app.on_action<kestrov_menu::HideOthers>([](const auto&, toolkit::App&) {
    kestrov_kernel::log::debug(LOG_TARGET, "hiding other applications is not available here");
  });
  app.on_action<kestrov_menu::ShowAllApps>([](const auto&, toolkit::App&) {
    kestrov_kernel::log::debug(LOG_TARGET, "showing all applications is not available here");
  });
  app.on_action<kestrov_menu::NewWindow>([](const auto&, toolkit::App&) { spawn_new_instance(); });
  // The built-in site, whatever KESTROV_SITE says.
  app.on_action<kestrov_menu::OpenDocs>([open_url](const auto&, toolkit::App&) {
    if (open_url) open_url(std::string(DEFAULT_SITE_BASE) + "/docs");
  });
  app.on_action<kestrov_menu::OpenWebsite>([open_url](const auto&, toolkit::App&) {
    if (open_url) open_url(std::string(DEFAULT_SITE_BASE));
  });
}

// With KESTROV_IDE_LOG asking for "kestrov_ide::frames=trace", one line per frame the main
// window draws: how a resting window is seen to draw nothing.
void log_every_frame(toolkit::Window& window) {
  window.on_next_frame([](toolkit::Window& drawn, toolkit::App&) {
    kestrov_kernel::log::trace(FRAMES_TARGET, "frame drawn");
    log_every_frame(drawn);
  });
}

}  // namespace

bool load_builtin_fonts(toolkit::App& app) {
  // The text system registers the embedded faces when it is made; count what it took.
  toolkit::FontSystem& fonts = app.text_system().fonts();
  std::size_t builtin = 0;
  for (toolkit::FontId id = 0; id < fonts.font_count(); ++id) {
    const std::string& family = fonts.family(id);
    if (family == "Inter" || family == "Geist Mono") ++builtin;
  }
  bool loaded = builtin >= toolkit::embedded_fonts().size();
  if (!loaded) {
    kestrov_kernel::log::warn(LOG_TARGET,
                              "the built-in fonts did not load; using the system's ({} of {})",
                              builtin, toolkit::embedded_fonts().size());
  }
  kit::BUILTIN_FONTS_LOADED = loaded;
  return loaded;
}

void stop_core_on_quit(toolkit::App& app, std::function<std::vector<CoreHandle>()> core_list,
                       toolkit::Duration stop_limit) {
  std::move(app.on_app_quit([core_list = std::move(core_list),
                             stop_limit](toolkit::App& cx) -> boost::asio::awaitable<void> {
    // The window's own quit hook has parked its last save by now (this body starts after
    // every quit handler was called).
    settings::flush_state_save();
    (void)co_await kestrov_kernel::either(stop_all(core_list()), cx.timer(stop_limit));
  })).detach();
}

void quit_when_no_windows(toolkit::App& app) {
  std::move(app.on_window_closed([](toolkit::App& cx, toolkit::AnyWindowHandle) {
    if (cx.windows().empty()) cx.quit();
  })).detach();
}

std::expected<toolkit::AnyWindowHandle, toolkit::AppError> open_main_window(toolkit::App& app,
                                                                            StartData data,
                                                                            toolkit::Size size) {
  toolkit::Point origin{0, 0};
  if (auto display = app.primary_display_bounds()) {
    origin = {display->origin.x + (display->size.width - size.width) / 2,
              display->origin.y + (display->size.height - size.height) / 2};
  }
  auto options = toolkit::WindowOptions()
                     .bounds({origin, size})
                     .min_size(MAIN_WINDOW_MIN_SIZE)
                     .app_id("kestrov-ide")
                     .title("KESTROV Ruderuz")
                     .titlebar_transparent(true)
                     .controls_position({14, 14});
  workspace::WorkspaceStartData start;
  start.appearance = data.state.appearance;
  start.started_at = data.started;
  start.start = workspace::StartRequest{.folder = data.launch.folder,
                                        .file = data.launch.file,
                                        .prompt = data.launch.prompt,
                                        .plugin_folder = data.launch.plugin_dir,
                                        .plugin_hot = data.launch.plugin_hot,
                                        .stores_folder = std::nullopt};
  start.core = std::move(data.core);
  start.chat = std::move(data.chat);
  start.ui_state = std::move(data.state);
  auto window = workspace::open_workspace_window_build(options, app, std::move(start));
  if (!window) return std::unexpected(window.error());
  auto started = data.started;
  (void)app.update_window(*window, [started](toolkit::Window& shown, toolkit::App&) {
    if (kestrov_kernel::log::enabled(FRAMES_TARGET, kestrov_kernel::log::Level::Trace))
      log_every_frame(shown);
    shown.on_next_frame([started](toolkit::Window&, toolkit::App&) {
      auto elapsed = std::chrono::steady_clock::now() - started;
      kestrov_kernel::log::info(
          LOG_TARGET, "first frame {} ms after start",
          std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
    });
  });
  return toolkit::AnyWindowHandle(*window);
}

void app_startup(toolkit::App& app, StartData data) {
  widgets::install_theme(app);
  load_builtin_fonts(app);
  kestrov_kernel::log::debug(LOG_TARGET, "fonts loaded");
  install_key_bindings(app, data.state);
  register_app_actions(app, data.open_url);
  app_menus(app);
  stop_core_on_quit(app, [core = data.core] { return std::vector<CoreHandle>{core}; });
  quit_when_no_windows(app);

  toolkit::Size size = main_window_size(
      app.primary_display_bounds().transform([](const toolkit::Bounds& b) { return b.size; }),
      data.state.window_size);
  auto window = open_main_window(app, std::move(data), size);
  if (!window) {
    std::fprintf(stderr, "KESTROV Ruderuz could not open its window: %s\n",
                 window.error().text.c_str());
    app.quit();
    return;
  }
  (void)app.update_window(*window, [](toolkit::Window& shown, toolkit::App&) { shown.activate(); });
}

}  // namespace kestrov_ide
