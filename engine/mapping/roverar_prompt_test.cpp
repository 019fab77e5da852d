#include "engine/mapping/roverar_prompt.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "kernel/json_text.h"
#include "kernel/testing_dir.h"

namespace kestrov_ide_engine::mapping {
namespace {

using kestrov_kernel::Json;
using Input = records::TurnInputItem;

TEST(RoverarPrompt, OneBlockPerPartInOrder) {
  kestrov_kernel::TempDir dir;
  const auto image = dir.path() / "shot.JPEG";
  { std::ofstream(image, std::ios::binary) << std::string("\xFF\xD8\xFF", 3); }
  auto blocks = build_prompt_blocks({
      Input{Input::Text{""}},
      Input{Input::Mention{"notes", "/tmp/a b.txt"}},
      Input{Input::LocalImage{image.string()}},
      Input{Input::Skill{"deploy", "/s/deploy.md"}},
      Input{Input::Text{" hello "}},
  });
  ASSERT_TRUE(blocks) << blocks.error().text;
  ASSERT_EQ(blocks->size(), 5u);
  EXPECT_EQ((*blocks)[0].dump(), R"({"type":"text","text":""})");
  EXPECT_EQ((*blocks)[1].dump(),
            R"({"type":"resource_link","uri":"file:///tmp/a b.txt","name":"notes"})");
  EXPECT_EQ((*blocks)[2].dump(), R"({"type":"image","mimeType":"image/jpeg","data":"/9j/"})");
  EXPECT_EQ((*blocks)[3].dump(),
            R"({"type":"text","text":"Use the skill deploy (/s/deploy.md)."})");
  EXPECT_EQ((*blocks)[4]["text"], " hello ");
  EXPECT_EQ(build_prompt_blocks({})->size(), 0u);
}

TEST(RoverarPrompt, AnUnreadableImageFailsTheWholePrompt) {
  auto blocks =
      build_prompt_blocks({Input{Input::Text{"first"}}, Input{Input::LocalImage{"/no/such.png"}}});
  ASSERT_FALSE(blocks);
  EXPECT_EQ(blocks.error().text, "could not read /no/such.png: No such file or directory");
}

TEST(RoverarPrompt, FileAddressesAreAbsoluteAndEncoded) {
  char cwd[4096];
  ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
  struct Case {
    std::string path;
    std::string uri;
  } cases[] = {
      {"/tmp/a b.txt", "file:///tmp/a b.txt"},
      {"/w/issue#4?.md", "file:///w/issue%234%3F.md"},
      {"/w/100%.txt", "file:///w/100%25.txt"},
      {"/w/caf\u00E9.txt", "file:///w/caf%C3%A9.txt"},
      {"notes/todo.md", "file://" + std::string(cwd) + "/notes/todo.md"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(file_uri(c.path), c.uri);
  }
}

TEST(RoverarPrompt, ImageTypesByExtension) {
  const std::pair<const char*, const char*> cases[] = {
      {"a.JPEG", "image/jpeg"},      {"a.jpg", "image/jpeg"}, {"a.Gif", "image/gif"},
      {"a.webp", "image/webp"},      {"a.png", "image/png"},  {"a.bmp", "image/png"},
      {"/d.jpg/noext", "image/png"}, {"/x/..", "image/png"},
  };
  for (auto [path, mime] : cases) EXPECT_EQ(image_mime_type(path), mime) << path;
}

}  // namespace
}  // namespace kestrov_ide_engine::mapping
