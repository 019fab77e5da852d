#include "app/kit/field.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/kit/builder_test_support.h"
#include "app/kit/composer_frame.h"
#include "toolkit/window/window.h"
#include "widgets/text/text_input.h"

namespace kestrov_ide::kit {
namespace {

using namespace std::chrono_literals;
using testing::MODES;
using toolkit::ElementId;
using toolkit::Hsla;
using widgets::InputOptions;
using widgets::InputState;
using widgets::ThemeMode;

// A page with text inputs the fields and frames are built around; it counts the edits
// the inputs announce.
class FieldTest : public testing::BuilderTest {
 protected:
  toolkit::Entity<InputState> make_input(InputOptions options, std::string_view text = {}) {
    auto input = app_->new_entity(InputState(std::move(options), text));
    subscriptions_.push_back(app_->subscribe(
        input,
        [this](toolkit::Entity<InputState>, const widgets::input::Event& event, toolkit::App&) {
          if (std::holds_alternative<widgets::input::Changed>(event)) ++changes_;
        }));
    return input;
  }
  void focus(const toolkit::Entity<InputState>& input) {
    (void)input.update(app_, [&](InputState& s, InputState::Cx& cx) { s.focus(window(), cx); });
    settle();
  }
  void blur() {
    window().blur();
    app_.run_until_parked();
    app_.draw_windows();
  }
  // Draws frames until the ring rests.
  void settle() {
    app_.run_until_parked();
    app_.draw_windows();
    for (int i = 0; i < 100 && window().is_dirty(); ++i) next_frame();
  }
  void next_frame() {
    app_.advance_clock(16ms);
    app_.draw_windows();
  }
  const toolkit::ShadowItem* halo(const ElementId& id) {
    const toolkit::Bounds box = bounds(id);
    for (const auto* shadow : all<toolkit::ShadowItem>())
      if (shadow->bounds == box) return shadow;
    return nullptr;
  }
  ElementId field_id(const toolkit::Entity<InputState>& input) { return {"field", input.id()}; }
  ElementId input_id(const toolkit::Entity<InputState>& input) {
    return {"text-input", input.id()};
  }

  std::vector<toolkit::Subscription> subscriptions_;
  int changes_ = 0;
};

TEST_F(FieldTest, VariantsHaveTheirHeightTextAndIconAndFrameTheInput) {
  struct Case {
    bool compact;
    float height, text_size, icon;
  };
  for (const Case& c : {Case{false, 34, 14, 16}, Case{true, 30, 13, 14}}) {
    SCOPED_TRACE(c.compact ? "compact" : "regular");
    auto input = make_input(InputOptions::single_line("Tìm"));
    draw(ThemeMode::Light, [&](toolkit::App&) -> toolkit::AnyElement {
      return Field::create(input)
          .compact(c.compact)
          .leading_icon(widgets::IconName::Search)
          // The field's own padding frames the input, whatever the caller asks.
          .edit_input([](toolkit::StyleRefinement& s) { s.padding(toolkit::px(20)); })
          .w(toolkit::px(240));
    });
    const toolkit::Bounds field = bounds(field_id(input));
    const toolkit::Bounds text = bounds(input_id(input));
    EXPECT_EQ(field.size, (toolkit::Size{240, c.height}));
    EXPECT_EQ(text.size.height, c.height - 2) << "fills the row inside its borders";
    EXPECT_EQ(text.origin.y, field.origin.y + 1);
    EXPECT_EQ(element(input_id(input)).text_style.text.font_size, c.text_size);
    EXPECT_EQ(element(input_id(input)).style.layout.padding.left.value, 0);

    const auto icons = all<toolkit::SvgItem>();
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0]->path, "icons/search.svg");
    EXPECT_EQ(icons[0]->bounds.size, (toolkit::Size{c.icon, c.icon}));
    EXPECT_EQ(icons[0]->bounds.origin.x, field.origin.x + 1 + 10);
    EXPECT_EQ(text.origin.x, field.origin.x + 1 + 10 + c.icon + 7);
    EXPECT_EQ(quad(field_id(input)).corner_radii, toolkit::Corners<float>::all(8));
  }
}

