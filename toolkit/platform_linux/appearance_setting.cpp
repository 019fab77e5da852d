#include "toolkit/platform_linux/appearance_setting.h"

#include "toolkit/platform_linux/bus_thread.h"

namespace toolkit::platform_linux {

std::optional<WindowAppearance> appearance_from_color_scheme(GVariant* value) {
  if (!value) return std::nullopt;
  // Read answers v(v(u)), ReadOne v(u), the change signal u inside its own v.
  VariantPtr inner(g_variant_ref(value));
  while (g_variant_is_of_type(inner.get(), G_VARIANT_TYPE_VARIANT)) {
    inner.reset(g_variant_get_variant(inner.get()));
  }
  if (!g_variant_is_of_type(inner.get(), G_VARIANT_TYPE_UINT32)) return std::nullopt;
  return g_variant_get_uint32(inner.get()) == 1 ? WindowAppearance::Dark : WindowAppearance::Light;
}

}  // namespace toolkit::platform_linux
