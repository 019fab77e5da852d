#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "testing/desktop/desktop_session.h"
#include "toolkit/elements.h"
#include "widgets/text/input_state.h"
#include "widgets/text/text_input.h"
#include "widgets/theme/theme.h"

// The text inputs and the X clipboard that every program shares: another program (xclip)
// reads what the user copied and hands over what they paste, and a masked input never
// puts its secret there.
namespace kestrov_desktop_tests {
namespace {

using toolkit::AnyElement;
using toolkit::App;
using toolkit::Entity;
using toolkit::px;
using toolkit::Window;
using widgets::InputOptions;
using widgets::InputState;

// Two inputs, one above the other:
//   "plain" (20, 20, 300 wide)   "secret", masked (20, 80, 300 wide)
struct InputsPage {
  Entity<InputState> plain;
  Entity<InputState> secret;

  AnyElement render(Window& window, toolkit::Context<InputsPage>& cx) {
    App& app = cx.app();
    const widgets::Theme& theme = widgets::theme(app);
    auto framed = [&](const char* id, const Entity<InputState>& input) -> toolkit::Div& {
      return toolkit::div()
          .id(id)
          .absolute()
          .left(px(20))
          .w(px(300))
          .padding(px(6))
          .border(1)
          .border_color(theme.colors.input_border)
          .child(widgets::text_input(input, window, app));
    };
    return toolkit::div()
        .size_full()
        .relative()
        .bg(theme.colors.window_background)
        .text_color(theme.colors.text)
        .child(framed("plain", plain).top(px(20)))
        .child(framed("secret", secret).top(px(80)));
  }
};

class ClipboardOnDesktop : public DesktopSession {
 protected:
  void play(const Script& script) {
    play_view<InputsPage>(
        [&](Window&, App& app) {
          InputOptions masked = InputOptions::single_line();
          masked.masked = true;
          plain = app.new_entity(InputState(InputOptions::single_line()));
          secret = app.new_entity(InputState(masked));
          return app.new_entity(InputsPage{*plain, *secret});
        },
        "secret", script);
  }

  // The text of `input`, read on the app's thread.
  static auto text_of(const Entity<InputState>& input) {
    return [input](App& app) { return input.read(app).text(); };
  }

  // What another program reads from the clipboard once it reads `wanted`, or the last
  // thing it read when that never came.
  static std::string clipboard_when(User& user, const std::string& wanted) {
    std::string read;
    (void)user.until([&] {
      read = user.shell("xclip -o -selection clipboard");
      return read == wanted;
    });
    return read;
  }

  // Clicks the input `id` and waits until it has the focus.
  static void focus(User& user, const std::string& window_id, const char* id,
                    const Entity<InputState>& input) {
    std::optional<toolkit::Point> at;
    ASSERT_TRUE(user.eventually([&](App& app) {
      at = centre_of(app, user.window(), id);
      return at.has_value();
    }));
    user.shell("xdotool mousemove --window " + window_id + " " + pixel_text(*at) + " click 1");
    ASSERT_TRUE(user.eventually([&, handle = user.window()](App& app) {
      bool focused = false;
      (void)app.update_window(handle, [&](Window& window, App& cx) {
        focused = window.is_focused(input.read(cx).focus_handle());
      });
      return focused;
    })) << id
        << " takes the focus";
  }

  std::optional<Entity<InputState>> plain;
  std::optional<Entity<InputState>> secret;
};

TEST_F(ClipboardOnDesktop, TypedTextCopiesOutAndAnotherProgramsTextPastesIn) {
  play([this](User& user, const std::string& id) {
    focus(user, id, "plain", *plain);
    user.shell("xdotool type --delay 15 'copy the last word'");
    ASSERT_TRUE(user.eventually([&](App& app) {
      return text_of(*plain)(app) == "copy the last word";
    })) << user.ask(text_of(*plain)).value_or("(no answer)");

    user.shell("xdotool key ctrl+shift+Left ctrl+c");
    EXPECT_EQ(clipboard_when(user, "word"), "word") << "another program reads the copy";

    // xclip takes the clipboard over a moment after it returned: the paste waits until
    // the clipboard reads what it gave.
    user.shell("printf 'chữ Việt' | xclip -i -selection clipboard >/dev/null 2>&1");
    ASSERT_EQ(clipboard_when(user, "chữ Việt"), "chữ Việt");
    user.shell("xdotool key ctrl+v");
    EXPECT_TRUE(user.eventually([&](App& app) {
      return text_of(*plain)(app) == "copy the last chữ Việt";
    })) << "the paste replaces the selected word: "
        << user.ask(text_of(*plain)).value_or("");
  });
}

TEST_F(ClipboardOnDesktop, AMaskedInputKeepsItsSecretOffTheClipboard) {
  play([this](User& user, const std::string& id) {
    user.shell("printf 'left alone' | xclip -i -selection clipboard >/dev/null 2>&1");
    ASSERT_EQ(clipboard_when(user, "left alone"), "left alone");

    focus(user, id, "secret", *secret);
    user.shell("xdotool type --delay 15 'hunter2'");
    ASSERT_TRUE(user.eventually([&](App& app) { return text_of(*secret)(app) == "hunter2"; }));
    // Keys reach the input in order: once the "!" typed after them is in, copy and cut
    // were handled.
    user.shell("xdotool key ctrl+a ctrl+c ctrl+x End exclam");
    ASSERT_TRUE(user.eventually([&](App& app) { return text_of(*secret)(app) == "hunter2!"; }))
        << "cut removes nothing: " << user.ask(text_of(*secret)).value_or("(no answer)");
    EXPECT_EQ(user.shell("xclip -o -selection clipboard"), "left alone")
        << "the clipboard still holds what another program put there";

    // The same keys in the plain input do copy: the masked input alone refused.
    focus(user, id, "plain", *plain);
    user.shell("xdotool type --delay 15 'open'");
    ASSERT_TRUE(user.eventually([&](App& app) { return text_of(*plain)(app) == "open"; }));
    user.shell("xdotool key ctrl+a ctrl+c");
    EXPECT_EQ(clipboard_when(user, "open"), "open");
  });
}

}  // namespace
}  // namespace kestrov_desktop_tests
