#include "app/workspace/desk/places.h"

#include <gtest/gtest.h>

#include "app/kit/builder_test_support.h"
#include "app/kit/palette_entries.h"
#include "kernel/testing_language.h"
#include "toolkit/scene/display_list.h"

namespace kestrov_ide::workspace::desk {
namespace {

using kestrov_ide_engine::api::EngineKind;
using kestrov_kernel::ScopedUiLanguage;

TEST(RunPlaceTest, TextsAndIconsOfEachPlace) {
  struct Case {
    std::uint8_t byte;
    const char* title_en;
    const char* title_vi;
    const char* chip_en;
    const char* icon;
  };
  const Case cases[] = {
      {0, "This folder", "Thư mục này", "This folder", "icons/folder.svg"},
      {1, "New worktree", "Worktree mới", "Worktree", "icons/folder-git-2.svg"},
      {2, "Another computer", "Máy khác", "Another computer", "icons/monitor.svg"},
      {3, "Another computer", "Máy khác", "Another computer", "icons/monitor.svg"},
      {255, "Another computer", "Máy khác", "Another computer", "icons/monitor.svg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.byte));
    const RunPlace place = run_place_from_byte(c.byte);
    EXPECT_EQ(run_place_icon_path(place), c.icon);
    {
      kestrov_kernel::ScopedUiLanguage english(true);
      EXPECT_EQ(run_place_title(place), c.title_en);
      EXPECT_EQ(run_place_chip_label(place), c.chip_en);
    }
    kestrov_kernel::ScopedUiLanguage vietnamese(false);
    EXPECT_EQ(run_place_title(place), c.title_vi);
  }
  kestrov_kernel::ScopedUiLanguage vietnamese(false);
  EXPECT_EQ(run_place_chip_label(RunPlace::NewWorktree), "Worktree") << "the same in both";
  // A stray byte cast straight to the type still reads as another computer.
  EXPECT_EQ(run_place_title(static_cast<RunPlace>(9)), "Máy khác");
}

TEST(RunPlaceTest, ChipTooltipFollowsTheDensity) {
  kestrov_kernel::ScopedUiLanguage english(true);
  EXPECT_EQ(run_place_chip_tooltip(RunPlace::ThisFolder, true),
            "Where it runs: which files this session edits");
  EXPECT_EQ(run_place_chip_tooltip(RunPlace::NewWorktree, false),
            "Worktree · Where it runs: which files this session edits");
  kestrov_kernel::ScopedUiLanguage vietnamese(false);
  EXPECT_EQ(run_place_chip_tooltip(RunPlace::ThisFolder, true),
            "Nơi chạy: phiên này sửa file ở đâu");
  EXPECT_EQ(run_place_chip_tooltip(RunPlace::ThisFolder, false),
            "Thư mục này · Nơi chạy: phiên này sửa file ở đâu");
}

TEST(RunPlaceTest, AnotherComputerIsNeverStored) {
  EXPECT_EQ(stored_place_after_choice(RunPlace::ThisFolder), RunPlace::ThisFolder);
  EXPECT_EQ(stored_place_after_choice(RunPlace::NewWorktree), RunPlace::NewWorktree);
  EXPECT_EQ(stored_place_after_choice(RunPlace::OtherComputer), RunPlace::ThisFolder);
  EXPECT_TRUE(choice_opens_remote_control(RunPlace::OtherComputer));
  EXPECT_FALSE(choice_opens_remote_control(RunPlace::NewWorktree));
  EXPECT_EQ(place_chip_icon_entry(RunPlace::ThisFolder), kit::entry::MUTED_TEXT);
  EXPECT_EQ(place_chip_icon_entry(RunPlace::NewWorktree),
            place_chip_icon_entry(RunPlace::OtherComputer));
  EXPECT_NE(place_chip_icon_entry(RunPlace::NewWorktree), kit::entry::MUTED_TEXT);
}

TEST(RunPlaceTest, TheChipOnlyShowsForANewAgentSessionInARepository) {
  const PlaceChipFacts shown{.kind = EngineKind::Core, .repo_root_known = true};
  EXPECT_TRUE(place_chip_shown(shown));
  PlaceChipFacts harness = shown;
  harness.kind = EngineKind::Harness;
  EXPECT_TRUE(place_chip_shown(harness));

  PlaceChipFacts chat = shown;
  chat.kind = EngineKind::Chat;
  PlaceChipFacts remote = shown;
  remote.remote_target = true;
  PlaceChipFacts started = shown;
  started.session_has_messages = true;
  PlaceChipFacts no_repo = shown;
  no_repo.repo_root_known = false;
  for (const PlaceChipFacts& hidden : {chat, remote, started, no_repo}) {
    EXPECT_FALSE(place_chip_shown(hidden));
  }
}

class PlaceRowTest : public kit::testing::BuilderTest {};

TEST_F(PlaceRowTest, RowsStay300WideAndTintTheDescription) {
  for (auto mode : kit::testing::MODES) {
    SCOPED_TRACE(kit::testing::mode_name(mode));
    for (bool english : {true, false}) {
      kestrov_kernel::ScopedUiLanguage language(english);
      draw(mode, [](toolkit::App& app) -> toolkit::AnyElement {
        return toolkit::div()
            .id("menu")
            .flex()
            .flex_col()
            .child(place_choice_row(kit::current_palette(app), RunPlace::NewWorktree).id("long"))
            .child(place_choice_row(kit::current_palette(app), RunPlace::ThisFolder).id("short"));
      });
      EXPECT_FLOAT_EQ(bounds("long").size.width, 300);
      EXPECT_FLOAT_EQ(bounds("short").size.width, 300);
      // The long description wraps onto more lines instead of widening the row.
      EXPECT_GT(bounds("long").size.height, bounds("short").size.height);

      bool saw_description = false;
      for (const toolkit::GlyphRunItem* run : glyphs()) {
        if (run->font_size == 12) {
          saw_description = true;
          EXPECT_EQ(run->color, entry_color(kit::entry::MUTED_TEXT));
        }
      }
      EXPECT_TRUE(saw_description);
    }
  }
}

TEST_F(PlaceRowTest, MonoTextUsesTheMonospacedFontAndTheTextColour) {
  for (auto mode : kit::testing::MODES) {
    draw(mode, [](toolkit::App& app) -> toolkit::AnyElement {
      return mono_text(kit::current_palette(app), "kestrov/fix-login").id("mono");
    });
    EXPECT_EQ(element("mono").text_style.text.font.family, "Geist Mono");
    ASSERT_FALSE(glyphs().empty());
    EXPECT_EQ(glyphs()[0]->color, entry_color(kit::entry::TEXT));
  }
}

}  // namespace
}  // namespace kestrov_ide::workspace::desk
