#include "app/workspace/desk/snippets/snippets_strip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/kit/builder_test_support.h"
#include "kernel/bilingual.h"

namespace kestrov_ide::workspace::snippets {
namespace {

using composer::ContextQuote;
using composer::QuoteKind;

TEST(SnippetChips, LabelsShowARangeOnlyWhenTheLastLineIsPastTheFirst) {
  const bool english = kestrov_kernel::UI_ENGLISH.exchange(true);
  struct Case {
    ContextQuote quote;
    std::string label;
  };
  const Case cases[] = {
      {{.path = "src/a.rs", .first_line = 12, .last_line = 14}, "src/a.rs:12-14"},
      {{.path = "src/a.rs", .first_line = 12, .last_line = 12}, "src/a.rs:12"},
      {{.path = "src/a.rs", .first_line = 30, .last_line = 10}, "src/a.rs:30"},
      {{.path = "src/a.rs", .first_line = 7}, "src/a.rs:7"},
      {{.path = "src/a.rs"}, "src/a.rs"},
      {{.kind = QuoteKind::Message}, "Quote"},
      {{.kind = QuoteKind::Code}, "Code"},
      {{.kind = QuoteKind::DiffHunk}, "Diff"},
      {{.kind = QuoteKind::Terminal}, "Terminal"},
  };
  for (const Case& c : cases) EXPECT_EQ(snippet_chip_label(c.quote), c.label);
  kestrov_kernel::UI_ENGLISH = false;
  EXPECT_EQ(snippet_chip_label({.kind = QuoteKind::Message}), "Trích dẫn");
  EXPECT_EQ(snippet_chip_label({.kind = QuoteKind::Code}), "Code");
  kestrov_kernel::UI_ENGLISH = english;
}

TEST(SnippetChips, ThePreviewIsTheFirstLineCutTo48Characters) {
  EXPECT_EQ(snippet_preview("first\r\nsecond"), "first");
  EXPECT_EQ(snippet_preview("\nsecond"), "");
  EXPECT_EQ(snippet_preview(""), "");
  EXPECT_EQ(snippet_preview(std::string(100, 'x')), std::string(48, 'x'));
  // Whole characters: 50 two-byte letters keep 48 of them.
  std::string accented;
  for (int i = 0; i < 50; ++i) accented += "é";
  EXPECT_EQ(snippet_preview(accented), accented.substr(0, 96));
}

class SnippetsStripTest : public kit::testing::BuilderTest {};

TEST_F(SnippetsStripTest, EachChipRemovesItsOwnQuoteAndStaysWithinItsWidth) {
  std::vector<ContextQuote> quotes = {
      {.number = 4, .path = "src/a.rs", .text = std::string(300, 'a')},
      {.number = 9, .kind = QuoteKind::Terminal, .text = "ls"},
  };
  std::vector<std::uint64_t> removed;
  draw(widgets::ThemeMode::Light, [&](toolkit::App& app) {
    return toolkit::AnyElement(render_snippets_strip(
        quotes, [&](std::uint64_t number, toolkit::App&) { removed.push_back(number); }, app));
  });
  EXPECT_LE(bounds(toolkit::ElementId("annotation-card", 4)).size.width, 340.0f);
  click_centre(toolkit::ElementId("annotation-rm", 9));
  EXPECT_EQ(removed, (std::vector<std::uint64_t>{9}));
}

}  // namespace
}  // namespace kestrov_ide::workspace::snippets