TEST_F(FieldTest, MonoSetsTheMonospaceFamilyOnlyWhenAsked) {
  auto plain = make_input(InputOptions::single_line(), "abc");
  auto code = make_input(InputOptions::single_line(), "abc");
  draw(ThemeMode::Light, [&](toolkit::App&) -> toolkit::AnyElement {
    return toolkit::div()
        .flex()
        .flex_col()
        .child(Field::create(plain))
        .child(Field::create(code).mono());
  });
  const widgets::Theme& look = widgets::theme(app_);
  EXPECT_EQ(element(input_id(plain)).text_style.text.font.family, look.font_family);
  EXPECT_EQ(element(input_id(code)).text_style.text.font.family, "Geist Mono");
}

TEST_F(FieldTest, TheBackgroundAndRingFollowTheModeAndTheFocus) {
  for (auto mode : MODES) {
    for (bool compact : {false, true}) {
      SCOPED_TRACE(std::string(testing::mode_name(mode)) + (compact ? " compact" : ""));
      auto input = make_input(InputOptions::single_line());
      auto other = make_input(InputOptions::single_line());
      draw(mode, [&](toolkit::App&) -> toolkit::AnyElement {
        return toolkit::div()
            .flex()
            .flex_col()
            .child(Field::create(input).compact(compact).leading_icon(widgets::IconName::Search))
            .child(Field::create(other));
      });
      const ElementId id = field_id(input);
      EXPECT_EQ(quad(id).background.color, entry_color(compact ? 1 : 2));
      EXPECT_EQ(quad(id).border_color, entry_color(5));
      EXPECT_EQ(halo(id), nullptr) << "no ring at rest";
      EXPECT_EQ(all<toolkit::SvgItem>()[0]->color, entry_color(9));

      focus(input);
      EXPECT_EQ(quad(id).border_color, entry_color(17));
      ASSERT_NE(halo(id), nullptr);
      EXPECT_EQ(*halo(id), (toolkit::ShadowItem{bounds(id),
                                                toolkit::Corners<float>::all(8),
                                                entry_color(17, 0.16f),
                                                {0, 0},
                                                0,
                                                3,
                                                false}));
      EXPECT_EQ(all<toolkit::SvgItem>()[0]->color, entry_color(22));
      EXPECT_EQ(quad(field_id(other)).border_color, entry_color(5)) << "one ring at a time";

      focus(other);
      EXPECT_EQ(quad(id).border_color, entry_color(5));
      EXPECT_EQ(halo(id), nullptr);
    }
  }
}

TEST_F(FieldTest, TheRingGrowsOnASpringAndFadesTheSameWay) {
  auto input = make_input(InputOptions::single_line());
  draw(ThemeMode::Light,
       [&](toolkit::App&) -> toolkit::AnyElement { return Field::create(input); });
  const ElementId id = field_id(input);
  (void)input.update(app_, [&](InputState& s, InputState::Cx& cx) { s.focus(window(), cx); });
  app_.run_until_parked();
  app_.draw_windows();
  std::vector<float> alphas;
  for (int i = 0; i < 30 && window().is_dirty(); ++i) {
    next_frame();
    alphas.push_back(halo(id) ? halo(id)->color.a : 0);
  }
  ASSERT_GE(alphas.size(), 3u) << "glows in rather than jumps";
  EXPECT_TRUE(std::is_sorted(alphas.begin(), alphas.end()));
  EXPECT_FLOAT_EQ(alphas.back(), 0.16f);

  blur();
  next_frame();
  ASSERT_NE(halo(id), nullptr) << "fades out";
  EXPECT_LT(halo(id)->color.a, 0.16f);
  settle();
  EXPECT_EQ(halo(id), nullptr);
}

