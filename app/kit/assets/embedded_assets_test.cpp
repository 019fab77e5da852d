#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/kit/assets/embedded_assets.h"
#include "app/kit/assets/own_files.h"
#include "widgets/icons/icon_asset_source.h"

namespace kestrov_ide::kit {
namespace {

using toolkit::AssetBytes;
using toolkit::AssetError;

// A library that remembers what it was asked, and can fail.
class RecordingLibrary : public toolkit::AssetSource {
 public:
  AssetLoad load(std::string_view path) const override {
    asked.emplace_back(path);
    if (error) return std::unexpected(*error);
    return files.load(path);
  }
  std::expected<std::vector<std::string>, AssetError> list(std::string_view prefix) const override {
    return files.list(prefix);
  }

  toolkit::MemoryAssetSource files;
  std::optional<AssetError> error;
  mutable std::vector<std::string> asked;
};

std::string text_of(const AssetLoad& loaded) {
  if (!loaded || !*loaded) return "<none>";
  return std::string((*loaded)->view());
}

std::string thinned(std::string_view svg) {
  std::string out(svg);
  for (std::size_t at = out.find("stroke-width=\"2\""); at != std::string::npos;
       at = out.find("stroke-width=\"2\"", at)) {
    out.replace(at, 16, "stroke-width=\"1.75\"");
  }
  return out;
}

TEST(EmbeddedAssets, OwnIconsComeFirstAndAreDrawnThinner) {
  auto library = std::make_shared<RecordingLibrary>();
  library->files.add("icons/zap.svg", "<svg stroke-width=\"2\">the library's</svg>");
  EmbeddedAssetSource source(library);

  auto zap = source.load("icons/zap.svg");
  ASSERT_TRUE(zap && *zap);
  EXPECT_TRUE((*zap)->is_owned());
  EXPECT_NE(text_of(zap).find("lucide-zap"), std::string::npos) << "the own file is used";
  EXPECT_EQ(text_of(zap), thinned(*own_file("icons/zap.svg")));
  EXPECT_EQ(text_of(zap).find("stroke-width=\"2\""), std::string::npos);

  auto fill = source.load("icons/zap-fill.svg");
  EXPECT_NE(text_of(fill).find("fill=\"currentColor\""), std::string::npos);
  EXPECT_NE(text_of(fill).find("stroke-width=\"1.75\""), std::string::npos);
  EXPECT_TRUE(library->asked.empty());
}

TEST(EmbeddedAssets, OtherIconsComeFromTheWidgetLibraryThinnerToo) {
  EXPECT_FALSE(*widgets::IconAssetSource().load("icons/zap-fill.svg")) << "only the app has it";
  auto inbox = embedded_asset_load("icons/inbox.svg");
  auto library_inbox = widgets::IconAssetSource().load("icons/inbox.svg");
  EXPECT_EQ(text_of(inbox), thinned((*library_inbox)->view()));
  EXPECT_NE(text_of(inbox).find("stroke-width=\"1.75\""), std::string::npos);
  EXPECT_EQ(text_of(embedded_asset_load("icons/no-such-icon.svg")), "<none>");
}

TEST(EmbeddedAssets, ProviderLogosNeverComeFromTheLibrary) {
  auto library = std::make_shared<RecordingLibrary>();
  library->files.add("providers/acme.png", "a logo").add("Providers/openai.png", "other");
  EmbeddedAssetSource source(library);

  EXPECT_EQ(text_of(source.load("providers/acme.png")), "<none>");
  EXPECT_TRUE(library->asked.empty()) << "the library is not asked for a logo";
  EXPECT_EQ(text_of(source.load("Providers/openai.png")), "other") << "paths are case-sensitive";
  EXPECT_EQ(library->asked, (std::vector<std::string>{"Providers/openai.png"}));

  auto kimi = source.load("providers/kimi.png");
  auto moonshot = source.load("providers/moonshot.png");
  ASSERT_TRUE(kimi && *kimi && moonshot && *moonshot);
  EXPECT_EQ((*kimi)->view().data(), (*moonshot)->view().data()) << "one image for both";
  EXPECT_FALSE((*kimi)->is_owned());
  EXPECT_TRUE((*kimi)->view().starts_with("\x89PNG\r\n\x1a\n"));
}

TEST(EmbeddedAssets, OnlyIconsAreRewrittenAndLibraryErrorsPassUnchanged) {
  auto library = std::make_shared<RecordingLibrary>();
  library->files.add("brand/extra.svg", "<svg stroke-width=\"2\"/>")
      .add("logo.svg", "<svg stroke-width=\"2\"/>");
  EmbeddedAssetSource source(library);
  EXPECT_EQ(text_of(source.load("brand/extra.svg")), "<svg stroke-width=\"2\"/>");
  EXPECT_EQ(text_of(source.load("logo.svg")), "<svg stroke-width=\"2\"/>");

  auto arms = source.load("brand/arms.svg");
  EXPECT_EQ(text_of(arms),
            "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 64 64\"><path fill=\"black\" "
            "d=\"M16 13.33h8l8 8v8zM16 50.67h8l8-8v-8z\"/></svg>");
  EXPECT_EQ(text_of(arms).size(), 128u);
  EXPECT_FALSE((*arms)->is_owned());
  auto cursor = text_of(source.load("brand/cursor.svg"));
  EXPECT_EQ(cursor.size(), 125u);
  EXPECT_NE(cursor.find("<rect fill=\"black\" x=\"37.33\" y=\"24\" width=\"8\" height=\"16\"/>"),
            std::string::npos);

  library->error = AssetError{"the icon store could not be read"};
  EXPECT_EQ(source.load("icons/inbox.svg").error(), *library->error);
  EXPECT_TRUE(*source.load("icons/zap.svg")) << "own files do not reach the library";
}

TEST(EmbeddedAssets, ThinningTouchesOnlyValidTextWithTheExactStroke) {
  struct Case {
    std::string in;
    std::string out;
    bool owned;
  };
  const std::vector<Case> cases = {
      {"<a stroke-width=\"2\"/><b stroke-width=\"2\"/>",
       "<a stroke-width=\"1.75\"/><b stroke-width=\"1.75\"/>", true},
      {"<a stroke-width=\"20\"/>", "<a stroke-width=\"20\"/>", false},
      {"<a stroke-width=\"1.5\"/>", "<a stroke-width=\"1.5\"/>", false},
      {"\xff<a stroke-width=\"2\"/>", "\xff<a stroke-width=\"2\"/>", false},
      {"", "", false},
  };
  for (const Case& c : cases) {
    AssetBytes out = thin_icon_strokes(AssetBytes::borrowed(c.in));
    EXPECT_EQ(out.view(), c.out) << c.in;
    EXPECT_EQ(out.is_owned(), c.owned) << c.in;
  }
}

TEST(EmbeddedAssets, ListsTheLibrarysIconsOnly) {
  EXPECT_EQ(*embedded_asset_list("icons/window-m"),
            (std::vector<std::string>{"icons/window-maximize.svg", "icons/window-minimize.svg"}));
  EXPECT_TRUE(embedded_asset_list("icons/zap")->empty()) << "own files are not listed";
  EXPECT_TRUE(embedded_asset_list("providers/")->empty());
  EXPECT_TRUE(embedded_asset_list("brand/")->empty());
}

}  // namespace
}  // namespace kestrov_ide::kit
