#include "widgets/icons/icon.h"

#include <fmt/format.h>

#include "kernel/log.h"
#include "widgets/icons/logged_once.h"

namespace widgets {
namespace {

constexpr std::string_view TARGET = "widgets::icons";

toolkit::Svg& nothing_drawn(std::string_view why) {
  if (first_time(why)) kestrov_kernel::log::warn(TARGET, "{}", why);
  return toolkit::svg("").hidden();
}

}  // namespace

toolkit::Svg& icon(IconName name) {
  std::string_view text = icon_name_text(name);
  if (text.empty()) {
    return nothing_drawn(fmt::format("no icon has the number {}: nothing is drawn for it",
                                     static_cast<unsigned>(name)));
  }
  return toolkit::svg(icon_asset_path(name)).size_full();
}

toolkit::Svg& svg_icon(std::string_view name) {
  if (name.empty()) return nothing_drawn("an icon without a name: nothing is drawn for it");
  return toolkit::svg(fmt::format("icons/{}.svg", name)).size_full();
}

}  // namespace widgets
