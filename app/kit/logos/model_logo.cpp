#include "app/kit/logos/model_logo.h"

#include <fmt/format.h>

#include "app/kit/logos/provider_rules.h"
#include "app/kit/palette.h"
#include "toolkit/element/leaf_elements.h"

namespace kestrov_ide::kit {
namespace {

// The muted text colour of the palette (#65656D light, #A0A4AE dark).
constexpr std::size_t MUTED_ENTRY = 9;

}  // namespace

toolkit::AnyElement model_logo(std::string_view model, int size, const toolkit::App& app) {
  auto side = toolkit::px(static_cast<float>(size));
  if (auto provider = provider_for_model(model)) {
    return toolkit::img(fmt::format("providers/{}.png", *provider))
        .size(side)
        .rounded(toolkit::px(static_cast<float>(size) / 4))
        .flex_none();
  }
  return toolkit::svg("icons/sparkles.svg")
      .size(side)
      .flex_none()
      .text_color(palette_color(app, MUTED_ENTRY));
}

}  // namespace kestrov_ide::kit
