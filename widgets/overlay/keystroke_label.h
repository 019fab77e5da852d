#pragma once

#include <string>

#include "toolkit/input/keystroke.h"

namespace widgets {

// A keystroke as people read it on a key hint or in a tooltip: "Ctrl+Shift+P", "Esc",
// "Alt+↑".
std::string keystroke_label(const toolkit::Keystroke& keystroke);

}  // namespace widgets
