#include "app/workspace/composer/toolbar_items.h"

#include <gtest/gtest.h>

#include "kernel/testing_language.h"

namespace kestrov_ide::workspace::composer {
namespace {

using kestrov_ide_engine::api::EngineKind;
using settings::SessionMode;

std::vector<std::string> labels(const ComposerToolbarFit& fit) {
  std::vector<std::string> out;
  for (const ToolbarItem& item : fit.items) out.push_back(item.label);
  return out;
}

ToolbarFacts new_core_session() {
  return {.kind = EngineKind::Core,
          .mode = SessionMode::Plan,
          .folder_name = "shop",
          .git_repository = true,
          .place = desk::RunPlace::NewWorktree,
          .model_label = "gpt-5"};
}

TEST(ToolbarItemsTest, ANewCoreSessionShowsModeFolderPlaceAndEngine) {
  kestrov_kernel::ScopedUiLanguage english(true);
  const ComposerToolbarFit fit = composer_toolbar_fit(new_core_session());
  EXPECT_EQ(fit.items, (std::vector<ToolbarItem>{
                           {"Mode Plan only", 1}, {"shop", 2}, {"Worktree", 1}, {"Agent", 1}}));
  EXPECT_FLOAT_EQ(fit.extra_width, 28 + 9);
  EXPECT_EQ(fit.model_label, "gpt-5");

  ToolbarFacts no_repo = new_core_session();
  no_repo.git_repository = false;
  no_repo.folder_name.reset();
  EXPECT_EQ(labels(composer_toolbar_fit(no_repo)),
            (std::vector<std::string>{"Mode Plan only", "Choose folder", "Agent"}));
}

TEST(ToolbarItemsTest, ARemoteOrStartedSessionDropsTheNewSessionChips) {
  kestrov_kernel::ScopedUiLanguage english(true);
  ToolbarFacts remote = new_core_session();
  remote.remote_link = true;
  const ComposerToolbarFit remote_fit = composer_toolbar_fit(remote);
  EXPECT_TRUE(remote_fit.items.empty());
  EXPECT_FLOAT_EQ(remote_fit.extra_width, 28);

  ToolbarFacts started = new_core_session();
  started.session_has_messages = true;
  started.has_current_session = true;
  EXPECT_EQ(labels(composer_toolbar_fit(started)), (std::vector<std::string>{"Mode Plan only"}));
}

TEST(ToolbarItemsTest, AccountsEnginesAndPills) {
  kestrov_kernel::ScopedUiLanguage vietnamese(false);
  ToolbarFacts harness = new_core_session();
  harness.kind = EngineKind::Harness;
  harness.account_count = 2;
  harness.account_label = "Tài khoản 2";
  harness.pill_labels = {"Lint"};
  harness.place = desk::RunPlace::ThisFolder;
  EXPECT_EQ(composer_toolbar_fit(harness).items,
            (std::vector<ToolbarItem>{
                {"Tài khoản 2", 2}, {"Lint", 2}, {"shop", 2}, {"Thư mục này", 1}, {"Roverar", 1}}));

  harness.both_cores = true;
  harness.has_current_session = true;  // the account is chosen only for a new session
  EXPECT_EQ(labels(composer_toolbar_fit(harness)),
            (std::vector<std::string>{"Lint", "shop", "Thư mục này", "Agent + Roverar"}));

  ToolbarFacts one_account = new_core_session();
  one_account.account_count = 1;
  one_account.account_label = "me";
  EXPECT_EQ(composer_toolbar_fit(one_account).items.size(), 4u);
}

TEST(ToolbarItemsTest, ChatShowsItsToolsRowAndBadges) {
  kestrov_kernel::ScopedUiLanguage english(true);
  ToolbarFacts chat{.kind = EngineKind::Chat,
                    .account_count = 3,
                    .pill_labels = {"Usage"},
                    .folder_name = "shop",
                    .git_repository = true};
  EXPECT_EQ(labels(composer_toolbar_fit(chat)),
            (std::vector<std::string>{"Attach", "Web search", "Tools", "Prompts", "Usage"}));
  EXPECT_FLOAT_EQ(composer_toolbar_fit(chat).extra_width, 0);

  chat.skills_chip_shown = true;
  chat.realtime_shown = true;
  EXPECT_EQ(labels(composer_toolbar_fit(chat)),
            (std::vector<std::string>{"Attach", "Web search", "Tools", "Skills", "Prompts", "Live",
                                      "Usage"}));
  struct Case {
    std::uint32_t tools, skills;
    float extra;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{1, 0, 18}, Case{9, 0, 18}, Case{10, 0, 22},
                        Case{10, 9, 40}, Case{0, 12, 22}}) {
    chat.tools_enabled = c.tools;
    chat.skills_selected = c.skills;
    EXPECT_FLOAT_EQ(composer_toolbar_fit(chat).extra_width, c.extra) << c.tools << " " << c.skills;
  }
}

TEST(ToolbarItemsTest, NarrowingDropsLabelsInOrder) {
  kestrov_kernel::ScopedUiLanguage english(true);
  ToolbarFacts facts = new_core_session();
  facts.effort_label = "Medium";
  facts.gauge_shown = true;
  const ComposerToolbarFit fit = composer_toolbar_fit(facts);
  std::uint8_t last = 0;
  for (float width = 900; width > 0; width -= 7) {
    const std::uint8_t level = fit_composer_toolbar(fit, width).level;
    EXPECT_GE(level, last) << width;
    last = level;
  }
  EXPECT_EQ(fit_composer_toolbar(fit, 900).level, 0);
  EXPECT_EQ(last, MAX_TOOLBAR_DENSITY);
}

}  // namespace
}  // namespace kestrov_ide::workspace::composer
