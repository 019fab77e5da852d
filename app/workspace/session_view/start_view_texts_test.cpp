#include "app/workspace/session_view/start_view_texts.h"

#include <gtest/gtest.h>

#include "kernel/testing_env.h"
#include "kernel/testing_language.h"

namespace kestrov_ide::workspace::session_view {
namespace {

using kestrov_ide_engine::api::EngineKind;

TEST(StartViewTexts, NameTheFolderOrAskForOne) {
  kestrov_kernel::ScopedEnv home({{"HOME", "/home/an"}});
  kestrov_kernel::ScopedUiLanguage english(true);
  EXPECT_EQ(folder_display_name("/home/an"), "This Computer");
  EXPECT_EQ(folder_display_name("/home/an/"), "This Computer");
  EXPECT_EQ(folder_display_name("/home/an/shop"), "shop");
  EXPECT_EQ(folder_display_name("/srv/site/"), "site");
  EXPECT_EQ(folder_display_name("/"), "/");

  EXPECT_EQ(start_view_texts(EngineKind::Core, std::filesystem::path("/home/an/shop")).greeting,
            "What shall we do in shop?");
  EXPECT_EQ(start_view_texts(EngineKind::Core, std::nullopt).greeting, "Start with KESTROV");
  EXPECT_EQ(start_view_texts(EngineKind::Chat, std::filesystem::path("/home/an/shop")).greeting,
            "Ask KESTROV anything");
  kestrov_kernel::ScopedUiLanguage vietnamese(false);
  EXPECT_EQ(start_view_texts(EngineKind::Harness, std::filesystem::path("/home/an")).greeting,
            "Hôm nay làm gì với Máy tính này?");
}

}  // namespace
}  // namespace kestrov_ide::workspace::session_view
