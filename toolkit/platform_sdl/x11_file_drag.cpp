#include "toolkit/platform_sdl/x11_file_drag.h"

#include <xcb/xcb.h>

#include <algorithm>

#include "toolkit/platform_sdl/uri_list.h"

namespace toolkit::sdl {

namespace {
constexpr std::uint32_t MORE_THAN_THREE_TYPES = 1;
}

X11FileDrag::X11FileDrag(X11Selections& selections)
    : selections_(selections),
      enter_(selections.atom("XdndEnter")),
      position_(selections.atom("XdndPosition")),
      leave_(selections.atom("XdndLeave")),
      drop_(selections.atom("XdndDrop")),
      type_list_(selections.atom("XdndTypeList")),
      uri_list_(selections.atom("text/uri-list")) {}

bool X11FileDrag::offers_files(std::uint32_t source, const std::array<std::uint32_t, 5>& data) {
  std::vector<std::uint32_t> types(data.begin() + 2, data.end());
  if (data[1] & MORE_THAN_THREE_TYPES) {
    // The full list sits on the source's window.
    auto list = selections_.read_property(source, type_list_);
    if (list && list->format == 32) {
      // A list of another type names none.
      types = list->type == XCB_ATOM_ATOM ? as_atoms(list->bytes) : std::vector<std::uint32_t>{};
    }
  }
  return std::find(types.begin(), types.end(), uri_list_) != types.end();
}

std::optional<Point> X11FileDrag::window_point(std::uint32_t window, std::uint32_t root_xy) {
  xcb_connection_t* connection = selections_.connection();
  auto x = static_cast<std::int16_t>(root_xy >> 16),
       y = static_cast<std::int16_t>(root_xy & 0xffff);
  auto reply = owned_reply(xcb_translate_coordinates_reply(
      connection, xcb_translate_coordinates(connection, selections_.root(), window, x, y),
      nullptr));
  if (!reply) return std::nullopt;
  return Point{static_cast<float>(reply->dst_x), static_cast<float>(reply->dst_y)};
}

std::optional<FileDragEvent> X11FileDrag::handle(std::uint32_t window, std::uint32_t type,
                                                 const std::array<std::uint32_t, 5>& data) {
  std::uint32_t source = data[0];
  if (type == enter_) {
    drag_.reset();
    if (offers_files(source, data)) drag_ = Drag{window, source, std::nullopt};
    return std::nullopt;
  }
  if (!drag_ || drag_->window != window || drag_->source != source) return std::nullopt;
  if (type == position_) {
    auto position = window_point(window, data[2]);
    if (!position) return std::nullopt;
    if (!drag_->paths) {
      // Asked once: the list does not change during a drag.
      auto list = selections_.convert("XdndSelection", "text/uri-list");
      drag_->paths = list ? parse_uri_list(as_text(*list)) : std::vector<std::string>{};
    }
    return FilesOver{*drag_->paths, *position};
  }
  if (type == leave_) {
    drag_.reset();
    return FilesLeft{};
  }
  if (type == drop_) {
    // The drop itself arrives through SDL with the files.
    drag_.reset();
  }
  return std::nullopt;
}

}  // namespace toolkit::sdl
