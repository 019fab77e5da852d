#include <gtest/gtest.h>

#include <string>

#include "widgets/icons/icon_asset_source.h"
#include "widgets/icons/icon_files.h"
#include "widgets/icons/icon_name.h"

namespace widgets {
namespace {

TEST(IconName, NumbersNamesAndPathsAgree) {
  struct Case {
    IconName icon;
    std::uint8_t number;
    std::string_view name;
  };
  for (const Case& c :
       {Case{IconName::ALargeSmall, 0, "a-large-small"}, Case{IconName::Close, 30, "close"},
        Case{IconName::Inbox, 52, "inbox"}, Case{IconName::SortAscending, 88, "sort-ascending"},
        Case{IconName::WindowRestore, 105, "window-restore"}}) {
    EXPECT_EQ(static_cast<std::uint8_t>(c.icon), c.number) << c.name;
    EXPECT_EQ(icon_name_text(c.icon), c.name);
    EXPECT_EQ(icon_from_number(c.number), c.icon) << c.name;
    EXPECT_EQ(icon_from_name(c.name), c.icon) << c.name;
  }
  EXPECT_EQ(icon_asset_path(IconName::Inbox), "icons/inbox.svg");
}

TEST(IconName, EveryNameFindsItsOwnNumber) {
  // Bisection over the names only works while they stay in byte order.
  for (std::size_t n = 0; n < ICON_COUNT; ++n) {
    auto icon = static_cast<IconName>(n);
    EXPECT_EQ(icon_from_name(icon_name_text(icon)), icon) << icon_name_text(icon);
    if (n > 0) {
      EXPECT_LT(ICON_NAMES[n - 1], ICON_NAMES[n]);
    }
  }
}

TEST(IconName, UnknownNumbersAndNamesFindNothing) {
  EXPECT_EQ(icon_from_number(106), std::nullopt);
  EXPECT_EQ(icon_from_number(255), std::nullopt);
  EXPECT_EQ(icon_name_text(static_cast<IconName>(200)), "");
  for (std::string_view name : {"", "x", "Inbox", "inbox.svg", "icons/inbox", "zap-fill",
                                "window-restore-", "a-large-smal"}) {
    EXPECT_EQ(icon_from_name(name), std::nullopt) << name;
  }
}

TEST(IconFiles, EveryIconIsAStrokeDrawingOnTheSameGrid) {
  for (std::size_t n = 0; n < ICON_COUNT; ++n) {
    auto icon = static_cast<IconName>(n);
    std::string_view file = icon_file(icon);
    SCOPED_TRACE(std::string(icon_name_text(icon)));
    EXPECT_NE(file.find("<svg"), std::string_view::npos);
    EXPECT_NE(file.find("viewBox=\"0 0 24 24\""), std::string_view::npos);
    EXPECT_NE(file.find("stroke=\"currentColor\""), std::string_view::npos);
    EXPECT_NE(file.find("stroke-width=\"2\""), std::string_view::npos);
    EXPECT_NE(file.find("</svg>"), std::string_view::npos);
  }
  EXPECT_EQ(icon_file(static_cast<IconName>(106)), "");
}

TEST(IconAssetSource, ServesEachIconByItsPathWithoutCopying) {
  IconAssetSource source;
  auto inbox = source.load("icons/inbox.svg");
  ASSERT_TRUE(inbox.has_value() && inbox->has_value());
  EXPECT_FALSE((*inbox)->is_owned());
  EXPECT_EQ((*inbox)->view(), icon_file(IconName::Inbox));
  EXPECT_NE((*inbox)->view().find("lucide-inbox"), std::string_view::npos);

  auto drawn = source.load("icons/window-close.svg");
  ASSERT_TRUE(drawn.has_value() && drawn->has_value());
  EXPECT_EQ((*drawn)->view(), icon_file(IconName::WindowClose));

  for (std::string_view path : {"icons/zap-fill.svg", "icons/inbox", "inbox.svg", "icons/Inbox.svg",
                                "icons/.svg", "brand/inbox.svg", ""}) {
    auto none = source.load(path);
    ASSERT_TRUE(none.has_value()) << path;
    EXPECT_FALSE(none->has_value()) << path;
  }
}

TEST(IconAssetSource, ListsPathsInByteOrder) {
  IconAssetSource source;
  EXPECT_EQ(*source.list("icons/heart"),
            (std::vector<std::string>{"icons/heart-off.svg", "icons/heart.svg"}));
  EXPECT_EQ(*source.list("icons/window-m"),
            (std::vector<std::string>{"icons/window-maximize.svg", "icons/window-minimize.svg"}));
  EXPECT_EQ(source.list("icons/")->size(), ICON_COUNT);
  EXPECT_EQ(source.list("")->size(), ICON_COUNT);
  EXPECT_TRUE(source.list("providers/")->empty());
}

}  // namespace
}  // namespace widgets
