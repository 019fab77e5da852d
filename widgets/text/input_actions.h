#pragma once

#include <string_view>

#include "toolkit/forward.h"

// The editing commands of every text input. The library handles them in the inputs;
// a program only dispatches them (from a menu, say).
namespace widgets::input {

// The key context of text inputs; the default keys below are bound in it.
inline constexpr std::string_view KEY_CONTEXT = "TextInput";

struct Undo {
  static constexpr std::string_view action_name = "input::Undo";
};
struct Redo {
  static constexpr std::string_view action_name = "input::Redo";
};
struct Cut {
  static constexpr std::string_view action_name = "input::Cut";
};
struct Copy {
  static constexpr std::string_view action_name = "input::Copy";
};
struct Paste {
  static constexpr std::string_view action_name = "input::Paste";
};
struct SelectAll {
  static constexpr std::string_view action_name = "input::SelectAll";
};

// Registers the actions with the app and binds their default keys in KEY_CONTEXT, once
// per app; the input element calls it before it draws.
void install_input_actions(toolkit::App& app);

}  // namespace widgets::input
