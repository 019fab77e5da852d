#include <gtest/gtest.h>

#include "toolkit/element/element_test_support.h"

namespace toolkit {
namespace {

using Log = std::vector<std::string>;

struct Submit {
  static constexpr std::string_view action_name = "focus_test::Submit";
};
ActionRegistrar<Submit> register_submit;

// A form with two fields in a panel, and a side note below it:
//   root   "Form"                           (0, 0, 800 x 600)
//   ├ panel  focusable, ring while it holds the focus    (0, 0, 800 x 40)
//   │ ├ name   focusable "Field", tinted while focused   (0, 0, 100 x 40)
//   │ └ email  focusable "Field"                          (100, 0, 100 x 40)
//   └ note   focusable, while shown                       (0, 40, 800 x 40)
class FocusTest : public ElementTest {
 protected:
  FocusTest() {
    for (auto [handle, name] : {std::pair{panel, "panel"}, std::pair{name, "name"},
                                std::pair{email, "email"}, std::pair{note, "note"}}) {
      listen(handle, name);
    }
    app_->bind_keys({KeyBinding::of("enter", Submit{}, "Field")});
  }

  void show_form() {
    show([this](Window&) -> AnyElement {
      Div& root =
          div()
              .id("root")
              .key_context("Form")
              .size_full()
              .flex()
              .flex_col()
              .on_action<Submit>([this](const Submit&, Window&, App&) { log.push_back("submit"); })
              .child(div()
                         .id("panel")
                         .track_focus(panel)
                         .flex()
                         .flex_row()
                         .h(px(40))
                         .flex_none()
                         .border_color(PLAIN)
                         .in_focus([](StyleRefinement& s) { s.border_color(RING); })
                         .child(field("name", name).focus([](StyleRefinement& s) { s.bg(TINT); }))
                         .child(field("email", email)));
      if (show_note) root.child(div().id("note").track_focus(note).h(px(40)).flex_none());
      return root;
    });
  }
  Div& field(std::string_view id, const FocusHandle& handle) {
    return div().id(id).key_context("Field").track_focus(handle).w(px(100)).bg(PLAIN);
  }
  void listen(const FocusHandle& handle, std::string name) {
    auto entry = [this, name](std::string what) {
      return [this, text = name + " " + what](Window&, App&) { log.push_back(text); };
    };
    Window& w = window_for_listeners();
    subscriptions.push_back(w.on_focus(handle, entry("focus")));
    subscriptions.push_back(w.on_blur(handle, entry("blur")));
    subscriptions.push_back(w.on_focus_in(handle, entry("in")));
    subscriptions.push_back(w.on_focus_out(handle, entry("out")));
  }
  Window& window_for_listeners() {
    if (!page_) show([](Window&) -> AnyElement { return div(); });
    return window();
  }
  void click(Point at) { app_.simulate_click(*page_, at); }
  std::size_t contexts() { return window().context_path().size(); }
  Log take() { return std::exchange(log, {}); }

