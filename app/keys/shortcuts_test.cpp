#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/keys/key_bindings.h"
#include "app/keys/shortcuts.h"
#include "app/settings/shortcut_keys.h"
#include "kernel/bilingual.h"
#include "toolkit/app/test_app.h"

namespace kestrov_ide {
namespace {

// Restores the UI language a test changes.
class Language {
 public:
  explicit Language(bool english) : before_(kestrov_kernel::UI_ENGLISH.exchange(english)) {}
  ~Language() { kestrov_kernel::UI_ENGLISH = before_; }
  Language(const Language&) = delete;
  Language& operator=(const Language&) = delete;

 private:
  bool before_;
};

TEST(Shortcuts, RowsAreGroupedAndKeysOnlyViewsHandleHaveNoAction) {
  auto rows = default_shortcuts();
  ASSERT_EQ(rows.size(), 40u);

  std::set<std::string_view> ids;
  std::array<int, std::size(SHORTCUT_GROUPS)> per_group{};
  std::set<std::string_view> without_action;
  int last_group = 0;
  for (const auto& row : rows) {
    EXPECT_TRUE(ids.insert(row.id).second) << row.id << " twice";
    ASSERT_LT(row.group, per_group.size()) << row.id;
    EXPECT_GE(row.group, last_group) << row.id << ": groups are listed in order";
    last_group = row.group;
    ++per_group[row.group];
    if (!row.action) without_action.insert(row.id);
    EXPECT_FALSE(row.label.vi.empty() || row.label.en.empty()) << row.id;
  }
  EXPECT_EQ(per_group, (std::array<int, 5>{12, 8, 13, 4, 3}));
  EXPECT_EQ(without_action, (std::set<std::string_view>{"send", "newline", "take-suggestion",
                                                        "hunk-next", "hunk-back", "comment",
                                                        "send-notes", "answer", "next", "skip"}));
}

TEST(Shortcuts, LabelsFollowTheLanguageWhenRead) {
  auto rows = default_shortcuts();
  const auto& palette = rows.front();
  ASSERT_EQ(palette.id, "palette");
  {
    Language english(true);
    EXPECT_EQ(palette.label.pick(), "Command palette");
    EXPECT_EQ(SHORTCUT_GROUPS[3].pick(), "Diff review");
  }
  {
    Language vietnamese(false);
    EXPECT_EQ(palette.label.pick(), "Bảng lệnh");
    EXPECT_EQ(SHORTCUT_GROUPS[3].pick(), "Xem lại diff");
  }
}

// What the sheet shows is what the keys do: each row's default keys reach the row's
// action in the main window, and no row shows keys the defaults do not bind.
TEST(Shortcuts, DefaultKeysOfEveryRowWithAnActionReachIt) {
  toolkit::TestApp app;
  install_key_bindings(app, settings::PersistedUiState{});
  const std::vector<toolkit::KeyContext> in_workspace = {toolkit::KeyContext("Workspace")};
  for (const auto& row : default_shortcuts()) {
    if (!row.action) continue;
    auto keystroke = toolkit::Keystroke::parse(settings::custom_shortcut_keys(row.default_keys));
    ASSERT_TRUE(keystroke.has_value()) << row.id << ": " << keystroke.error().text;
    auto reached = app->keymap().bindings_for_input(*keystroke, in_workspace);
    ASSERT_FALSE(reached.empty()) << row.id << ": " << row.default_keys << " is not bound";
    EXPECT_EQ(reached.front()->action().name(), row.action().name()) << row.id;
  }
}

}  // namespace
}  // namespace kestrov_ide
