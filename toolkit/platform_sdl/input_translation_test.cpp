#include "toolkit/platform_sdl/input_translation.h"

#include <gtest/gtest.h>

namespace toolkit::sdl {
namespace {

struct KeyCase {
  SDL_Keycode keycode;
  Uint16 keymod;
  std::optional<std::string> typed_text;
  // The keystroke's text form and produced text; an empty form means no keystroke.
  std::string expected;
  std::optional<std::string> key_char;
};

TEST(InputTranslation, KeyPressesBecomeKeystrokesTheKeymapParses) {
  const KeyCase cases[] = {
      {SDLK_a, KMOD_NONE, "a", "a", "a"},
      {SDLK_a, KMOD_LSHIFT, "A", "shift-a", "A"},
      // With ctrl the platform gives no text: the key still says what it produces.
      {SDLK_k, KMOD_LCTRL, std::nullopt, "ctrl-k", "k"},
      {SDLK_p, KMOD_RCTRL | KMOD_LSHIFT, std::nullopt, "ctrl-shift-p", "P"},
      // Shifted punctuation keeps the unshifted key name and produces the shifted text.
      {SDLK_EQUALS, KMOD_LCTRL | KMOD_LSHIFT, std::nullopt, "ctrl-shift-=", "+"},
      {SDLK_MINUS, KMOD_LCTRL, std::nullopt, "ctrl--", "-"},
      {SDLK_RIGHTBRACKET, KMOD_LCTRL | KMOD_RSHIFT, std::nullopt, "ctrl-shift-]", "}"},
      {SDLK_SLASH, KMOD_LSHIFT, "?", "shift-/", "?"},
      // The layout's text wins over the US table (a German keyboard's shift-7 is "/").
      {SDLK_7, KMOD_LSHIFT, "/", "shift-7", "/"},
      {SDLK_RETURN, KMOD_NONE, std::nullopt, "enter", std::nullopt},
      {SDLK_KP_ENTER, KMOD_LALT, std::nullopt, "alt-enter", std::nullopt},
      {SDLK_SPACE, KMOD_LALT | KMOD_LSHIFT, std::nullopt, "alt-shift-space", " "},
      {SDLK_ESCAPE, KMOD_NONE, std::nullopt, "escape", std::nullopt},
      {SDLK_BACKSPACE, KMOD_LGUI, std::nullopt, "cmd-backspace", std::nullopt},
      {SDLK_DELETE, KMOD_NONE, std::nullopt, "delete", std::nullopt},
      {SDLK_PAGEDOWN, KMOD_NONE, std::nullopt, "pagedown", std::nullopt},
      {SDLK_F2, KMOD_NONE, std::nullopt, "f2", std::nullopt},
      {SDLK_F13, KMOD_LCTRL, std::nullopt, "ctrl-f13", std::nullopt},
      {SDLK_F24, KMOD_NONE, std::nullopt, "f24", std::nullopt},
      {SDLK_KP_7, KMOD_NONE, "7", "7", "7"},
      // Lock keys are not modifiers.
      {SDLK_b, KMOD_CAPS | KMOD_NUM, "B", "b", "B"},
      // A key of a non-Latin layout is named by its character.
      {static_cast<SDL_Keycode>(U'ж'), KMOD_NONE, "ж", "ж", "ж"},
      // Modifier keys alone and keys without a name are no keystrokes.
      {SDLK_LSHIFT, KMOD_LSHIFT, std::nullopt, "", std::nullopt},
      {SDLK_RCTRL, KMOD_RCTRL, std::nullopt, "", std::nullopt},
      {SDLK_CAPSLOCK, KMOD_NONE, std::nullopt, "", std::nullopt},
      {SDLK_AUDIOPLAY, KMOD_NONE, std::nullopt, "", std::nullopt},
  };
  for (const auto& c : cases) {
    auto keystroke = translate_key(c.keycode, c.keymod, c.typed_text);
    SCOPED_TRACE(c.expected + " from keycode " + std::to_string(c.keycode));
    if (c.expected.empty()) {
      EXPECT_FALSE(keystroke.has_value());
      continue;
    }
    ASSERT_TRUE(keystroke.has_value());
    EXPECT_EQ(keystroke->unparse(), c.expected);
    EXPECT_EQ(keystroke->key_char, c.key_char);
    // The name is one the keymap's parser reads back as the same keys.
    auto parsed = Keystroke::parse(keystroke->unparse());
    ASSERT_TRUE(parsed.has_value()) << parsed.error().text;
    EXPECT_TRUE(parsed->same_keys(*keystroke));
  }
}

TEST(InputTranslation, ShiftedPunctuationTriggersBindingsThatNameTheCharacter) {
  auto plus = Keystroke::parse("ctrl-+");
  auto typed = translate_key(SDLK_EQUALS, KMOD_LCTRL | KMOD_LSHIFT, std::nullopt);
  ASSERT_TRUE(plus && typed);
  EXPECT_TRUE(plus->matches(*typed));
  auto equals = Keystroke::parse("ctrl-=");
  EXPECT_FALSE(equals->matches(*typed));
  auto unshifted = translate_key(SDLK_EQUALS, KMOD_LCTRL, std::nullopt);
  EXPECT_TRUE(equals->matches(*unshifted));
  EXPECT_FALSE(plus->matches(*unshifted));
}

TEST(InputTranslation, ButtonsCursorsAndWindowAreas) {
  EXPECT_EQ(translate_button(SDL_BUTTON_LEFT), MouseButton::Left);
  EXPECT_EQ(translate_button(SDL_BUTTON_RIGHT), MouseButton::Right);
  EXPECT_EQ(translate_button(SDL_BUTTON_MIDDLE), MouseButton::Middle);
  EXPECT_EQ(translate_button(SDL_BUTTON_X1), MouseButton::Back);
  EXPECT_EQ(translate_button(SDL_BUTTON_X2), MouseButton::Forward);
  EXPECT_EQ(translate_button(9), std::nullopt);

  EXPECT_EQ(system_cursor(CursorStyle::Ibeam), SDL_SYSTEM_CURSOR_IBEAM);
  EXPECT_EQ(system_cursor(CursorStyle::PointingHand), SDL_SYSTEM_CURSOR_HAND);
  EXPECT_EQ(system_cursor(CursorStyle::ResizeDiagonalDown), SDL_SYSTEM_CURSOR_SIZENWSE);
  EXPECT_EQ(system_cursor(CursorStyle::ResizeDiagonalUp), SDL_SYSTEM_CURSOR_SIZENESW);

  EXPECT_EQ(hit_test_result(WindowArea::Client), SDL_HITTEST_NORMAL);
  EXPECT_EQ(hit_test_result(WindowArea::Drag), SDL_HITTEST_DRAGGABLE);
  EXPECT_EQ(hit_test_result(WindowArea::ResizeTopLeft), SDL_HITTEST_RESIZE_TOPLEFT);
  EXPECT_EQ(hit_test_result(WindowArea::ResizeBottomRight), SDL_HITTEST_RESIZE_BOTTOMRIGHT);
}

TEST(InputTranslation, NotchedWheelsScrollThreeLinesAndSmoothOnesPixels) {
  struct Case {
    float x, y;
    bool flipped;
    bool shift;
    ScrollDelta expected;
  };
  const Case cases[] = {
      {0, 1, false, false, ScrollDelta::lines({0, -3})},  // SDL's up is the content's up
      {0, -2, false, false, ScrollDelta::lines({0, 6})},
      {1, 1, true, false, ScrollDelta::lines({-3, 3})},  // natural scrolling turns both axes
      {0, 0.25f, false, false, ScrollDelta::pixels({0, -2.5f})},
      {1.5f, 0, true, false, ScrollDelta::pixels({-15, 0})},
      {2, -0.5f, false, false, ScrollDelta::pixels({20, 5})},  // one axis smooth: both pixels
      // Shift turns a vertical wheel sideways; a sideways one stays as it is.
      {0, -1, false, true, ScrollDelta::lines({3, 0})},
      {0, 0.5f, false, true, ScrollDelta::pixels({-5, 0})},
      {1, 0, false, true, ScrollDelta::lines({3, 0})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wheel_delta(c.x, c.y, c.flipped, c.shift), c.expected)
        << c.x << "," << c.y << (c.shift ? " shift" : "");
  }
}

TEST(InputTranslation, ModifiersIgnoreLockKeys) {
  EXPECT_EQ(translate_modifiers(KMOD_CAPS | KMOD_NUM | KMOD_MODE), Modifiers{});
  Modifiers all{.control = true, .alt = true, .shift = true, .platform = true};
  EXPECT_EQ(translate_modifiers(KMOD_RCTRL | KMOD_RALT | KMOD_RSHIFT | KMOD_RGUI), all);
}

}  // namespace
}  // namespace toolkit::sdl
