#include <gtest/gtest.h>

#include <string_view>

#include "app/keys/keystroke_label.h"

namespace kestrov_ide {
namespace {

TEST(KeystrokeLabel, ShowsModifiersInOrderThenTheKey) {
  struct Case {
    std::string_view keys;
    std::string_view label;
  };
  const Case cases[] = {
      {"ctrl-shift-p", "Ctrl+Shift+P"},
      {"secondary-k", "Ctrl+K"},
      {"ctrl--", "Ctrl+-"},  // the minus key
      {"secondary--", "Ctrl+-"},
      {"secondary-=", "Ctrl++"},
      {"shift-enter", "Shift+↵"},
      {"escape", "Esc"},
      {"f2", "F2"},
      {"ctrl-shift-tab", "Ctrl+Shift+Tab"},
      {"secondary-alt-\\", "Ctrl+Alt+\\"},
      {"alt-up", "Alt+↑"},
      {"down", "↓"},
      {"shift-left", "Shift+←"},
      {"ctrl-right", "Ctrl+→"},
      {"alt-space", "Alt+Space"},
      {"ctrl-backspace", "Ctrl+⌫"},
      {"cmd-k", "Win+K"},  // the "cmd" key is the Windows key on this platform
      {"fn-f12", "Fn+F12"},
      {"shift-ctrl-p", "Shift+Ctrl+P"},  // written order, not a canonical one
      {"super-k", "super+K"},            // an unknown piece as written
      {"1–4", "1–4"},                    // not a binding: no "-" in it, shown as is
      {"ctrl-đ", "Ctrl+đ"},              // no ASCII case: the bytes stay whole
      {"ctrl-shift-]", "Ctrl+Shift+]"},
      {"ctrl-`", "Ctrl+`"},
      {"-", ""},
      {"--", "-"},
      {"ctrl--shift-k", "Ctrl+Shift+K"},  // empty pieces are dropped
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(format_keystroke_label(c.keys), c.label) << c.keys;
}

}  // namespace
}  // namespace kestrov_ide