TEST_F(FieldTest, HoverMutesTheBorderOnlyWhileUnfocused) {
  auto input = make_input(InputOptions::single_line());
  draw(ThemeMode::Dark, [&](toolkit::App&) -> toolkit::AnyElement {
    return Field::create(input).w(toolkit::px(200));
  });
  const ElementId id = field_id(input);
  const toolkit::Bounds box = bounds(id);
  app_.simulate_mouse_move(*page_, {box.origin.x + 150, box.origin.y + 10});
  settle();
  EXPECT_EQ(quad(id).border_color, entry_color(9, 0.45f));
  focus(input);
  EXPECT_EQ(quad(id).border_color, entry_color(17));
}

TEST_F(FieldTest, TheClearButtonShowsWithTextAndEmptiesTheField) {
  auto input = make_input(InputOptions::single_line());
  draw(ThemeMode::Light, [&](toolkit::App&) -> toolkit::AnyElement {
    return Field::create(input).clearable().w(toolkit::px(240));
  });
  const ElementId clear{"field-clear", input.id()};
  EXPECT_EQ(window().find_element(clear), nullptr) << "nothing to clear";
  focus(input);
  app_.simulate_text_input(*page_, "x");
  settle();
  ASSERT_NE(window().find_element(clear), nullptr);
  EXPECT_EQ(bounds(clear).size, (toolkit::Size{18, 18}));
  EXPECT_EQ(element(clear).text_style.color, entry_color(9));
  const toolkit::Bounds field = bounds(field_id(input));
  EXPECT_EQ(bounds(clear).origin.x + 18, field.origin.x + 240 - 1 - 10) << "at the row's end";

  const int before = changes_;
  const toolkit::Bounds button = bounds(clear);
  app_.simulate_click(*page_, {button.origin.x + 9, button.origin.y + 9});
  settle();
  EXPECT_EQ(input.read(app_).text(), "");
  EXPECT_EQ(changes_, before + 1) << "subscribers hear of the emptied text";
  EXPECT_EQ(window().find_element(clear), nullptr);

  // Without clearable there is never a button.
  auto plain = make_input(InputOptions::single_line(), "text");
  draw(ThemeMode::Light,
       [&](toolkit::App&) -> toolkit::AnyElement { return Field::create(plain); });
  EXPECT_EQ(window().find_element(ElementId("field-clear", plain.id())), nullptr);
}

TEST_F(FieldTest, ComposerFramesHaveTheirLookPerVariantAndMode) {
  struct Case {
    ThemeMode mode;
    bool compact;
    Hsla background;
    toolkit::Edges<float> padding;
    float radius;
  };
  auto input = make_input(InputOptions::text_area(1, 4));
  const Palette& light = LIGHT_PALETTE;
  const Palette& dark = DARK_PALETTE;
  for (const Case& c : {
           Case{ThemeMode::Light, false, rgb_to_hsla(light[2]), {10, 12, 9, 12}, 15},
           Case{ThemeMode::Dark, false, rgb_to_hsla(dark[3]).fade(0.68f), {10, 12, 9, 12}, 15},
           Case{ThemeMode::Light, true, rgb_to_hsla(light[2]), {8, 10, 8, 10}, 9},
           Case{ThemeMode::Dark, true, rgb_to_hsla(dark[1]), {8, 10, 8, 10}, 9},
       }) {
    SCOPED_TRACE(std::string(testing::mode_name(c.mode)) + (c.compact ? " compact" : ""));
    draw(c.mode, [&](toolkit::App&) -> toolkit::AnyElement {
      return ComposerFrame::create("composer")
          .focus_source(input)
          .compact(c.compact)
          .child(toolkit::div().id("first").h(toolkit::px(20)))
          .child(toolkit::div().id("second").h(toolkit::px(20)))
          .w(toolkit::px(300));
    });
    const toolkit::QuadItem& frame = quad("composer");
    EXPECT_EQ(frame.background.color, c.background);
    EXPECT_EQ(frame.corner_radii, toolkit::Corners<float>::all(c.radius));
    const toolkit::Bounds first = bounds("first");
    const toolkit::Bounds second = bounds("second");
    EXPECT_EQ(first.origin.y, frame.bounds.origin.y + 1 + c.padding.top);
    EXPECT_EQ(first.origin.x, frame.bounds.origin.x + 1 + c.padding.left);
    EXPECT_EQ(second.origin.y, first.origin.y + 20 + 6) << "children 6 px apart";
    EXPECT_EQ(frame.bounds.size.height, 1 + c.padding.top + 46 + c.padding.bottom + 1);
    // At rest: a hairline of the text's shade and a soft drop shadow.
    const bool is_dark = c.mode == ThemeMode::Dark;
    EXPECT_EQ(frame.border_color, (Hsla{0, 0, is_dark ? 1.0f : 0.0f, 0.13f}));
    ASSERT_NE(halo("composer"), nullptr);
    EXPECT_EQ(halo("composer")->color, (Hsla{0, 0, 0, 0.06f}));
    EXPECT_EQ(halo("composer")->offset, (toolkit::Point{0, 1}));
    EXPECT_EQ(halo("composer")->blur, 2);
  }
}

