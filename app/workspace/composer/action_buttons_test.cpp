#include "app/workspace/composer/action_buttons.h"

#include <gtest/gtest.h>

#include "app/keys/keystroke_label.h"
#include "app/workspace/composer/paste_hint.h"
#include "kernel/testing_language.h"
#include "toolkit/input/keymap.h"
#include "widgets/text/input_actions.h"

namespace kestrov_ide::workspace::composer {
namespace {

TEST(ComposerButtonsTest, BlankTextIsNoContentButAttachmentsAndCommandsAre) {
  EXPECT_FALSE(composer_has_content("", 0, false));
  EXPECT_FALSE(composer_has_content("  \n\t \r\n ", 0, false));
  EXPECT_TRUE(composer_has_content(" x ", 0, false));
  EXPECT_TRUE(composer_has_content("\n", 1, false));
  EXPECT_TRUE(composer_has_content("", 0, true));
}

TEST(ComposerButtonsTest, TheButtonFollowsTheTurnTheContentAndTheEngine) {
  using enum ComposerButton;
  struct Case {
    bool running, content, ready, stopped;
    ComposerButton button;
    std::uint32_t count;
  };
  const Case cases[] = {
      // A running turn: Stop, and Add to queue once there is something sendable.
      {true, true, true, false, Queue, 2},
      {true, true, true, true, Queue, 2},
      {true, false, true, false, None, 1},
      {true, true, false, false, None, 1},
      {true, false, false, true, None, 1},
      // Idle.
      {false, true, true, false, Send, 1},
      {false, true, true, true, Send, 1},
      {false, true, false, false, SendDisabled, 1},
      {false, true, false, true, SendDisabled, 1},
      {false, false, true, true, Continue, 1},
      {false, false, true, false, SendDisabled, 1},
      {false, false, false, true, SendDisabled, 1},
      {false, false, false, false, SendDisabled, 1},
  };
  for (const Case& c : cases) {
    const ComposerButtonFacts facts{c.running, c.content, c.ready, c.stopped};
    SCOPED_TRACE(::testing::Message() << "running " << c.running << " content " << c.content
                                      << " ready " << c.ready << " stopped " << c.stopped);
    EXPECT_EQ(composer_button(facts), c.button);
    EXPECT_EQ(composer_action_button_count(facts), c.count);
  }
}

TEST(ComposerButtonsTest, HintsInBothLanguages) {
  struct Case {
    ComposerHintFacts facts;
    std::optional<ComposerHint> hint;
    const char* en;
    const char* vi;
  };
  const Case cases[] = {
      {{.waiting = true, .running = true, .has_messages = true},
       ComposerHint::Waiting,
       "Waiting: 6 sessions are already running",
       "Đang chờ: đã có 6 phiên chạy"},
      {{.running = true, .has_messages = true},
       ComposerHint::EnterWhileRunning,
       "Enter to send · new messages wait after this turn",
       "Enter để gửi · câu mới sẽ chờ sau lượt này"},
      {{.has_messages = true}, std::nullopt, "", ""},
      {{},
       ComposerHint::EnterToSend,
       "Enter to send · ⇧Enter for new line",
       "Enter để gửi · ⇧Enter xuống dòng"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(composer_hint(c.facts), c.hint);
    if (!c.hint) continue;
    {
      kestrov_kernel::ScopedUiLanguage english(true);
      EXPECT_EQ(composer_hint_text(*c.hint), c.en);
    }
    kestrov_kernel::ScopedUiLanguage vietnamese(false);
    EXPECT_EQ(composer_hint_text(*c.hint), c.vi);
  }
}

TEST(PasteHintTest, NamesTheKeysBoundToPaste) {
  toolkit::Keymap keymap;
  EXPECT_EQ(paste_key_label(keymap), "");
  keymap.add_bindings({
      toolkit::KeyBinding::of("ctrl-v", widgets::input::Paste{}, "TextInput"),
      toolkit::KeyBinding::of("shift-insert", widgets::input::Paste{}, "TextInput"),
      toolkit::KeyBinding::of("ctrl-c", widgets::input::Copy{}, "TextInput"),
  });
  const std::string label = paste_key_label(keymap);
  EXPECT_EQ(label, "Ctrl+V");

  kestrov_kernel::ScopedUiLanguage english(true);
  EXPECT_EQ(paste_image_entry_text(label), "Paste image from clipboard (Ctrl+V)");
  EXPECT_EQ(attach_button_tooltip(label),
            "Attach files or images (or paste with Ctrl+V / drag & drop)");
  EXPECT_EQ(paste_image_entry_text(""), "Paste image from clipboard");
  EXPECT_EQ(attach_button_tooltip(""), "Attach files or images (or drag & drop)");
  {
    kestrov_kernel::ScopedUiLanguage vietnamese(false);
    EXPECT_EQ(paste_image_entry_text(label), "Dán ảnh từ bộ nhớ tạm (Ctrl+V)");
    EXPECT_EQ(attach_button_tooltip(label),
              "Đính kèm file hoặc hình ảnh (cũng có thể dán ảnh Ctrl+V hoặc kéo-thả)");
  }

  // Keys freed from paste are not offered; the next binding is.
  keymap.add_bindings({toolkit::KeyBinding::of("ctrl-v", toolkit::NoAction{}, "TextInput")});
  EXPECT_EQ(paste_key_label(keymap), format_keystroke_label("shift-insert"));
}

}  // namespace
}  // namespace kestrov_ide::workspace::composer
