#include "app/workspace/composer/input_updates.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "kernel/testing_language.h"
#include "widgets/testing_typing.h"
#include "widgets/text/text_input.h"

namespace kestrov_ide::workspace::composer {
namespace {

using widgets::InputState;

// One text area on a test page, focused elsewhere until an update focuses it.
class InputUpdatesTest : public widgets::TypingTest {
 protected:
  void open(std::string_view text,
            widgets::InputOptions options = widgets::InputOptions::text_area(1, 5)) {
    input_ = app_->new_entity(InputState(std::move(options), text));
    auto input = *input_;
    show([this, input](toolkit::Window& window) -> toolkit::AnyElement {
      return toolkit::div().w(toolkit::px(300)).child(text_input(input, window, app_));
    });
    settle();
  }
  // Runs `f(input, window, cx)` as the input's update.
  template <class F>
  void update(F f) {
    (void)input_->update(app_, [&](InputState& s, InputCx& cx) { f(s, window(), cx); });
    settle();
  }
  const InputState& state() { return input_->read(app_); }
  bool focused() { return state().focus_handle().is_focused(window()); }

  std::optional<toolkit::Entity<InputState>> input_;
};

TEST_F(InputUpdatesTest, InsertingReplacesTheSelectionAndFocuses) {
  open("set a goal here");
  update([](InputState& s, toolkit::Window& w, InputCx& cx) {
    s.select({4, 10}, cx);
    insert_goal_command(s, w, cx);
  });
  EXPECT_EQ(state().text(), "set /goal  here");
  EXPECT_EQ(state().cursor(), 10u);
  EXPECT_TRUE(focused());
}

TEST_F(InputUpdatesTest, RestoringAnEqualDraftKeepsTheCaretButStillFocuses) {
  open("draft text");
  update([](InputState& s, toolkit::Window&, InputCx& cx) { s.place_caret({0, 2}, cx); });
  update([](InputState& s, toolkit::Window& w, InputCx& cx) {
    restore_composer_draft(s, "draft text", true, w, cx);
  });
  EXPECT_EQ(state().cursor(), 2u);
  EXPECT_TRUE(focused());

  update([](InputState& s, toolkit::Window& w, InputCx& cx) {
    restore_composer_draft(s, "other", false, w, cx);
  });
  EXPECT_EQ(state().text(), "other");
}

TEST_F(InputUpdatesTest, PutOrAppendReplacesBlankTextAndAppendsOnANewLine) {
  struct Case {
    std::string_view current;
    bool replace;
    std::string_view result;
  };
  for (const Case& c : {
           Case{"   ", false, "new"},
           Case{"old  ", false, "old  \nnew"},
           Case{"old", true, "new"},
           Case{"", false, "new"},
       })
    EXPECT_EQ(put_or_append(c.current, "new", c.replace), c.result) << c.current;

  open("old ");
  update([](InputState& s, toolkit::Window& w, InputCx& cx) {
    put_or_append_text(s, "x", false, w, cx);
  });
  EXPECT_EQ(state().text(), "old \nx");
  EXPECT_TRUE(focused());
}

TEST_F(InputUpdatesTest, FillIfBlankKeepsTypedTextAndFocusesEitherWay) {
  open("typed", widgets::InputOptions::single_line());
  update(
      [](InputState& s, toolkit::Window& w, InputCx& cx) { fill_if_blank(s, "suggested", w, cx); });
  EXPECT_EQ(state().text(), "typed");
  EXPECT_TRUE(focused());
  update([](InputState& s, toolkit::Window&, InputCx& cx) { s.set_text(" ", cx); });
  update(
      [](InputState& s, toolkit::Window& w, InputCx& cx) { fill_if_blank(s, "suggested", w, cx); });
  EXPECT_EQ(state().text(), "suggested");
}

TEST_F(InputUpdatesTest, FallbackTakesAGivenSecondTextEvenWhenEmpty) {
  open("before");
  update([](InputState& s, toolkit::Window&, InputCx& cx) {
    fill_text_or_fallback(s, "first", "", cx);
  });
  EXPECT_EQ(state().text(), "");
  update([](InputState& s, toolkit::Window&, InputCx& cx) {
    fill_text_or_fallback(s, "first", std::nullopt, cx);
  });
  EXPECT_EQ(state().text(), "first");
}

TEST_F(InputUpdatesTest, CompositionsEndBeforeTheTextChanges) {
  open("ab");
  bool closed = false;
  update([&](InputState& s, toolkit::Window& w, InputCx& cx) {
    s.focus(w, cx);
    s.set_marked_text("ê", 1, w, cx);
    closed = close_composition(s, cx);
  });
  EXPECT_TRUE(closed);
  EXPECT_FALSE(state().marked_range().has_value());
  update([&](InputState& s, toolkit::Window&, InputCx& cx) { closed = close_composition(s, cx); });
  EXPECT_FALSE(closed);

  update([](InputState& s, toolkit::Window& w, InputCx& cx) {
    s.set_marked_text("ô", 1, w, cx);
    replace_input_text(s, "replaced", cx);
  });
  EXPECT_EQ(state().text(), "replaced");
  EXPECT_FALSE(state().marked_range().has_value());
}

TEST_F(InputUpdatesTest, FixedPromptsFollowTheUiLanguage) {
  open("");
  for (const bool english : {true, false}) {
    const kestrov_kernel::ScopedUiLanguage language(english);
    update([](InputState& s, toolkit::Window&, InputCx& cx) { fill_continue_prompt(s, cx); });
    EXPECT_EQ(state().text(), english ? "Continue where you left off."
                                      : "Tiếp tục công việc đang làm dở ở lượt trước.");
    update([](InputState& s, toolkit::Window&, InputCx& cx) { fill_implement_plan_prompt(s, cx); });
    EXPECT_EQ(state().text(), english ? "Implement the plan." : "Thực hiện kế hoạch này.");
  }
}

}  // namespace
}  // namespace kestrov_ide::workspace::composer
