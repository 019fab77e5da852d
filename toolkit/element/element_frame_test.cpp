#include <gtest/gtest.h>

#include "toolkit/element/element_test_support.h"

namespace toolkit {
namespace {

TEST_F(ElementTest, StateUnderAnIdLastsWhileItRendersAndIsFreedAfter) {
  bool shown = true;
  std::vector<int> seen;
  show([&](Window& window) -> AnyElement {
    if (shown) {
      int& count = window.use_state<int>({"clicks", 1}, [] { return 10; });
      seen.push_back(count++);
      (void)window.use_state<int>({"clicks", 2}, [] { return 0; });
    }
    return div();
  });
  redraw();
  redraw();
  EXPECT_EQ(seen, (std::vector<int>{10, 11, 12}));
  shown = false;
  redraw();
  EXPECT_EQ(window().element_states().size(), 0u) << "freed after a frame without the ids";
  shown = true;
  redraw();
  EXPECT_EQ(seen.back(), 10) << "made anew";
}

TEST_F(ElementTest, AWindowDrawsOnlyWhenSomethingItShowsNotified) {
  const std::string text = "Unchanged label";
  Window& window = show([&](Window&) -> AnyElement { return div().child(text); });
  std::size_t frames = window.frames_drawn();
  std::size_t shaped = app_->text_system().shaped_lines();

  app_.run_until_parked();
  app_.draw_windows();
  EXPECT_EQ(window.frames_drawn(), frames) << "nothing notified";
  auto unrelated = app_->new_entity(int{0});
  unrelated.update(app_, [](int&, Context<int>& cx) { cx.notify(); });
  app_.draw_windows();
  EXPECT_EQ(window.frames_drawn(), frames) << "the window does not show that entity";

  redraw();
  redraw();
  EXPECT_EQ(window.frames_drawn(), frames + 2);
  EXPECT_EQ(app_->text_system().shaped_lines(), shaped) << "an unchanged frame shapes nothing";
  EXPECT_FALSE(window.display_list().all<GlyphRunItem>().empty());
}

// A width probe: the view shows what the last frame measured and asks for another
// frame only when the width changed.
struct Probe {
  float measured = 0;
  int renders = 0;
  AnyElement render(Window&, Context<Probe>& cx) {
    ++renders;
    auto self = cx.weak_entity();
    return div().flex().flex_row().w(px(300)).child(
        div()
            .id("probe")
            .flex_1()
            .h(px(10))
            .child(std::to_string(measured))
            .on_layout([self](Bounds bounds, Window&, App& app) {
              (void)self.update(app, [&](Probe& probe, Context<Probe>& cx) {
                if (std::abs(probe.measured - bounds.size.width) > 0.5f) {
                  probe.measured = bounds.size.width;
                  cx.notify();
                }
              });
            }));
  }
};

TEST(ElementHooks, AfterLayoutHookFeedsBoundsBackAndSettles) {
  TestApp app;
  auto window = app.open_window<Probe>([](Window&, App& cx) { return cx.new_entity(Probe{}); });
  for (int i = 0; i < 3; ++i) {
    app.run_until_parked();
    app.draw_windows();
  }
  auto probe = *window.root(app);
  EXPECT_FLOAT_EQ(probe.read(app).measured, 300);
  EXPECT_EQ(probe.read(app).renders, 2) << "one frame to measure, one to show it, then none";
}

TEST_F(ElementTest, IdsWithIndicesAreDistinctAndFormAPath) {
  show([](Window&) -> AnyElement {
    Div& list = div().id("list").flex().flex_col();
    for (std::uint64_t i = 0; i < 3; ++i) {
      list.child(div().id({"row", i}).h(px(20)).child("Row " + std::to_string(i)));
    }
    return list;
  });
  const ElementRecord& second = element({"row", 1});
  EXPECT_EQ(second.path, "list/row#1");
  EXPECT_EQ(second.text, "Row 1");
  EXPECT_FLOAT_EQ(second.bounds.origin.y, 20);
  EXPECT_EQ(window().find_element("row"), nullptr) << "a name alone is another id";
  EXPECT_EQ(element("list").text, "Row 0Row 1Row 2");
}

TEST_F(ElementTest, AnAnimationAsksForFramesUntilItEndsAndEachFrameIsPresented) {
  int frames_left = 3;
  int after_frame_calls = 0;
  show([&](Window& window) -> AnyElement {
    if (frames_left > 0) {
      --frames_left;
      window.request_animation_frame();
    }
    return div().opacity(0.1f * static_cast<float>(frames_left + 1));
  });
  window().on_next_frame([&](Window&, App&) { ++after_frame_calls; });
  std::size_t frames = window().frames_drawn();
  for (int i = 0; i < 5; ++i) app_.draw_windows();
  EXPECT_EQ(window().frames_drawn(), frames + 3);
  EXPECT_EQ(frames_left, 0);
  EXPECT_EQ(after_frame_calls, 1);
  EXPECT_EQ(app_.window(*page_).frames_presented(), window().frames_drawn());
}

struct Save {
  static constexpr std::string_view action_name = "elements_test::Save";
};
ActionRegistrar<Save> register_save;

TEST_F(ElementTest, ElementsDeclareKeyContextsFocusAndListenersForTheKeyboard) {
  std::vector<std::string> log;
  const FocusHandle editor = app_->focus_handle();
  const FocusHandle status = app_->focus_handle();
  app_->bind_keys({KeyBinding::of("ctrl-s", Save{}, "Editor")});
  show([&](Window&) -> AnyElement {
    return div()
        .key_context("Workspace")
        .on_action<Save>([&](const Save&, Window&, App&) { log.push_back("workspace save"); })
        .child(div().key_context("Editor").track_focus(editor).on_key_down(
            [&](const Keystroke& k, Window& w, App&) {
              log.push_back("typed " + k.unparse());
              w.stop_propagation();
            }))
        .child(div().track_focus(status));
  });
  window().focus(editor);
  EXPECT_TRUE(app_.simulate_keystroke(*page_, "ctrl-s"));
  EXPECT_TRUE(app_.simulate_keystroke(*page_, "x"));
  window().focus(status);
  EXPECT_FALSE(app_.simulate_keystroke(*page_, "ctrl-s")) << "bound in the editor only";
  EXPECT_EQ(log, (std::vector<std::string>{"workspace save", "typed x"}));
  EXPECT_EQ(window().context_path().size(), 1u);
}

TEST(FrameArena, ElementsAreOnlyBuiltDuringAFrame) {
  EXPECT_THROW(div(), std::logic_error);
  FrameArena arena(64);
  FrameArena::Scope scope(arena);
  Div& box = div().id("x");
  for (int i = 0; i < 100; ++i) box.child("more than the first block holds");
  arena.reset();  // destroys the elements; the sanitizer checks nothing leaks
}

}  // namespace
}  // namespace toolkit
