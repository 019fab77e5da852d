#include "toolkit/platform_linux/desktop_services.h"

#include <cstring>

#include "toolkit/platform_linux/appearance_setting.h"
#include "toolkit/platform_linux/bus_thread.h"
#include "toolkit/platform_linux/desktop_requests.h"
#include "toolkit/platform_linux/portal_names.h"

namespace toolkit::platform_linux {

DesktopServices::DesktopServices(DesktopServicesOptions options)
    : options_(std::move(options)), bus_(std::make_unique<BusThread>(options_.bus_address)) {}

DesktopServices::~DesktopServices() {
  alive_.reset();
  // Work and replies still drained while the loop ends reach the services through `bus_`,
  // so it stays set until the thread has finished.
  bus_->stop();
  bus_.reset();
  for (auto& [id, request] : requests_) {
    if (request->done) request->done(std::unexpected(DesktopError{"the program is closing"}));
  }
}

void DesktopServices::watch_appearance(std::function<void(WindowAppearance)> on_change) {
  bus_->invoke([this, on_change = std::move(on_change)]() mutable {
    appearance_changed_ = std::move(on_change);
    if (appearance_subscription_ == 0) {
      appearance_subscription_ =
          bus_->subscribe(portal::BUS_NAME, portal::SETTINGS, "SettingChanged", portal::OBJECT_PATH,
                          [this](GVariant* parameters) {
                            if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(ssv)"))) return;
                            const char* name_space = nullptr;
                            const char* key = nullptr;
                            GVariant* raw_value = nullptr;
                            g_variant_get(parameters, "(&s&sv)", &name_space, &key, &raw_value);
                            VariantPtr value(raw_value);
                            if (std::strcmp(name_space, portal::APPEARANCE_NAMESPACE) != 0 ||
                                std::strcmp(key, portal::COLOR_SCHEME_KEY) != 0) {
                              return;
                            }
                            if (auto appearance = appearance_from_color_scheme(value.get())) {
                              set_appearance(*appearance);
                            }
                          });
    }
    read_appearance("ReadOne");
  });
}

// Older portals only have Read, which wraps the value in one more variant.
void DesktopServices::read_appearance(const char* method) {
  bus_->call({portal::BUS_NAME, portal::OBJECT_PATH, portal::SETTINGS, method,
              g_variant_new("(ss)", portal::APPEARANCE_NAMESPACE, portal::COLOR_SCHEME_KEY)},
             [this, method](VariantPtr reply, const GError* error) {
               if (error) {
                 if (g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD) &&
                     std::strcmp(method, "ReadOne") == 0) {
                   read_appearance("Read");
                 }
                 // Without a portal or the setting the appearance stays light.
                 return;
               }
               VariantPtr value(g_variant_get_child_value(reply.get(), 0));
               if (auto appearance = appearance_from_color_scheme(value.get())) {
                 set_appearance(*appearance);
               }
             });
}

void DesktopServices::set_appearance(WindowAppearance appearance) {
  if (appearance_.exchange(appearance) != appearance && appearance_changed_) {
    appearance_changed_(appearance);
  }
}

}  // namespace toolkit::platform_linux
