#pragma once

#include <cstdint>
#include <string_view>

#include "toolkit/element/div.h"
#include "toolkit/element/leaf_elements.h"
#include "toolkit/forward.h"
#include "widgets/icons/icon_name.h"

// The rows of the left sidebar: 32 px high with rounded corners, a grey fill on the
// current row and a lighter one under the pointer on the others. A label that does not
// fit ends in "…" and never widens the row. The rows carry their id and no handler: the
// caller attaches the click that opens the destination or session.
//
//   list.child(nav_item("nav-today", IconName::Sun, tr("Hôm nay", "Today"), on_today, cx)
//                  .on_click(open_today))
namespace kestrov_ide::kit {

// A destination row: the icon (in the accent on the current row), then the label. Every
// row has a 1-px border, seen only on the current one, so all rows are the same size.
toolkit::Div& nav_item(std::string_view id, widgets::IconName icon, std::string_view label,
                       bool current, const toolkit::App& app);
// The same row with an icon the caller built ("icons/message-circle.svg"); its picture
// is kept, its size and colour become the row's.
toolkit::Div& nav_item_with_icon(std::string_view id, toolkit::Svg& icon, std::string_view label,
                                 bool current, const toolkit::App& app);
// A row without icon for an item of a list, such as a session by its index and title:
// opaque greys and the text colour on every row.
toolkit::Div& nav_text_item(std::string_view name, std::uint64_t index, std::string_view label,
                            bool current, const toolkit::App& app);

}  // namespace kestrov_ide::kit
