// Desktop notifications through the notification server of the session.
#include "toolkit/platform_linux/bus_thread.h"
#include "toolkit/platform_linux/desktop_services.h"
#include "toolkit/platform_linux/portal_names.h"

namespace toolkit::platform_linux {

void DesktopServices::start_notify(std::string identifier, std::string title, std::string body,
                                   Done<OpenResult> done) {
  bus_->invoke([this, identifier = std::move(identifier), title = std::move(title),
                body = std::move(body), done = std::move(done)]() mutable {
    auto shown = notifications_.find(identifier);
    std::uint32_t replaces = shown == notifications_.end() ? 0 : shown->second;
    // No actions, no hints, the server's own display time.
    bus_->call(
        {portal::NOTIFICATIONS_NAME, portal::NOTIFICATIONS_PATH, portal::NOTIFICATIONS_NAME,
         "Notify",
         g_variant_new("(susssasa{sv}i)", options_.app_name.c_str(), replaces, "", title.c_str(),
                       body.c_str(), nullptr, nullptr, -1)},
        [this, identifier, done = std::move(done)](VariantPtr reply, const GError* error) mutable {
          if (error) {
            return done(std::unexpected(
                DesktopError{"the notification was not shown: " + error_text(error)}));
          }
          std::uint32_t id = 0;
          g_variant_get(reply.get(), "(u)", &id);
          notifications_[identifier] = id;
          done({});
        });
  });
}

}  // namespace toolkit::platform_linux
