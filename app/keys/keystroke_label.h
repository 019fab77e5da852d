#pragma once

#include <string>
#include <string_view>

namespace kestrov_ide {

// The label a user sees for a binding text: "ctrl-shift-p" gives "Ctrl+Shift+P",
// "secondary--" gives "Ctrl+-", "shift-enter" gives "Shift+↵". Modifiers keep their
// written order; a piece that is no known modifier is shown as written; a text that
// is no binding ("1–4") comes back upper-cased where it has case, else unchanged.
std::string format_keystroke_label(std::string_view keys);

}  // namespace kestrov_ide
