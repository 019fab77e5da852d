#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "kernel/bilingual.h"
#include "toolkit/input/action.h"

namespace kestrov_ide {

// One row of the shortcut sheet and of the settings' Shortcuts page.
struct ShortcutSpec {
  std::string_view id;
  // Read with `label.pick()` when drawn, so a change of language shows at once.
  kestrov_kernel::TextPair label;
  // "secondary" stands for ctrl (see settings::custom_shortcut_keys).
  std::string_view default_keys;
  // Null for keys a view handles itself (the composer, the diff review, the question
  // card); only rows with an action take the user's own keys.
  toolkit::BoxedAction (*action)() = nullptr;
  // Index into SHORTCUT_GROUPS.
  std::uint8_t group = 0;
};

// The titles the rows are listed under, by group.
inline constexpr kestrov_kernel::TextPair SHORTCUT_GROUPS[] = {
    {"Chung", "General"},
    {"Phiên", "Session"},
    {"Workbench", "Workbench"},
    {"Xem lại diff", "Diff review"},
    {"Thẻ câu hỏi", "Question card"},
};

// A fresh list of the 40 rows, in the order they are shown.
std::vector<ShortcutSpec> default_shortcuts();

}  // namespace kestrov_ide
