#pragma once

#include <SDL2/SDL.h>

#include <optional>
#include <string>
#include <string_view>

#include "toolkit/input/keystroke.h"
#include "toolkit/window/platform.h"

// Pure translations from SDL's input vocabulary into the toolkit's.
namespace toolkit::sdl {

Modifiers translate_modifiers(Uint16 keymod);

// The key's name as key bindings spell it ("a", "=", "enter", "f5"), without shift
// applied. Nothing for keys that only modify (shift, ctrl, ...) or have no name.
std::optional<std::string> key_name(SDL_Keycode keycode);

// The text a key produces with shift held on a US layout ("=" gives "+", "a" gives
// "A"); nothing when the key produces no character. Used when the platform sends no
// text for the keystroke (with ctrl held).
std::optional<std::string> shifted_character(std::string_view key);

// A key press as the keymap sees it. `typed_text` is the text the platform produced
// for the press, if any; without it the produced text is derived from the key.
std::optional<Keystroke> translate_key(SDL_Keycode keycode, Uint16 keymod,
                                       std::optional<std::string> typed_text);

std::optional<MouseButton> translate_button(Uint8 button);

// A wheel event's movement from SDL's precise values (positive y is up there, down
// here; `flipped` for natural scrolling; `sideways` while Shift is held turns a vertical
// wheel horizontal). Whole steps come from a notched wheel and are three lines each;
// fractions come from touchpads and smooth wheels and are pixels.
ScrollDelta wheel_delta(float precise_x, float precise_y, bool flipped, bool sideways = false);

SDL_SystemCursor system_cursor(CursorStyle style);

SDL_HitTestResult hit_test_result(WindowArea area);

}  // namespace toolkit::sdl
