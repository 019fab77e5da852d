#include "app/workspace/prompt/prompt_message.h"

#include <gtest/gtest.h>

namespace kestrov_ide::workspace::prompt {
namespace {

using kestrov_ide_engine::records::TurnInputItem;

TEST(PromptMessage, ImagesGoAsImagesAndOtherFilesAsMentions) {
  const std::vector<ComposerAttachment> attachments = {
      {.label = "shot", .path = "/p/shot.PNG"},
      {.label = "main.cpp", .path = "/p/src/main.cpp"},
  };
  EXPECT_EQ(build_prompt_with_context("fix it", attachments),
            (std::vector<TurnInputItem>{{TurnInputItem::Text{"fix it"}},
                                        {TurnInputItem::LocalImage{"/p/shot.PNG"}},
                                        {TurnInputItem::Mention{"main.cpp", "/p/src/main.cpp"}}}));
  // An empty text sends only the attachments.
  EXPECT_EQ(build_prompt_with_context("", attachments).size(), 2u);
  EXPECT_EQ(attachment_labels(attachments), (std::vector<std::string>{"/p/shot.PNG", "main.cpp"}));
}

TEST(PromptMessage, ImagePathsAndBlankPrompts) {
  struct Case {
    std::string_view path;
    bool image;
  };
  for (const Case& c : {Case{"a.png", true}, Case{"a.JPEG", true}, Case{"dir.png/file", false},
                        Case{"a.webp", true}, Case{"notes.txt", false}, Case{"png", false}})
    EXPECT_EQ(is_image_path(c.path), c.image) << c.path;

  EXPECT_TRUE(is_blank_prompt("", {}));
  EXPECT_FALSE(is_blank_prompt(" ", {}));
  EXPECT_FALSE(is_blank_prompt("", {{.label = "f", .path = "/f"}}));
}

}  // namespace
}  // namespace kestrov_ide::workspace::prompt
