#include "toolkit/platform_sdl/x11_scale.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "kernel/text.h"

namespace toolkit::sdl {

namespace {

template <class T>
std::optional<T> number(std::string_view text) {
  text = kestrov_kernel::trim_unicode(text);
  T value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<float> xft_dpi(std::string_view resources) {
  std::optional<float> found;
  kestrov_kernel::for_each_line(resources, [&](std::string_view line) {
    auto colon = line.find(':');
    if (colon == std::string_view::npos ||
        kestrov_kernel::trim_unicode(line.substr(0, colon)) != "Xft.dpi")
      return;
    // The last entry wins, as in the resource manager.
    if (auto dpi = number<float>(line.substr(colon + 1)); dpi && *dpi > 0) found = dpi;
  });
  return found;
}

float x11_scale_factor(std::optional<std::string_view> gdk_scale, std::optional<float> dpi) {
  if (gdk_scale) {
    if (auto scale = number<int>(*gdk_scale); scale && *scale >= 1) {
      return static_cast<float>(std::min(*scale, 4));
    }
  }
  if (!dpi) return 1;
  float quarters = std::round(*dpi / 96.0f * 4.0f) / 4.0f;
  return std::clamp(quarters, 1.0f, 4.0f);
}

}  // namespace toolkit::sdl
