#include "widgets/markdown/markdown_document.h"
#include "widgets/text/text_units.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace widgets {
namespace {

const MarkdownBlock& only_block(const MarkdownDocument& doc) {
  EXPECT_EQ(doc.blocks().size(), 1u);
  return *doc.blocks().front().block;
}

MarkdownDocument parsed(std::string_view text) {
  MarkdownDocument doc;
  doc.set_text(text);
  return doc;
}

TEST(MarkdownDocument, TableIsWrittenBackWithItsAlignments) {
  auto doc =
      parsed("| Name | Qty | Note |\n| :-- | :-: | --: |\n| a | 1 |\n| b | 2 | x | extra |\n");
  const MarkdownTable& t = only_block(doc).table;
  EXPECT_EQ(t.header, (std::vector<std::string>{"Name", "Qty", "Note"}));
  // Ragged rows are padded (or cut) to the header's width.
  EXPECT_EQ(t.rows, (std::vector<std::vector<std::string>>{{"a", "1", ""}, {"b", "2", "x"}}));
  EXPECT_EQ(t.markdown, "| Name | Qty | Note |\n| :-- | :-: | --: |\n| a | 1 |  |\n| b | 2 | x |");
}

TEST(MarkdownDocument, ShortDelimiterCellsStillMakeTables) {
  auto doc = parsed("| a | b | c |\n|-|:-|-:|\n| 1 | 2 | 3 |");
  const MarkdownTable& t = only_block(doc).table;
  EXPECT_EQ(t.aligns, (std::vector<ColumnAlign>{ColumnAlign::Default, ColumnAlign::Left,
                                                ColumnAlign::Right}));
  EXPECT_EQ(t.rows.size(), 1u);
  // Inside a fence the same lines are code, kept byte for byte.
  auto fenced = parsed("```\n| a |\n|-|\n```");
  EXPECT_EQ(only_block(fenced).code, "| a |\n|-|");
  EXPECT_EQ(widen_table_delimiters("x|-\n| - | :- |\n|a|-|"), "x|-\n| --- | :-- |\n|a|-|");
}

TEST(MarkdownDocument, TableCellsArePlainTextAndKeepEscapedBars) {
  auto doc = parsed("| **a** | `b` |\n|---|---|\n| x \\| y | [l](u) |");
  const MarkdownTable& t = only_block(doc).table;
  EXPECT_EQ(t.header, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(t.rows.front(), (std::vector<std::string>{"x | y", "l"}));
  EXPECT_EQ(t.markdown, "| a | b |\n| :-- | :-- |\n| x \\| y | l |");
}

TEST(MarkdownDocument, TableWithoutBodyRows) {
  auto doc = parsed("| h |\n|---|");
  const MarkdownTable& t = only_block(doc).table;
  EXPECT_TRUE(t.rows.empty());
  EXPECT_EQ(t.markdown, "| h |\n| :-- |");
}

TEST(MarkdownDocument, InlineStylesAndLinks) {
  auto doc =
      parsed("a **b** *c* `d` ~~e~~ [f](http://x.y) www.example.com ![alt](pic.png) <b>h</b>");
  const InlineText& t = only_block(doc).inline_text;
  EXPECT_EQ(t.text, "a b c d e f www.example.com alt <b>h</b>");
  auto flags_at = [&](std::string_view word) {
    std::size_t at = t.text.find(word);
    for (const InlineSpan& s : t.spans)
      if (s.start <= at && at < s.end) return s.flags;
    return std::uint8_t{0};
  };
  EXPECT_EQ(flags_at("b "), INLINE_STRONG);
  EXPECT_EQ(flags_at("c "), INLINE_EMPHASIS);
  EXPECT_EQ(flags_at("d "), INLINE_CODE);
  EXPECT_EQ(flags_at("e "), INLINE_STRIKE);
  EXPECT_EQ(flags_at("f "), INLINE_LINK);
  EXPECT_EQ(flags_at("www"), INLINE_LINK);
  EXPECT_EQ(flags_at("alt"), 0);  // an image is its alt text, not a link
  EXPECT_EQ(t.links, (std::vector<std::string>{"http://x.y", "http://www.example.com"}));
}

TEST(MarkdownDocument, ListsTasksQuotesCodeAndRules) {
  auto doc = parsed(
      "# Title\n\n- [ ] open\n- [x] done\n  1. inner\n\n> quote\n\n```rs\nfn a() "
      "{}\n\n```\n\n---\n");
  const auto& blocks = doc.blocks();
  ASSERT_EQ(blocks.size(), 5u);
  EXPECT_EQ(blocks[0].block->heading_level, 1);
  const MarkdownBlock& list = *blocks[1].block;
  ASSERT_EQ(list.children.size(), 2u);
  EXPECT_EQ(list.children[0].task, TaskMark::Open);
  EXPECT_EQ(list.children[1].task, TaskMark::Done);
  const MarkdownBlock& inner = list.children[1].children.back();
  EXPECT_TRUE(inner.ordered);
  EXPECT_EQ(inner.children.front().children.front().inline_text.text, "inner");
  EXPECT_EQ(blocks[2].block->kind, BlockKind::Quote);
  EXPECT_EQ(blocks[3].block->code_language, "rs");
  EXPECT_EQ(blocks[3].block->code, "fn a() {}\n");
  EXPECT_EQ(blocks[4].block->kind, BlockKind::Rule);
}

int depth_of(const MarkdownBlock& block) {
  int deepest = 0;
  for (const auto& child : block.children) deepest = std::max(deepest, depth_of(child));
  return deepest + (block.children.empty() ? 0 : 1);
}

TEST(MarkdownDocument, NestingPastTheLimitIsFlattenedWithItsText) {
  std::string quotes(200, '>');
  auto doc = parsed(quotes + " deep\n\n" + std::string(60, '>') + " a\n" + std::string(60, '>') +
                    "\n" + std::string(60, '>') + " b");
  ASSERT_EQ(doc.blocks().size(), 2u);
  for (const auto& top : doc.blocks()) EXPECT_LE(depth_of(*top.block), int(MAX_MARKDOWN_NESTING));
  std::string all;
  auto collect = [&](auto&& self, const MarkdownBlock& b) -> void {
    all += b.inline_text.text + "|";
    for (const auto& c : b.children) self(self, c);
  };
  for (const auto& top : doc.blocks()) collect(collect, *top.block);
  EXPECT_NE(all.find("deep"), std::string::npos);
  EXPECT_NE(all.find("a|"), std::string::npos);
  EXPECT_NE(all.find("b|"), std::string::npos);
}

TEST(MarkdownDocument, InvalidUtf8BecomesReplacementCharacters) {
  EXPECT_EQ(sanitize_utf8("a\xFF"
                          "b\xC3"),
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD");
  EXPECT_EQ(sanitize_utf8("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(sanitize_utf8("Việt ✓ 😀"), "Việt ✓ 😀");
  EXPECT_EQ(only_block(parsed("x\xFE")).inline_text.text, "x\xEF\xBF\xBD");
}

// Streaming in pieces of every size gives, at every step, what a parse of the whole
// text gives.
TEST(MarkdownDocument, StreamedTextParsesAsTheWholeText) {
  const std::string answer =
      "# Plan\n\nFirst **bold\nline** and `code`.\n\n- one\n- two\n\n  continued\n"
      "-\n  late item\n\n1. a\n2) b\n\n> quoted\nlazy\n\n```py\n\n\nprint(1)\n```\n"
      "~~~\n~~~\n\n    indented\n\n| a | b |\n|---|:-:|\n| 1 | 2 |\n\nText\n---\n\n***\n"
      "Tail [x](y)\n";
  for (std::size_t step : {1u, 2u, 3u, 7u, 16u}) {
    MarkdownDocument streamed;
    for (std::size_t end = 0; end <= answer.size(); end += step) {
      std::string_view prefix = std::string_view(answer).substr(0, end);
      streamed.set_text(prefix);
      MarkdownDocument whole = parsed(prefix);
      ASSERT_EQ(streamed.blocks().size(), whole.blocks().size())
          << "step " << step << " at " << end;
      for (std::size_t i = 0; i < whole.blocks().size(); ++i)
        ASSERT_EQ(*streamed.blocks()[i].block, *whole.blocks()[i].block)
            << "step " << step << " at " << end << " block " << i;
    }
  }
}

TEST(MarkdownDocument, AppendedTextKeepsFinishedBlocks) {
  std::string text = "# Title\n\nA paragraph.\n\n| a |\n|---|\n| 1 |\n\nStreaming";
  MarkdownDocument doc;
  doc.set_text(text);
  auto before = doc.blocks();
  doc.set_text(text + " more words");
  ASSERT_EQ(doc.blocks().size(), 4u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(doc.blocks()[i].block, before[i].block);
  EXPECT_EQ(doc.last_parsed_bytes(), std::string("Streaming more words").size());
  EXPECT_EQ(doc.blocks()[3].block->inline_text.text, "Streaming more words");

  // An edit that is not an append parses everything again.
  doc.set_text("# Other\n");
  EXPECT_EQ(doc.blocks().size(), 1u);
  EXPECT_EQ(doc.last_parsed_bytes(), std::string("# Other\n").size());
}

TEST(MarkdownDocument, ABlinkingCursorParsesOnlyTheLastBlock) {
  const std::string cursor = "\u258D";
  const std::string text = "# Title\n\nA paragraph.\n\n- one\n- two\n\nStreaming";
  MarkdownDocument doc;
  doc.set_text(text);
  const auto before = doc.blocks();
  for (const std::string& shown : {text + cursor, text, text + " on" + cursor, text + " on"}) {
    doc.set_text(shown);
    ASSERT_EQ(doc.blocks().size(), 4u) << shown;
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(doc.blocks()[i].block, before[i].block) << shown;
    EXPECT_LE(doc.last_parsed_bytes(), std::string("Streaming on").size() + cursor.size());
    EXPECT_EQ(*doc.blocks()[3].block, *parsed(shown).blocks()[3].block) << shown;
  }
}

TEST(MarkdownDocument, AnEditInsideTheTextMatchesAWholeParse) {
  const std::string text =
      "Intro line\n\n- item\n- item two\n\n```\ncode\n```\n\n| a |\n|---|\n| 1 |\n\nEnd.";
  for (std::size_t at = 0; at <= text.size(); at += 3) {
    for (std::string_view insert : {"x", "\n\n", "# ", "\n---\n", "```\n"}) {
      MarkdownDocument doc;
      doc.set_text(text);
      std::string edited = text;
      edited.insert(at, insert);
      doc.set_text(edited);
      MarkdownDocument whole = parsed(edited);
      ASSERT_EQ(doc.blocks().size(), whole.blocks().size()) << "at " << at << " " << insert;
      for (std::size_t i = 0; i < whole.blocks().size(); ++i)
        ASSERT_EQ(*doc.blocks()[i].block, *whole.blocks()[i].block) << "at " << at << " " << insert;
    }
  }
}

TEST(MarkdownDocument, EmptyAndBlankTextsHaveNoBlocks) {
  EXPECT_TRUE(parsed("").blocks().empty());
  EXPECT_TRUE(parsed("\n\n  \n").blocks().empty());
}

}  // namespace
}  // namespace widgets
