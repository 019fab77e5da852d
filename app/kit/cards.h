#pragma once

#include <optional>
#include <string_view>

#include "toolkit/element/div.h"
#include "toolkit/forward.h"
#include "widgets/icons/icon_name.h"

// The surfaces most pages are built from: a card that holds a group of controls, the
// header that titles it, the header of a modal sheet, and the label of a group of rows.
namespace kestrov_ide::kit {

// An empty rounded panel with a hairline border that clips its children to its corners.
// The caller adds padding, sizes and children.
toolkit::Div& card(const toolkit::App& app);

// A card's 44-px title row: the icon in the muted colour when given, then the title at
// 15 px semi-bold in the window's text colour. A long title wraps; the row keeps its
// height when the card is short of room.
toolkit::Div& card_header(std::string_view title, std::optional<widgets::IconName> icon,
                          const toolkit::App& app);

// A sheet's title row: the icon `icon_name` ("icons/{}.svg") on a small accent tile,
// then the title on one line, cut with "…" when it does not fit.
toolkit::Div& sheet_header(std::string_view icon_name, std::string_view title,
                           const toolkit::App& app);

// A small muted title of a group of rows, shown in capitals ("ß" gives "SS", accents
// stay).
toolkit::Div& section_label(std::string_view text, const toolkit::App& app);

}  // namespace kestrov_ide::kit
