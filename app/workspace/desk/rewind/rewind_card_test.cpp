#include "app/workspace/desk/rewind/rewind_card.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/kit/builder_test_support.h"

namespace kestrov_ide::workspace::rewind {
namespace {

TEST(RewindCardInputs, FilesShowRelativeWithTheirActionAndUnrestorableOnesAreLeftAlone) {
  PendingRewind pending{.session_key = "s",
                        .turn_id = "t",
                        .label = "  fix\n  the   build  ",
                        .preview = {.files = {{.path = "/p/new.txt", .restore = "old"},
                                              {.path = "/p/a.txt", .expected = "x", .restore = "y"},
                                              {.path = "/p/gone.txt", .expected = "x"},
                                              {.path = "/p/big.bin", .listed_only = true}},
                                    .notes = {{.path = "b.txt", .kind = 1}}}};
  const RewindCardInputs inputs = rewind_card_inputs(pending, std::filesystem::path("/p"), true);
  EXPECT_EQ(inputs.excerpt, "fix the build");
  EXPECT_EQ(inputs.restore,
            (std::vector<RewindFileLine>{{"new.txt", 0}, {"a.txt", 1}, {"gone.txt", 2}}));
  EXPECT_EQ(inputs.left_alone, (std::vector<RewindFileLine>{{"b.txt", 1}, {"big.bin", 3}}));
  EXPECT_TRUE(inputs.busy);
}

class RewindCardTest : public kit::testing::BuilderTest {
 protected:
  void draw_card(RewindCardInputs inputs) {
    draw(widgets::ThemeMode::Light, [this, inputs](toolkit::App& app) {
      auto pick = [this](int scope) {
        return [this, scope](const toolkit::ClickEvent&, toolkit::Window&, toolkit::App&) {
          picked_.push_back(scope);
        };
      };
      return toolkit::AnyElement(
          render_rewind_card(inputs, RewindCardActions{pick(0), pick(1), pick(2), pick(-1)}, app));
    });
  }
  void click_all() {
    for (const char* id : {"rewind-both", "rewind-conversation", "rewind-code", "rewind-cancel"})
      click_centre(id);
  }
  std::vector<int> picked_;
};

TEST_F(RewindCardTest, EachScopeHasItsButtonAndOnlyCancelAnswersWhileBusy) {
  RewindCardInputs inputs{.excerpt = "fix", .restore = {{"a.txt", 1}}};
  draw_card(inputs);
  click_all();
  EXPECT_EQ(picked_, (std::vector<int>{0, 1, 2, -1}));

  // Without files only the conversation can go back.
  picked_.clear();
  draw_card(RewindCardInputs{.excerpt = "fix"});
  click_all();
  EXPECT_EQ(picked_, (std::vector<int>{1, -1}));

  picked_.clear();
  inputs.busy = true;
  draw_card(inputs);
  click_all();
  EXPECT_EQ(picked_, (std::vector<int>{-1}));
}

TEST_F(RewindCardTest, EightFilesAreListedAndTheRestCounted) {
  auto has = [&](toolkit::ElementId id) { return window().find_element(id) != nullptr; };
  for (std::size_t files : {8u, 11u}) {
    RewindCardInputs inputs{.excerpt = "fix", .left_alone = std::vector<RewindFileLine>(12)};
    for (std::size_t i = 0; i < files; ++i) inputs.restore.push_back({std::to_string(i), 1});
    draw_card(inputs);
    EXPECT_TRUE(has(toolkit::ElementId("rewind-file", 7)));
    EXPECT_FALSE(has(toolkit::ElementId("rewind-file", 8)));
    EXPECT_EQ(has("rewind-more"), files > 8) << files;
    // Files left as they are are all listed.
    EXPECT_TRUE(has(toolkit::ElementId("rewind-left", 11)));
  }
}

TEST_F(RewindCardTest, UndoBarAnswersOnlyWhenIdle) {
  int undone = 0;
  for (bool busy : {true, false}) {
    draw(widgets::ThemeMode::Dark, [&](toolkit::App& app) {
      return toolkit::AnyElement(render_undo_rewind_bar(
          busy, [&](const toolkit::ClickEvent&, toolkit::Window&, toolkit::App&) { ++undone; },
          app));
    });
    click_centre("undo-rewind");
  }
  EXPECT_EQ(undone, 1);
}

}  // namespace
}  // namespace kestrov_ide::workspace::rewind