  inline static const Hsla PLAIN = rgb(0xffffff);
  inline static const Hsla TINT = rgb(0xe8f0ff);
  inline static const Hsla RING = rgb(0x3366ff);
  FocusHandle panel = app_->focus_handle();
  FocusHandle name = app_->focus_handle();
  FocusHandle email = app_->focus_handle();
  FocusHandle note = app_->focus_handle();
  bool show_note = true;
  Log log;
  std::vector<Subscription> subscriptions;
};

TEST_F(FocusTest, PressesMoveTheFocusAndListenersHearWhereItWentInAndOut) {
  show_form();
  EXPECT_EQ(window().focused(), std::nullopt);

  click({50, 20});
  EXPECT_EQ(window().focused(), name) << "the innermost focusable element under the press";
  EXPECT_EQ(take(), (Log{"panel in", "name in", "name focus"}));
  EXPECT_TRUE(name.is_focused(window()));
  EXPECT_TRUE(panel.contains_focused(window()));
  EXPECT_FALSE(panel.is_focused(window()));
  EXPECT_FALSE(email.contains_focused(window()));

  click({150, 20});
  EXPECT_EQ(take(), (Log{"name blur", "name out", "email in", "email focus"}))
      << "the panel still contains the focus: it hears nothing";

  click({50, 60});
  EXPECT_EQ(take(), (Log{"email blur", "email out", "panel out", "note in", "note focus"}));

  click({300, 20});
  EXPECT_EQ(take(), (Log{"note blur", "note out", "panel in", "panel focus"}))
      << "the panel itself takes a press beside its fields";

  click({300, 300});
  EXPECT_EQ(window().focused(), panel) << "a press on nothing focusable leaves the focus";
  EXPECT_EQ(take(), Log{});

  window().blur();
  app_.draw_windows();
  EXPECT_EQ(take(), (Log{"panel blur", "panel out"}));
  EXPECT_FALSE(panel.contains_focused(window()));
}

TEST_F(FocusTest, KeysFollowTheFocusAndTheRootTakesItOverWhenTheFocusedElementGoes) {
  show_form();
  email.focus(window());
  EXPECT_TRUE(app_.simulate_keystroke(*page_, "enter")) << "bound in the fields";
  EXPECT_EQ(take(), (Log{"panel in", "email in", "email focus", "submit"}));

  note.focus(window());
  EXPECT_FALSE(app_.simulate_keystroke(*page_, "enter")) << "the note is no field";
  EXPECT_EQ(contexts(), 1u);
  take();

  show_note = false;
  redraw();
  EXPECT_EQ(window().focused(), std::nullopt);
  EXPECT_EQ(take(), (Log{"note blur", "note out"}));
  EXPECT_EQ(contexts(), 1u) << "the root's context alone";

  // Focusing an element before it renders: it has the focus once it shows.
  window().focus(note);
  app_.draw_windows();
  EXPECT_EQ(window().focused(), std::nullopt) << "not rendered in that frame: back at the root";
  show_note = true;
  window().focus(note);
  redraw();
  EXPECT_EQ(window().focused(), note);
  EXPECT_EQ(take(), (Log{"note in", "note focus"}));
}

// What a text field's state entity hears of its element's focus.
struct FieldState {
  std::vector<std::string> heard;
  Subscription on_focus;
  Subscription on_blur;
};

TEST_F(FocusTest, AnEntityHearsTheFocusOfItsElementThroughItsContext) {
  show_form();
  std::optional<Entity<FieldState>> state = app_->new_entity(FieldState{});
  state->update(app_, [&](FieldState& field, Context<FieldState>& cx) {
    auto hear = [](std::string what) {
      return [what](FieldState& f, Window&, Context<FieldState>&) { f.heard.push_back(what); };
    };
    field.on_focus = cx.on_focus_event(window(), email, FocusEvent::Focus, hear("focused"));
    field.on_blur = cx.on_focus_event(window(), email, FocusEvent::Blur, hear("blurred"));
  });
  click({150, 20});
  click({50, 20});
  EXPECT_EQ(state->read(app_).heard, (Log{"focused", "blurred"}));

  auto weak = state->downgrade();
  state.reset();
  ASSERT_FALSE(weak.upgrade());
  click({150, 20});  // the released entity's subscriptions went with it
}

TEST_F(FocusTest, FocusLooksFollowTheFocusedElementAndWhatContainsIt) {
  show_form();
  auto looks = [&] {
    return std::tuple{element("panel").style.border_color, element("name").style.background->color,
                      element("email").style.background->color};
  };
  EXPECT_EQ(looks(), std::tuple(PLAIN, PLAIN, PLAIN));
  click({50, 20});
  EXPECT_EQ(looks(), std::tuple(RING, TINT, PLAIN));
  click({150, 20});
  EXPECT_EQ(looks(), std::tuple(RING, PLAIN, PLAIN)) << "only the focused field is tinted";
  click({50, 60});
  EXPECT_EQ(looks(), std::tuple(PLAIN, PLAIN, PLAIN));
}

}  // namespace
}  // namespace toolkit
