#include "app/workspace/turn_cards/diff_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/workspace/entries/testing_entry_context.h"

namespace kestrov_ide::workspace::turn_cards {
namespace {

using kestrov_ide_engine::protocol::PatchChangeKind;

TEST(DiffLines, ParsesEachKindOfChange) {
  const PatchChangeKind create{PatchChangeKind::Add{}};
  const PatchChangeKind remove{PatchChangeKind::Delete{}};
  const PatchChangeKind edit{PatchChangeKind::Update{}};
  const PatchChangeKind move{PatchChangeKind::Update{"b/f"}};
  struct Case {
    const PatchChangeKind& kind;
    std::string_view text;
    std::vector<DiffLine> lines;
  };
  const Case cases[] = {
      {create, "+a\n+b\n", {{U'+', "a"}, {U'+', "b"}}},
      {create, "a\nb", {{U'+', "a"}, {U'+', "b"}}},
      {create, "a\n\nb\n", {{U'+', "a"}, {U'+', ""}, {U'+', "b"}}},
      {remove, "-x", {{U'-', "x"}}},
      {remove, "x\n", {{U'-', "x"}}},
      {edit,
       "diff --git a/f b/f\nindex 1..2\n--- a/f\n+++ b/f\n@@ -1 +1 @@\n-old\n+new\n",
       {{U'@', "@@ -1 +1 @@"}, {U'-', "old"}, {U'+', "new"}}},
      // Inside a hunk, lines that look like file headers are ordinary lines.
      {edit,
       "@@ -1,2 +1,2 @@\n---- note\n+++i;\n",
       {{U'@', "@@ -1,2 +1,2 @@"}, {U'-', "--- note"}, {U'+', "++i;"}}},
      {edit, "@\n@@\n \n\n", {{U' ', "@"}, {U'@', "@@"}, {U' ', ""}, {U' ', ""}}},
      {edit, "@@ -1 +1 @@\r\n-a\r\n+b\r\n", {{U'@', "@@ -1 +1 @@"}, {U'-', "a"}, {U'+', "b"}}},
      // No hunk header at all: each line by its first character.
      {move,
       "-a\n+b\n c\n\\ No newline at end of file",
       {{U'-', "a"}, {U'+', "b"}, {U' ', "c"}, {U' ', "\\ No newline at end of file"}}},
      {edit, "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_diff_lines(c.kind, c.text), c.lines) << c.text;
}

class DiffLinesViewTest : public entries::testing::EntryTest {};

TEST_F(DiffLinesViewTest, RemovedLinesShowTheMinusSignAndNoChangeDrawsNoRows) {
  const PatchChangeKind edit{PatchChangeKind::Update{}};
  for (const widgets::ThemeMode mode : kit::testing::MODES) {
    draw(mode, [&](toolkit::App& app) -> toolkit::AnyElement {
      return toolkit::div()
          .w(toolkit::px(400))
          .child(
              render_diff_lines(toolkit::div().id("diff"), &edit, "@@ -1 +1 @@\n-old\n+new\n", app))
          .child(render_diff_lines(toolkit::div().id("none"), nullptr, "-old\n", app));
    });
    EXPECT_EQ(element("diff").text, "@@ -1 +1 @@\u2212old+new") << kit::testing::mode_name(mode);
    EXPECT_EQ(element("none").text, "");
    EXPECT_EQ(element("diff").style.layout.max_size.height, toolkit::px(320));
  }
}

}  // namespace
}  // namespace kestrov_ide::workspace::turn_cards
