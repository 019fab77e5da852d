#include "app/workspace/composer/chip_texts.h"

#include <gtest/gtest.h>

#include "kernel/testing_language.h"

namespace kestrov_ide::workspace::composer {
namespace {

TEST(ChipTextsTest, ALabelIsCutToItsWidthWithoutADanglingSeparator) {
  struct Case {
    std::string label;
    float width;
    std::string shown;
  } cases[] = {
      {"gpt-5-codex", 77, "gpt-5-codex"},  // 11 × 7 = 77 fits exactly
      {"gpt-5-codex", 40, "gpt…"},         // four kept, the hyphen dropped
      {"Claude Opus 4", 60, "Claude…"},    // floor(53 / 7) = 7, the blank dropped
      {"abc. · d", 35, "abc…"},            // trailing full stop, blank and dot dropped
      {"Mô hình lớn", 21, "Mô…"},          // characters, not bytes
      {"gpt", 0, "g…"},                    // never less than one character
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label + " @ " + std::to_string(c.width));
    EXPECT_EQ(truncate_label_to_width(c.label, c.width), c.shown);
  }
}

TEST(ChipTextsTest, TheModelChipNamesTheModelTheChosenIdOrInvitesASearch) {
  kestrov_kernel::ScopedUiLanguage english(true);
  EXPECT_EQ(model_chip_label("GPT-5", "gpt-5"), "GPT-5");
  EXPECT_EQ(model_chip_label(std::nullopt, "kimi-k2"), "kimi-k2");
  EXPECT_EQ(model_chip_label(std::nullopt, ""), "") << "an empty id stays empty";
  EXPECT_EQ(model_chip_label(std::nullopt, std::nullopt), "Search models by name, id or maker…");
}

TEST(ChipTextsTest, EffortLabelsInBothLanguages) {
  kestrov_kernel::ScopedUiLanguage english(true);
  EXPECT_EQ(effort_label("high"), "High");
  EXPECT_EQ(effort_label(std::nullopt), "Default");
  EXPECT_EQ(effort_label("turbo"), "turbo") << "an unknown word as it is";
  kestrov_kernel::ScopedUiLanguage vietnamese(false);
  EXPECT_EQ(effort_label("high"), "Cao");
}

TEST(ChipTextsTest, TheFolderChipTellsTheHomeFolderFromAProjectFolder) {
  kestrov_kernel::ScopedUiLanguage english(true);
  const std::filesystem::path home = "/home/an";
  EXPECT_EQ(folder_chip_form(std::nullopt, home), FolderChipForm::NoFolder);
  EXPECT_EQ(folder_chip_form("/home/an/", home), FolderChipForm::Home) << "a trailing slash";
  EXPECT_EQ(folder_chip_form("/home/an/shop", home), FolderChipForm::Folder);
  EXPECT_EQ(folder_display_name("/home/an/", home), "This Computer");
  EXPECT_EQ(folder_display_name("/home/an/shop", home), "shop");
  EXPECT_EQ(folder_display_name("/", home), "/");
  EXPECT_EQ(abbreviate_home_path("/home/an/shop", home), "~/shop");
  EXPECT_EQ(abbreviate_home_path("/home/anna/shop", home), "/home/anna/shop")
      << "only whole names count";
  EXPECT_EQ(abbreviate_home_path("/srv/shop", std::nullopt), "/srv/shop");
}

TEST(ChipTextsTest, EngineAndAccountTooltipsLeadWithTheLabelOnlyWhenItIsHidden) {
  kestrov_kernel::ScopedUiLanguage english(true);
  EXPECT_EQ(engine_chip_label(true, true), "Agent + Roverar");
  EXPECT_EQ(engine_chip_label(false, true), "Roverar");
  EXPECT_EQ(engine_chip_label(false, false), "Agent");
  EXPECT_TRUE(engine_chip_tooltip("Agent + Roverar", true).starts_with("Run a single core"));
  EXPECT_TRUE(engine_chip_tooltip("Agent + Roverar", false).starts_with("Agent + Roverar · Run"));

  const std::vector<settings::AccountEntry> accounts = {
      {.id = "main", .name = "An", .email = "an@x.vn"},
      {.id = "a2", .name = "", .email = ""},
      {.id = "a3", .name = "", .email = "binh@x.vn"}};
  EXPECT_EQ(account_label(accounts, 0), "An");
  EXPECT_EQ(account_label(accounts, 1), "Account 2");
  EXPECT_EQ(account_label(accounts, 2), "binh@x.vn");
  EXPECT_EQ(account_color(1), 0x8B5CF6u);
  EXPECT_EQ(account_color(5), 0x4F6BFFu) << "the sixth account starts the colours again";
  EXPECT_EQ(account_color(std::nullopt), 0x4F6BFFu);
  EXPECT_EQ(account_chip_tooltip("Account 2", false), "Account 2 · The new session's account");
  EXPECT_EQ(account_chip_tooltip("", false), "The new session's account");
  kestrov_kernel::ScopedUiLanguage vietnamese(false);
  EXPECT_EQ(account_label(accounts, 1), "Tài khoản 2");
}

}  // namespace
}  // namespace kestrov_ide::workspace::composer
