#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/kit/builder_test_support.h"
#include "app/workspace/composer/input_block_view.h"
#include "app/workspace/composer/mention_popup_view.h"
#include "app/workspace/composer/slash_popup_view.h"
#include "kernel/testing_language.h"

namespace kestrov_ide::workspace::composer {
namespace {

using desk::FileCandidate;
using desk::MentionCandidate;
using desk::SkillEntry;
using widgets::ThemeMode;

class ComposerPopupViewsTest : public kit::testing::BuilderTest {
 protected:
  kestrov_kernel::ScopedUiLanguage english_{true};
};

TEST(ComposerPopupTextsTest, FileIconsAndPathDetails) {
  struct IconCase {
    std::string name;
    bool folder;
    std::string_view icon;
  };
  const IconCase icons[] = {{"src", true, "folder"},      {"main.RS", false, "file-code"},
                            {"notes.md", false, "file"},  {"Makefile", false, "file"},
                            {"trailing.", false, "file"}, {"app.yml", false, "file-code"}};
  for (const IconCase& c : icons) {
    EXPECT_EQ(file_mention_icon(FileCandidate{c.name, c.name, "/p/" + c.name, c.folder}), c.icon)
        << c.name;
  }
  EXPECT_EQ(mention_path_detail("src/ui/app.rs"), "src/ui");
  EXPECT_EQ(mention_path_detail("app.rs"), "");
  EXPECT_EQ(mention_path_detail("/app.rs"), "");
}

TEST_F(ComposerPopupViewsTest, MentionRowsComeUnderTheirKindAndTheHighlightedOneEndsInEnter) {
  const MentionPopupView view{
      .rows = {MentionCandidate{FileCandidate{"a.rs", "src/a.rs", "/p/src/a.rs", false}},
               MentionCandidate{FileCandidate{"docs", "docs", "/p/docs", true}},
               MentionCandidate{SkillEntry{"deploy", "Ship it", "/s/deploy", true}}},
      .selected = 1,
      .searching = true};
  std::vector<std::size_t> pressed;
  const PopupRowHandlers handlers{
      .hover = [](std::size_t, toolkit::Window&, toolkit::App&) {},
      .press = [&](std::size_t row, toolkit::Window&, toolkit::App&) { pressed.push_back(row); }};
  draw(ThemeMode::Light, [&](toolkit::App& app) -> toolkit::AnyElement {
    return mention_popup(view, handlers, app);
  });

  const toolkit::Bounds popup = bounds("composer-mention-popup");
  const toolkit::Bounds first = bounds({"mention-row", 0});
  const toolkit::Bounds skill = bounds({"mention-row", 2});
  EXPECT_GT(first.origin.y, popup.origin.y + 6) << "a heading comes before the first row";
  EXPECT_GT(skill.origin.y,
            bounds({"mention-row", 1}).origin.y + bounds({"mention-row", 1}).size.height)
      << "the skills start their own group";
  EXPECT_LT(bounds("mention-searching").origin.y, bounds("mention-footer").origin.y);
  EXPECT_EQ(quad({"mention-row", 1}).background.color, entry_color(17, 0.12f));

  app_.simulate_click(*page_, {skill.origin.x + 4, skill.origin.y + 4});
  EXPECT_EQ(pressed, std::vector<std::size_t>{2});
}

TEST_F(ComposerPopupViewsTest, SlashSkillRowsNumberOnAfterTheCommands) {
  const slash::SlashCommand* status = slash::find_slash_command("status");
  const slash::SlashCommand* model = slash::find_slash_command("model");
  const SlashPopupView view{.commands = {status, model},
                            .skills = {SkillEntry{"stage", "Stage files", "/s/stage", true}},
                            .selected = 2};
  const PopupRowHandlers handlers{.hover = [](std::size_t, toolkit::Window&, toolkit::App&) {},
                                  .press = [](std::size_t, toolkit::Window&, toolkit::App&) {}};
  draw(ThemeMode::Dark,
       [&](toolkit::App& app) -> toolkit::AnyElement { return slash_popup(view, handlers, app); });
  EXPECT_NO_THROW(bounds({"slash-opt", 1}));
  EXPECT_EQ(quad({"slash-skill", 2}).background.color, entry_color(17, 0.14f));
  EXPECT_THROW(bounds({"slash-skill", 0}), std::runtime_error);
}

TEST_F(ComposerPopupViewsTest, ThePickedChipAndItsHintFollowTheCommandAndTheText) {
  struct Case {
    std::string_view command;
    bool blank;
    std::optional<std::string> hint;
  };
  const Case cases[] = {
      {"model", true, "Add a message for /model or press Enter to run now · Backspace to remove"},
      {"status", true, "Press Enter to run /status · Backspace to remove"},
      {"status", false, std::nullopt},
  };
  for (const Case& c : cases) {
    const InputBlockView view{.picked = slash::find_slash_command(c.command), .blank = c.blank};
    int cleared = 0;
    draw(ThemeMode::Light, [&](toolkit::App& app) -> toolkit::AnyElement {
      return input_block(
          view, toolkit::div().id("fake-input").h(toolkit::px(20)),
          [&](const toolkit::ClickEvent&, toolkit::Window&, toolkit::App&) { ++cleared; }, app);
    });
    EXPECT_EQ(element("composer-picked-slash").bounds.origin.x, 4) << "the chip leads the row";
    const toolkit::ElementRecord* hint = window().find_element("composer-picked-hint");
    ASSERT_EQ(hint != nullptr, c.hint.has_value()) << c.command;
    if (hint) {
      EXPECT_EQ(hint->text, *c.hint);
    }
    const toolkit::Bounds clear = bounds("composer-picked-slash-clear");
    app_.simulate_click(*page_, {clear.origin.x + 2, clear.origin.y + 2});
    EXPECT_EQ(cleared, 1) << c.command;
  }
}

}  // namespace
}  // namespace kestrov_ide::workspace::composer
