// The tray's choices, applied in the main window one at a time, and the quick-ask toggle.
#include <string>
#include <utility>
#include <variant>

#include "app/kit/text_helpers.h"
#include "app/workspace/composer/chip_texts.h"
#include "app/workspace/quick_ask_window.h"
#include "app/workspace/workspace.h"
#include "kernel/log.h"
#include "kernel/overloaded.h"
#include "toolkit/app/app.h"
#include "toolkit/window/window.h"

namespace kestrov_ide::workspace {

namespace {

constexpr std::string_view LOG = "kestrov_ide::workspace::tray";

void bring_forward(toolkit::Window& window) {
  window.activate();
}

}  // namespace

void Workspace::start_tray_events(Cx& cx) {
  auto [sender, receiver] = kestrov_kernel::make_channel<TrayEvent>();
  tray_events_ = std::move(sender);
  tray_events_consumer_ = cx.spawn([receiver = std::move(receiver), window = window_id_](
                                       toolkit::WeakEntity<Workspace> self,
                                       toolkit::AsyncApp acx) -> boost::asio::awaitable<void> {
    while (auto event = co_await receiver.recv()) {
      auto applied = self.update(acx, [&](Workspace& ws, Cx& cx) {
        (void)toolkit::AnyWindowHandle(window).update(
            cx, [&](toolkit::Window& w, toolkit::App&) { ws.handle_tray_event(*event, w, cx); });
      });
      if (!applied) co_return;
    }
  });
  start_tray_event_producers(cx);
}

void Workspace::handle_tray_event(const TrayEvent& event, toolkit::Window& window, Cx& cx) {
  std::visit(
      kestrov_kernel::overloaded{
          [&](TrayEvent::Show) { bring_forward(window); },
          [&](TrayEvent::NewSession) {
            // Forward even when the active tab already is an empty new session.
            bring_forward(window);
            start_new_session(window, cx);
          },
          [&](TrayEvent::OpenEntry entry) {
            if (entry.index >= tray_entries_.size()) return;
            bring_forward(window);
            const std::string key = tray_entries_[entry.index];
            open_side_session(key, window, cx);
          },
          [&](TrayEvent::Quit) {
            // After this update: quitting closes the windows, this one among them.
            cx.app().defer([](toolkit::App& app) { app.quit(); });
          },
          [&](TrayEvent::ToggleVovozUra) {
            // A window the user closed by other means counts as closed: a new one opens.
            if (close_previous_quick_ask(std::exchange(quick_ask_window_, std::nullopt), cx))
              return;
            std::optional<std::string> folder_name;
            if (current_folder_)
              folder_name = composer::folder_display_name(*current_folder_, kit::home_dir_env());
            auto opened = open_quick_ask_window(cx, quick_ask_window_options(cx),
                                                ui_state_.appearance, std::move(folder_name));
            if (!opened) {
              kestrov_kernel::log::warn(LOG, "quick ask window did not open: {}",
                                        opened.error().text);
              return;
            }
            quick_ask_window_ = opened->id();
          },
      },
      event.value);
}

}  // namespace kestrov_ide::workspace
