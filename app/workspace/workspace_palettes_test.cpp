#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/actions/actions.h"
#include "app/workspace/git/testing_repo.h"
#include "app/workspace/testing_workspace.h"
#include "app/workspace/workspace_actions.h"
#include "kernel/bilingual.h"
#include "toolkit/window/window.h"

namespace kestrov_ide::workspace {
namespace {

namespace fs = std::filesystem;
using palettes::PaletteGroups;
using palettes::PalettePosition;

// The window on a project folder, texts in English; palettes open through its actions.
class PalettesWorkspaceTest : public testing::ProjectWorkspaceTest {
 protected:
  PalettesWorkspaceTest() : english_(kestrov_kernel::UI_ENGLISH.exchange(true)) {
    open_window(start_in(project()));
  }
  ~PalettesWorkspaceTest() override { kestrov_kernel::UI_ENGLISH = english_; }

  template <class A>
  void act() {
    with([](Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
      ws.on_root_action(A{}, window, cx);
      return 0;
    });
  }
  // The id of the open palette; "" when none is open.
  std::string open_id() {
    return with([](Workspace& ws, Workspace::Cx&) {
      return ws.open_palette_ ? ws.open_palette_->texts.id : std::string();
    });
  }
  bool wait_for_palette() {
    return app_.run_until([&] { return !open_id().empty(); });
  }
  std::vector<std::string> row_titles() {
    return with([](Workspace& ws, Workspace::Cx&) {
      std::vector<std::string> titles;
      for (const auto& entry : ws.open_palette_->state->entries()) titles.push_back(entry.title);
      return titles;
    });
  }
  std::optional<Notice> notice() {
    return with([](Workspace& ws, Workspace::Cx&) { return ws.notice_; });
  }
  std::uint64_t identity() {
    return with([](Workspace& ws, Workspace::Cx&) { return ws.open_palette_->identity; });
  }
  void confirm(std::uint64_t palette, PalettePosition at) {
    with([&](Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
      ws.confirm_palette_item(palette, at, window, cx);
      return 0;
    });
  }
  void open_groups(PaletteGroups groups, std::string id) {
    with([&](Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
      ws.open_command_palette(std::move(groups), {id, id, ""}, window, cx);
      return 0;
    });
  }

