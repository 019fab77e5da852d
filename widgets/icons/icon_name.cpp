#include "widgets/icons/icon_name.h"

#include <algorithm>

namespace widgets {

const std::array<std::string_view, ICON_COUNT> ICON_NAMES{{
    "a-large-small",
    "arrow-down",
    "arrow-left",
    "arrow-right",
    "arrow-up",
    "asterisk",
    "ban",
    "battery",
    "battery-charging",
    "battery-full",
    "battery-low",
    "battery-medium",
    "battery-warning",
    "bell",
    "book-open",
    "bot",
    "building-2",
    "calendar",
    "case-sensitive",
    "chart-pie",
    "check",
    "chevron-down",
    "chevron-left",
    "chevron-right",
    "chevron-up",
    "chevrons-up-down",
    "circle-alert",
    "circle-check",
    "circle-user",
    "circle-x",
    "close",
    "copy",
    "cpu",
    "dash",
    "delete",
    "ellipsis",
    "ellipsis-vertical",
    "external-link",
    "eye",
    "eye-off",
    "file",
    "file-text",
    "folder",
    "folder-closed",
    "folder-open",
    "frame",
    "gallery-vertical-end",
    "github",
    "globe",
    "hard-drive",
    "heart",
    "heart-off",
    "inbox",
    "info",
    "inspector",
    "layout-dashboard",
    "loader",
    "loader-circle",
    "map",
    "maximize",
    "memory-stick",
    "menu",
    "mic",
    "minimize",
    "minus",
    "moon",
    "network",
    "palette",
    "panel-bottom",
    "panel-bottom-open",
    "panel-left",
    "panel-left-close",
    "panel-left-open",
    "panel-right",
    "panel-right-close",
    "panel-right-open",
    "pause",
    "play",
    "plus",
    "redo",
    "redo-2",
    "refresh-cw",
    "replace",
    "resize-corner",
    "rotate-cw",
    "search",
    "settings",
    "settings-2",
    "sort-ascending",
    "sort-descending",
    "square",
    "square-terminal",
    "star",
    "star-fill",
    "star-off",
    "sun",
    "thumbs-down",
    "thumbs-up",
    "triangle-alert",
    "undo",
    "undo-2",
    "user",
    "window-close",
    "window-maximize",
    "window-minimize",
    "window-restore",
}};

std::string_view icon_name_text(IconName icon) {
  auto number = static_cast<std::size_t>(icon);
  return number < ICON_COUNT ? ICON_NAMES[number] : std::string_view();
}

std::optional<IconName> icon_from_number(std::uint8_t number) {
  if (number >= ICON_COUNT) return std::nullopt;
  return static_cast<IconName>(number);
}

std::optional<IconName> icon_from_name(std::string_view name) {
  auto found = std::lower_bound(ICON_NAMES.begin(), ICON_NAMES.end(), name);
  if (found == ICON_NAMES.end() || *found != name) return std::nullopt;
  return static_cast<IconName>(found - ICON_NAMES.begin());
}

std::string icon_asset_path(IconName icon) {
  return "icons/" + std::string(icon_name_text(icon)) + ".svg";
}

}  // namespace widgets
