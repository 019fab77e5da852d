#pragma once

#include <string>
#include <string_view>

#include "toolkit/forward.h"

// The paste keys the attach button and its menu mention, from the keys bound to paste in
// the text inputs, so the hint names this platform's keys and a user's own binding.
namespace kestrov_ide::workspace::composer {

// The label of the first key binding that pastes into a text input ("Ctrl+V"); empty
// when paste has no key.
std::string paste_key_label(const toolkit::Keymap& keymap);

// "Paste image from clipboard (Ctrl+V)", without the brackets when `key_label` is empty.
std::string paste_image_entry_text(std::string_view key_label);
// The attach button's tooltip: "Attach files or images (or paste with Ctrl+V / drag &
// drop)", or without the paste keys when `key_label` is empty.
std::string attach_button_tooltip(std::string_view key_label);

}  // namespace kestrov_ide::workspace::composer
