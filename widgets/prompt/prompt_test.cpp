#include "widgets/prompt/prompt.h"

#include <gtest/gtest.h>

#include <boost/asio/awaitable.hpp>
#include <cmath>
#include <optional>

#include "kernel/bilingual.h"
#include "toolkit/element/element_test_support.h"
#include "widgets/theme/theme.h"

namespace widgets {
namespace {

using toolkit::AnyElement;
using toolkit::App;
using toolkit::Bounds;
using toolkit::div;
using toolkit::Point;
using toolkit::px;
using toolkit::Window;

struct Dismiss {
  static constexpr std::string_view action_name = "prompt_test::Dismiss";
};
toolkit::ActionRegistrar<Dismiss> register_dismiss;

using Chosen = std::optional<std::size_t>;
// What try_take gives for a prompt that went without an answer.
const std::optional<Chosen> DISMISSED{Chosen()};

PromptRequest save_question() {
  return {PromptLevel::Warning,
          "Save the changes to notes.md?",
          std::nullopt,
          {"Save", "Don't save", "Cancel"}};
}

// A page with a focusable field, a clickable button, an action bound to ctrl-d on the
// page, and the prompt layer last (unless `draw_prompts` is off).
//   field (0, 0, 100 x 30)   button (0, 30, 100 x 30)
class PromptTest : public toolkit::ElementTest {
 protected:
  PromptTest() {
    app_->bind_keys({toolkit::KeyBinding::of("ctrl-d", Dismiss{}, "Page")});
    show([this](Window& window) -> AnyElement {
      return div()
          .id("root")
          .key_context("Page")
          .size_full()
          .flex()
          .flex_col()
          .on_action<Dismiss>([this](const Dismiss&, Window&, App&) { ++page_actions; })
          .child(div().id("field").track_focus(field).w(px(100)).h(px(30)))
          .child(div().id("button").w(px(100)).h(px(30)).on_click(
              [this](const toolkit::ClickEvent&, Window&, App&) { ++page_clicks; }))
          .child(draw_prompts ? prompt_layer(window, app_) : AnyElement());
    });
  }
  PromptAnswer ask(PromptRequest request = save_question()) {
    auto answer = prompt(window(), std::move(request));
    if (!answer) throw std::runtime_error(answer.error().text);
    redraw();
    return *answer;
  }
  void click(Point at) { app_.simulate_click(*page_, at); }
  Point centre(const toolkit::ElementId& id) {
    Bounds b = bounds(id);
    return {b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2};
  }
  void press(std::string_view keys) {
    app_.simulate_keystroke(*page_, keys);
    app_.draw_windows();
  }

