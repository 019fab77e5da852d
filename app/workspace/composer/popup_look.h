#pragma once

#include <cstddef>
#include <functional>

#include "toolkit/element/div.h"
#include "toolkit/forward.h"

// What the composer's two popups share: the floating panel and its quiet headings.
namespace kestrov_ide::workspace::composer {

// What the pointer does to row `row` of a popup.
using PopupRowHandler = std::function<void(std::size_t row, toolkit::Window&, toolkit::App&)>;

struct PopupRowHandlers {
  // The pointer moved over the row.
  PopupRowHandler hover;
  // The left button went down on the row.
  PopupRowHandler press;
};

// A column on the surface colour, 6 px padding, 1 px border, 10 px corners, with the small
// two-layer drop shadow; `gap` apart its children.
toolkit::Div& popup_panel(float gap, const toolkit::App& app);

// A group heading or hint line: 11.5 px, medium weight, in the muted text colour.
toolkit::Div& popup_heading(const toolkit::App& app);

// A line of a popup: items centred, 8 px gap, 5 px above and below, 8 px at the sides.
toolkit::Div& popup_line();

// A line the pointer picks, row `row` of the popup: 6 px corners, a pointing hand;
// `highlight` is its background when highlighted, otherwise the quiet surface shows while
// the pointer is over it.
toolkit::Div& popup_row(std::size_t row, bool highlighted, toolkit::Hsla highlight,
                        const PopupRowHandlers& handlers, const toolkit::App& app);

}  // namespace kestrov_ide::workspace::composer
