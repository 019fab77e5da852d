#include "toolkit/platform_sdl/x11_clipboard.h"

#include <gtest/gtest.h>

namespace toolkit::sdl {
namespace {

std::string text_of(const SelectionTargets& targets, const std::string& target) {
  auto it = targets.find(target);
  return it == targets.end() ? "(missing)" : std::string(as_text(*it->second));
}

std::vector<std::string> names(const SelectionTargets& targets) {
  std::vector<std::string> out;
  for (const auto& [name, bytes] : targets) out.push_back(name);
  return out;
}

TEST(SelectionTargets, EachEntryIsOfferedInTheFormsOtherProgramsAskFor) {
  auto picture = ClipboardImage::from_bytes(ClipboardImageFormat::Jpeg, {0xff, 0xd8, 0xff});
  ClipboardItem item{{ClipboardString{"hello"}, picture, ClipboardPaths{{"/tmp/a b.png"}}}};
  auto targets = clipboard_targets(item);
  EXPECT_EQ(names(targets),
            (std::vector<std::string>{"STRING", "UTF8_STRING", "image/jpeg", "text/plain",
                                      "text/plain;charset=utf-8", "text/uri-list",
                                      "x-special/gnome-copied-files"}));
  EXPECT_EQ(*targets.at("image/jpeg"), picture.bytes);
  EXPECT_EQ(text_of(targets, "UTF8_STRING"), "hello") << "the item's own text";
  EXPECT_EQ(text_of(targets, "text/uri-list"), "file:///tmp/a%20b.png\r\n");

  // Copied files alone paste as their paths where text is asked for.
  auto files = clipboard_targets({{ClipboardPaths{{"/a", "/b c"}}}});
  EXPECT_EQ(text_of(files, "UTF8_STRING"), "/a\n/b c");
  EXPECT_EQ(text_of(files, "x-special/gnome-copied-files"), "copy\nfile:///a\nfile:///b%20c");

  EXPECT_TRUE(clipboard_targets({}).empty());
}

}  // namespace
}  // namespace toolkit::sdl