  toolkit::FocusHandle field = Window::focus_handle();
  bool draw_prompts = true;
  int page_clicks = 0;
  int page_actions = 0;
};

TEST_F(PromptTest, ShowsTheMessageDetailAndAnswersInOrder) {
  PromptRequest request = save_question();
  request.detail = "Unsaved edits are lost otherwise.";
  PromptAnswer answer = ask(request);
  EXPECT_EQ(element("prompt-message").text, "Save the changes to notes.md?");
  EXPECT_EQ(element("prompt-detail").text, "Unsaved edits are lost otherwise.");
  float last_x = -1;
  for (std::size_t i = 0; i < 3; ++i) {
    const toolkit::ElementRecord& button = element({"prompt-answer", i});
    EXPECT_EQ(button.text, request.answers[i]);
    EXPECT_GT(button.bounds.origin.x, last_x) << "answers stand in the order given";
    last_x = button.bounds.origin.x;
  }
  EXPECT_EQ(answer.try_take(), std::nullopt) << "no answer yet";

  press("escape");
  (void)ask();
  EXPECT_EQ(window().find_element("prompt-detail"), nullptr);
}

TEST_F(PromptTest, TheLevelPicksTheIconAndItsColourInEachMode) {
  for (ThemeMode mode : {ThemeMode::Light, ThemeMode::Dark}) {
    set_theme_mode(app_, mode);
    const ThemeColors& colors = theme(app_).colors;
    const std::pair<PromptLevel, toolkit::Hsla> cases[] = {
        {PromptLevel::Info, colors.info_background},
        {PromptLevel::Warning, colors.warning_background},
        {PromptLevel::Critical, colors.danger_background},
    };
    for (auto [level, color] : cases) {
      PromptRequest request = save_question();
      request.level = level;
      PromptAnswer answer = ask(request);
      toolkit::Hsla drawn = element("prompt-icon").text_style.color;
      EXPECT_EQ(drawn, color) << int(level) << " in mode " << int(mode);
      // Drawn on the dialog's surface, the icon must stand out from it.
      EXPECT_GT(std::abs(drawn.l - colors.popover_background.l), 0.2f)
          << int(level) << " in mode " << int(mode);
      press("escape");
    }
  }
}

TEST_F(PromptTest, AClickAnswersWithTheIndexAndTheFocusGoesBack) {
  click(centre("field"));
  ASSERT_TRUE(window().is_focused(field));
  PromptAnswer answer = ask();
  EXPECT_FALSE(window().is_focused(field)) << "the prompt holds the focus";

  click(centre({"prompt-answer", 1}));
  EXPECT_EQ(answer.try_take(), Chosen(1));
  EXPECT_FALSE(has_prompt(window()));
  EXPECT_EQ(window().find_element("prompt"), nullptr);
  EXPECT_TRUE(window().is_focused(field));
}

TEST_F(PromptTest, KeysChooseMoveOrDismiss) {
  struct Case {
    std::vector<std::string_view> keys;
    Chosen chosen;
  };
  const Case cases[] = {
      {{"enter"}, 0},
      {{"right", "enter"}, 1},
      {{"tab", "tab", "enter"}, 2},
      {{"left", "enter"}, 2},
      {{"right", "shift-tab", "space"}, 0},
      {{"right", "escape"}, std::nullopt},
  };
  for (const Case& c : cases) {
    PromptAnswer answer = ask();
    for (auto key : c.keys) press(key);
    EXPECT_EQ(answer.try_take(), std::optional<Chosen>(c.chosen)) << c.keys.size();
    EXPECT_FALSE(has_prompt(window()));
  }
}

TEST_F(PromptTest, ItIsModalForThePointerAndTheKeys) {
  click({50, 55});
  press("ctrl-d");
  ASSERT_EQ(page_clicks, 1);
  ASSERT_EQ(page_actions, 1);

  PromptAnswer answer = ask();
  click({50, 55});
  press("ctrl-d");
  EXPECT_EQ(page_clicks, 1) << "the page under the prompt takes no click";
  EXPECT_EQ(page_actions, 1) << "nor its key bindings";
  EXPECT_TRUE(has_prompt(window())) << "a press beside the dialog does not dismiss it";

  press("escape");
  EXPECT_EQ(answer.try_take(), DISMISSED);
  EXPECT_EQ(window().find_element("prompt"), nullptr);
  click({50, 55});
  EXPECT_EQ(page_clicks, 2);
}

TEST_F(PromptTest, RefusesNoAnswersAndASecondQuestionInTheUiLanguage) {
  for (bool english : {true, false}) {
    kestrov_kernel::UI_ENGLISH = english;
    PromptRequest empty = save_question();
    empty.answers.clear();
    auto refused = prompt(window(), empty);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), WidgetError::prompt_without_answers());
    EXPECT_EQ(refused.error().text, english ? "A prompt needs at least one answer to choose from."
                                            : "Hộp hỏi cần ít nhất một câu trả lời để chọn.");
    EXPECT_FALSE(has_prompt(window())) << "a refused prompt shows nothing";

    PromptAnswer first = ask();
    auto second = prompt(window(), save_question());
    ASSERT_FALSE(second);
    EXPECT_EQ(second.error().text,
              english ? "This window is already asking a question; answer it first."
                      : "Cửa sổ này đang hỏi một câu khác; hãy trả lời câu đó trước.");
    press("enter");
    EXPECT_EQ(first.try_take(), Chosen(0)) << "the first prompt is still the one answered";
    EXPECT_TRUE(prompt(window(), save_question())) << "once answered, the window may ask again";
    press("escape");
  }
  kestrov_kernel::UI_ENGLISH = true;
}

TEST_F(PromptTest, AnAwaitingTaskGetsTheAnswer) {
  std::optional<Chosen> got;
  PromptAnswer answer = ask();
  auto task = app_->spawn(
      [&](toolkit::AsyncApp) -> boost::asio::awaitable<void> { got = co_await answer.wait(); });
  app_.run_until_parked();
  EXPECT_FALSE(got) << "still waiting";
  click(centre({"prompt-answer", 2}));
  app_.run_until_parked();
  EXPECT_EQ(got, std::optional<Chosen>(2));
}

TEST_F(PromptTest, AWindowThatDoesNotDrawItsPromptsDismissesThem) {
  draw_prompts = false;
  auto answer = prompt(window(), save_question());
  ASSERT_TRUE(answer);
  redraw();
  redraw();
  EXPECT_EQ(answer->try_take(), DISMISSED);
  EXPECT_FALSE(has_prompt(window()));
}

}  // namespace
}  // namespace widgets
