#include "toolkit/platform_sdl/input_translation.h"

#include <array>
#include <cmath>
#include <utility>

namespace toolkit::sdl {

Modifiers translate_modifiers(Uint16 keymod) {
  Modifiers modifiers;
  modifiers.control = (keymod & KMOD_CTRL) != 0;
  modifiers.alt = (keymod & KMOD_ALT) != 0;
  modifiers.shift = (keymod & KMOD_SHIFT) != 0;
  modifiers.platform = (keymod & KMOD_GUI) != 0;
  return modifiers;
}

namespace {

constexpr std::array<std::pair<SDL_Keycode, std::string_view>, 18> NAMED_KEYS = {{
    {SDLK_RETURN, "enter"},
    {SDLK_KP_ENTER, "enter"},
    {SDLK_RETURN2, "enter"},
    {SDLK_ESCAPE, "escape"},
    {SDLK_TAB, "tab"},
    {SDLK_SPACE, "space"},
    {SDLK_BACKSPACE, "backspace"},
    {SDLK_DELETE, "delete"},
    {SDLK_INSERT, "insert"},
    {SDLK_HOME, "home"},
    {SDLK_END, "end"},
    {SDLK_PAGEUP, "pageup"},
    {SDLK_PAGEDOWN, "pagedown"},
    {SDLK_UP, "up"},
    {SDLK_DOWN, "down"},
    {SDLK_LEFT, "left"},
    {SDLK_RIGHT, "right"},
    {SDLK_KP_SPACE, "space"},
}};

// Keypad keys that give a character, named by it.
constexpr std::array<std::pair<SDL_Keycode, char>, 16> KEYPAD = {{
    {SDLK_KP_0, '0'},
    {SDLK_KP_1, '1'},
    {SDLK_KP_2, '2'},
    {SDLK_KP_3, '3'},
    {SDLK_KP_4, '4'},
    {SDLK_KP_5, '5'},
    {SDLK_KP_6, '6'},
    {SDLK_KP_7, '7'},
    {SDLK_KP_8, '8'},
    {SDLK_KP_9, '9'},
    {SDLK_KP_PERIOD, '.'},
    {SDLK_KP_DIVIDE, '/'},
    {SDLK_KP_MULTIPLY, '*'},
    {SDLK_KP_MINUS, '-'},
    {SDLK_KP_PLUS, '+'},
    {SDLK_KP_EQUALS, '='},
}};

constexpr std::string_view UNSHIFTED = "`1234567890-=[]\\;',./";
constexpr std::string_view SHIFTED = "~!@#$%^&*()_+{}|:\"<>?";

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::optional<std::string> key_name(SDL_Keycode keycode) {
  for (auto [code, name] : NAMED_KEYS) {
    if (code == keycode) return std::string(name);
  }
  for (auto [code, c] : KEYPAD) {
    if (code == keycode) return std::string(1, c);
  }
  if (keycode >= SDLK_F1 && keycode <= SDLK_F12) {
    return "f" + std::to_string(keycode - SDLK_F1 + 1);
  }
  if (keycode >= SDLK_F13 && keycode <= SDLK_F24) {
    return "f" + std::to_string(keycode - SDLK_F13 + 13);
  }
  // Other keys with a character have the layout's unshifted character as their code;
  // the rest carry the scancode mask.
  if ((keycode & SDLK_SCANCODE_MASK) != 0 || keycode <= 0x20 || keycode == SDLK_DELETE) {
    return std::nullopt;
  }
  auto c = static_cast<char32_t>(keycode);
  if (c >= 'A' && c <= 'Z') c = c - 'A' + 'a';
  std::string name;
  append_utf8(name, c);
  return name;
}

std::optional<std::string> shifted_character(std::string_view key) {
  if (key.size() != 1) return std::nullopt;
  char c = key[0];
  if (c >= 'a' && c <= 'z') return std::string(1, static_cast<char>(c - 'a' + 'A'));
  if (auto at = UNSHIFTED.find(c); at != std::string_view::npos) {
    return std::string(1, SHIFTED[at]);
  }
  return std::nullopt;
}

std::optional<Keystroke> translate_key(SDL_Keycode keycode, Uint16 keymod,
                                       std::optional<std::string> typed_text) {
  auto name = key_name(keycode);
  if (!name) return std::nullopt;
  Keystroke keystroke;
  keystroke.modifiers = translate_modifiers(keymod);
  keystroke.key = std::move(*name);
  if (typed_text && !typed_text->empty()) {
    keystroke.key_char = std::move(typed_text);
  } else if (keystroke.key == "space") {
    keystroke.key_char = " ";
  } else if (keystroke.key.size() == 1 || static_cast<unsigned char>(keystroke.key[0]) >= 0x80) {
    // A character key: shift applies on the US layout; other modifiers give no text
    // of their own, but the character still names what the key means.
    if (keystroke.modifiers.shift) {
      keystroke.key_char = shifted_character(keystroke.key);
    } else {
      keystroke.key_char = keystroke.key;
    }
  }
  return keystroke;
}

std::optional<MouseButton> translate_button(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
      return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
      return MouseButton::Middle;
    case SDL_BUTTON_X1:
      return MouseButton::Back;
    case SDL_BUTTON_X2:
      return MouseButton::Forward;
    default:
      return std::nullopt;
  }
}

SDL_SystemCursor system_cursor(CursorStyle style) {
  switch (style) {
    case CursorStyle::Ibeam:
      return SDL_SYSTEM_CURSOR_IBEAM;
    case CursorStyle::PointingHand:
      return SDL_SYSTEM_CURSOR_HAND;
    case CursorStyle::Crosshair:
      return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case CursorStyle::NotAllowed:
      return SDL_SYSTEM_CURSOR_NO;
    case CursorStyle::Grab:
      return SDL_SYSTEM_CURSOR_SIZEALL;
    case CursorStyle::ResizeLeftRight:
      return SDL_SYSTEM_CURSOR_SIZEWE;
    case CursorStyle::ResizeUpDown:
      return SDL_SYSTEM_CURSOR_SIZENS;
    case CursorStyle::ResizeDiagonalDown:
      return SDL_SYSTEM_CURSOR_SIZENWSE;
    case CursorStyle::ResizeDiagonalUp:
      return SDL_SYSTEM_CURSOR_SIZENESW;
    case CursorStyle::Wait:
      return SDL_SYSTEM_CURSOR_WAIT;
    case CursorStyle::Arrow:
    case CursorStyle::Hidden:
      return SDL_SYSTEM_CURSOR_ARROW;
  }
  return SDL_SYSTEM_CURSOR_ARROW;
}

SDL_HitTestResult hit_test_result(WindowArea area) {
  switch (area) {
    case WindowArea::Client:
      return SDL_HITTEST_NORMAL;
    case WindowArea::Drag:
      return SDL_HITTEST_DRAGGABLE;
    case WindowArea::ResizeTop:
      return SDL_HITTEST_RESIZE_TOP;
    case WindowArea::ResizeBottom:
      return SDL_HITTEST_RESIZE_BOTTOM;
    case WindowArea::ResizeLeft:
      return SDL_HITTEST_RESIZE_LEFT;
    case WindowArea::ResizeRight:
      return SDL_HITTEST_RESIZE_RIGHT;
    case WindowArea::ResizeTopLeft:
      return SDL_HITTEST_RESIZE_TOPLEFT;
    case WindowArea::ResizeTopRight:
      return SDL_HITTEST_RESIZE_TOPRIGHT;
    case WindowArea::ResizeBottomLeft:
      return SDL_HITTEST_RESIZE_BOTTOMLEFT;
    case WindowArea::ResizeBottomRight:
      return SDL_HITTEST_RESIZE_BOTTOMRIGHT;
  }
  return SDL_HITTEST_NORMAL;
}

ScrollDelta wheel_delta(float precise_x, float precise_y, bool flipped, bool sideways) {
  float flip = flipped ? -1.0f : 1.0f;
  Point delta{precise_x * flip, -precise_y * flip};
  // Shift turns a wheel that only goes up and down sideways.
  if (sideways && delta.x == 0) delta = {delta.y, 0};
  if (std::trunc(delta.x) == delta.x && std::trunc(delta.y) == delta.y) {
    // The usual three lines a notch: one line a notch crawls through a page.
    constexpr float LINES_PER_NOTCH = 3;
    return ScrollDelta::lines({delta.x * LINES_PER_NOTCH, delta.y * LINES_PER_NOTCH});
  }
  // SDL hands smooth scrolling over in steps of ten pixels.
  constexpr float PIXELS_PER_STEP = 10;
  return ScrollDelta::pixels({delta.x * PIXELS_PER_STEP, delta.y * PIXELS_PER_STEP});
}

}  // namespace toolkit::sdl
