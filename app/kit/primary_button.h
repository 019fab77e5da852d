#pragma once

#include <cstdint>
#include <string_view>

#include "toolkit/element/div.h"
#include "toolkit/forward.h"
#include "widgets/icons/icon_name.h"

// The square icon button of the terminal's toolbar and the other console surfaces, in the
// console palette: the icon at 78 % until the pointer brings a filled square and full
// strength. The caller attaches the click listener.
//
//   toolbar.child(primary_button("terminal-new", widgets::IconName::Plus,
//                                tr("Terminal mới", "New terminal"), cx)
//                     .on_click(open_terminal))
namespace kestrov_ide::kit {

toolkit::Div& primary_button(std::string_view name, widgets::IconName icon, std::string_view hint,
                             const toolkit::App& app);
// One per row of a list ("terminal-close" for each open terminal).
toolkit::Div& primary_button_with(std::string_view name, std::uint64_t index,
                                  widgets::IconName icon, std::string_view hint,
                                  const toolkit::App& app);

}  // namespace kestrov_ide::kit