TEST_F(FieldTest, ComposerRingFollowsItsSourceAndFadesIntoTheRestingShadow) {
  auto prompt = make_input(InputOptions::text_area(1, 4));
  auto other = make_input(InputOptions::single_line());
  show([&](toolkit::Window& window) -> toolkit::AnyElement {
    return ComposerFrame::create("composer")
        .focus_source(prompt)
        .child(widgets::text_input(prompt, window, app_))
        .child(Field::create(other))
        .w(toolkit::px(300));
  });
  app_.draw_windows();
  focus(other);
  EXPECT_EQ(quad("composer").border_color, (Hsla{0, 0, 0, 0.13f}))
      << "focus elsewhere in the frame does not count";

  focus(prompt);
  EXPECT_EQ(quad("composer").border_color, entry_color(17, 0.85f));
  ASSERT_NE(halo("composer"), nullptr);
  EXPECT_EQ(halo("composer")->color, entry_color(17, 0.16f));
  EXPECT_EQ(halo("composer")->spread, 3);

  blur();
  std::vector<float> ring;
  bool rested = false;
  for (int i = 0; i < 60 && window().is_dirty(); ++i) {
    next_frame();
    const toolkit::ShadowItem* shadow = halo("composer");
    ASSERT_NE(shadow, nullptr) << "a shadow in every frame";
    if (shadow->spread == 3) {
      EXPECT_FALSE(rested) << "the ring does not come back";
      ring.push_back(shadow->color.a);
    } else {
      rested = true;
      EXPECT_EQ(shadow->color, (Hsla{0, 0, 0, 0.06f}));
    }
  }
  EXPECT_GE(ring.size(), 2u) << "the ring fades";
  EXPECT_TRUE(std::is_sorted(ring.rbegin(), ring.rend()));
  EXPECT_TRUE(rested);
}

TEST_F(FieldTest, TextareaFieldsAreCompactFramesNamedByTheirState) {
  auto notes = make_input(InputOptions::text_area(2, 6), "một\nhai");
  auto other = make_input(InputOptions::text_area(2, 6));
  const ElementId notes_id{"textarea-field", notes.id()};
  draw(ThemeMode::Light, [&](toolkit::App&) -> toolkit::AnyElement {
    ComposerFrame& frame = textarea_field(notes);
    EXPECT_TRUE(frame.is_compact());
    EXPECT_EQ(frame.id(), notes_id);
    EXPECT_EQ(frame.id(), textarea_field(notes).id()) << "the same id every frame";
    EXPECT_NE(frame.id(), textarea_field(other).id());
    EXPECT_EQ(frame.child_count(), 1u);
    return frame.w(toolkit::px(300));
  });
  EXPECT_EQ(element(input_id(notes)).text, "mộthai");
  EXPECT_EQ(bounds(input_id(notes)).origin.y, bounds(notes_id).origin.y + 1 + 8);
  focus(notes);
  EXPECT_EQ(quad(notes_id).border_color, entry_color(17, 0.85f));
}

}  // namespace
}  // namespace kestrov_ide::kit
