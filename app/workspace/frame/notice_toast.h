#pragma once

#include <cstdint>
#include <string_view>

#include "toolkit/element/element.h"
#include "toolkit/element/interactivity.h"
#include "toolkit/forward.h"

namespace kestrov_ide::workspace::frame {

// The window's one notice, floating above the status bar: a card led by a dot in the
// colour of its kind (0 information, 1 warning, 2 error) with the text and a close
// button ("notice-dismiss"). The card is "notice"; it stays until a new notice
// replaces it or the user closes it. Nothing for an empty text.
toolkit::AnyElement notice_toast(std::uint8_t kind, std::string_view text,
                                 toolkit::ClickHandler dismiss, const toolkit::App& app);

}  // namespace kestrov_ide::workspace::frame