 private:
  bool english_;
};

TEST_F(PalettesWorkspaceTest, QuickOpenListsTheProjectsFilesByTheirPathInIt) {
  std::ofstream(project() / "README.md") << "# app\n";
  fs::create_directories(project() / "src");
  std::ofstream(project() / "src" / "main.cpp") << "int main() {}\n";

  act<QuickOpen>();
  // The walk runs off the UI thread: the palette shows once it ends.
  EXPECT_EQ(open_id(), "");
  ASSERT_TRUE(wait_for_palette());
  EXPECT_EQ(open_id(), "file-search");
  EXPECT_EQ(row_titles(), (std::vector<std::string>{"README.md", "src/main.cpp"}));
  with([](Workspace& ws, Workspace::Cx&) {
    EXPECT_EQ(ws.open_palette_->texts.title, "Open a file…");
    EXPECT_EQ(ws.open_palette_->texts.placeholder, "Type a file name to open it");
    const auto* file = std::get_if<palettes::FileItem>(&ws.open_palette_->groups[0][1]);
    EXPECT_EQ(file ? file->path : fs::path(), ws.current_folder_.value() / "src" / "main.cpp");
    return 0;
  });

  // The palette is drawn over the window, its title under the query.
  app_.draw_windows();
  const auto* drawn = with([](Workspace&, toolkit::Window& window, Workspace::Cx&) {
    return window.find_element("file-search");
  });
  ASSERT_NE(drawn, nullptr);
  EXPECT_GT(drawn->bounds.size.height, 0);
}

TEST_F(PalettesWorkspaceTest, WithoutAProjectOrARepositoryNothingOpens) {
  with([](Workspace& ws, Workspace::Cx&) {
    ws.current_folder_.reset();
    ws.repo_root_.reset();
    return 0;
  });
  act<QuickOpen>();
  act<SwitchBranch>();
  app_.run_until_parked();
  EXPECT_EQ(open_id(), "");
  EXPECT_EQ(notice(), std::nullopt);
}

TEST_F(PalettesWorkspaceTest, ANewerPaletteWinsOverALateListAndALateConfirm) {
  std::ofstream(project() / "a.txt") << "a";
  // Quick open is still walking when the command palette opens: the walk's list is dropped.
  act<QuickOpen>();
  act<TogglePalette>();
  app_.run_until_parked();
  EXPECT_EQ(open_id(), "commands");

  const std::uint64_t first = identity();
  open_groups({{palettes::BranchItem{"x"}}}, "second");
  EXPECT_EQ(open_id(), "second") << "opening a palette dismisses the one open";
  confirm(first, {0, 0});
  EXPECT_EQ(open_id(), "second") << "the dismissed palette's confirm is ignored";

  // A position out of range closes the palette and does nothing else.
  confirm(identity(), {0, 1});
  EXPECT_EQ(open_id(), "");
  EXPECT_EQ(notice(), std::nullopt);

  // The toggle closes an open command palette.
  act<TogglePalette>();
  EXPECT_EQ(open_id(), "commands");
  act<TogglePalette>();
  EXPECT_EQ(open_id(), "");
}

TEST_F(PalettesWorkspaceTest, ChoosingASuggestionModelTurnsSuggestionsOn) {
  bool ran = false;
  open_groups({{palettes::CommandItem{"Run", [&](toolkit::Window&, toolkit::App&) { ran = true; }},
                palettes::SuggestModelItem{"coder-1", "Coder 1"}}},
              "models");
  // A command row's action is the widget's to run: confirming it only closes the palette.
  confirm(identity(), {0, 0});
  EXPECT_FALSE(ran);
  EXPECT_EQ(open_id(), "");

  open_groups({{palettes::SuggestModelItem{"coder-1", "Coder 1"}}}, "models");
  confirm(identity(), {0, 0});
  with([](Workspace& ws, Workspace::Cx&) {
    EXPECT_TRUE(ws.ui_state_.suggest_on);
    EXPECT_EQ(ws.ui_state_.suggest_model, "coder-1");
    return 0;
  });
  EXPECT_EQ(settings::PersistedUiState::load().suggest_model, "coder-1") << "the choice is saved";
}

TEST_F(PalettesWorkspaceTest, TheBranchSwitcherOffersEveryLocalBranchButTheCurrentOne) {
  git::TestRepo repo;
  repo.write("a.txt", "a");
  repo.commit_all("first");
  repo.git({"branch", "feature"});
  repo.git({"branch", "fix"});
  with([&](Workspace& ws, Workspace::Cx&) {
    ws.repo_root_ = repo.root();
    ws.repo_branch_ = "main";
    return 0;
  });
  act<SwitchBranch>();
  ASSERT_TRUE(wait_for_palette());
  EXPECT_EQ(open_id(), "git-branch");
  EXPECT_EQ(row_titles(), (std::vector<std::string>{"feature", "fix"}));

  // With git gone the listing fails: the error notice, no palette.
  confirm(identity(), {9, 0});
  kestrov_kernel::TempDir empty;
  kestrov_kernel::ScopedEnv no_git({{"PATH", empty.path().c_str()}});
  act<SwitchBranch>();
  ASSERT_TRUE(app_.run_until([&] { return notice().has_value(); }));
  EXPECT_EQ(notice(), (Notice{2, "Git failed: git is not installed"}));
  EXPECT_EQ(open_id(), "");
}

TEST_F(PalettesWorkspaceTest, TheShownPaletteTakesTheKeysAndGivesTheFocusBack) {
  std::vector<std::string> ran;
  auto command = [&](std::string label) {
    return palettes::CommandItem{
        label, [&ran, label](toolkit::Window&, toolkit::App&) { ran.push_back(label); }};
  };
  auto show = [&] {
    for (int i = 0; i < 2; ++i) {
      app_.run_until_parked();
      app_.draw_windows();
    }
  };
  auto workspace_focused = [&] {
    return with([](Workspace& ws, toolkit::Window& window, Workspace::Cx&) {
      return window.is_focused(ws.focus_handle_);
    });
  };

  open_groups({{command("First")}, {command("Second")}}, "commands");
  show();
  app_.simulate_text_input(*handle_, "second");
  ASSERT_TRUE(app_.simulate_keystroke(*handle_, "enter"));
  show();
  EXPECT_EQ(ran, std::vector<std::string>{"Second"});
  EXPECT_EQ(open_id(), "");
  EXPECT_TRUE(workspace_focused());

  open_groups({{command("First")}}, "commands");
  show();
  ASSERT_TRUE(app_.simulate_keystroke(*handle_, "escape"));
  show();
  EXPECT_EQ(open_id(), "");
  EXPECT_EQ(ran, std::vector<std::string>{"Second"});
  EXPECT_TRUE(workspace_focused());
}

}  // namespace
}  // namespace kestrov_ide::workspace
