#include "app/workspace/composer/context_quotes.h"

#include <gtest/gtest.h>

#include "kernel/testing_language.h"

namespace kestrov_ide::workspace::composer {
namespace {

ContextQuote quote(QuoteKind kind, std::string text) {
  return {.kind = kind, .text = std::move(text)};
}

ContextQuote file_quote(std::optional<std::uint64_t> first, std::optional<std::uint64_t> last) {
  return {.kind = QuoteKind::Code,
          .path = "src/a.rs",
          .first_line = first,
          .last_line = last,
          .text = "x"};
}

TEST(ContextQuotesTest, LabelsFromThePathAndLinesOrTheKind) {
  struct Case {
    ContextQuote quote;
    const char* label;
  };
  const Case cases[] = {
      {file_quote(10, 12), "`src/a.rs` (L10-L12)"},
      {file_quote(7, 7), "`src/a.rs` (L7)"},
      {file_quote(30, 10), "`src/a.rs` (L30)"},
      {file_quote(7, std::nullopt), "`src/a.rs` (L7)"},
      {file_quote(std::nullopt, 9), "`src/a.rs`"},
      {quote(QuoteKind::Message, "x"), "Quoted message"},
      {quote(QuoteKind::Code, "x"), "Code selection"},
      {quote(QuoteKind::DiffHunk, "x"), "Diff hunk"},
      {quote(QuoteKind::Terminal, "x"), "Terminal excerpt"},
  };
  kestrov_kernel::ScopedUiLanguage vietnamese(false);  // the agent reads English labels either way
  for (const Case& c : cases) EXPECT_EQ(context_quote_label(c.quote), c.label);
}

TEST(ContextQuotesTest, WritesEachQuoteAsABlockInListOrder) {
  EXPECT_EQ(format_context_quotes({}), std::nullopt);

  ContextQuote code = file_quote(10, 12);
  code.text = "fn a() {\r\n  b();\r\n}\n";
  ContextQuote message = quote(QuoteKind::Message, "Use the cache");
  message.note = "  why not?";
  ContextQuote empty = quote(QuoteKind::DiffHunk, "");
  ContextQuote blank_lines = quote(QuoteKind::Terminal, "\n\nend");

  EXPECT_EQ(format_context_quotes({code, message, empty, blank_lines}),
            "> **Context (`src/a.rs` (L10-L12))**\n"
            "> fn a() {\n"
            ">   b();\n"
            "> }\n"
            "\n"
            "> **Context (Quoted message)**\n"
            "> Use the cache\n"
            "Note:   why not?\n"
            "\n"
            "> **Context (Diff hunk)**\n"
            "\n"
            "> **Context (Terminal excerpt)**\n"
            "> \n"
            "> \n"
            "> end\n"
            "\n");
}

TEST(ContextQuotesTest, KeepsTheFirstTwelveLinesOfAQuote) {
  std::string thirty;
  for (int i = 1; i <= 30; ++i) thirty += "line " + std::to_string(i) + "\n";
  std::string twelve;
  for (int i = 1; i <= 12; ++i) twelve += "line " + std::to_string(i) + "\n";
  std::string exactly_twelve = twelve;
  exactly_twelve.pop_back();  // no final line break

  const std::string expected = "> **Context (Terminal excerpt)**\n";
  auto quoted = [](const std::string& lines) {
    std::string out;
    std::size_t start = 0;
    while (start < lines.size()) {
      std::size_t end = lines.find('\n', start);
      out += "> " + lines.substr(start, end - start) + "\n";
      start = end + 1;
    }
    return out;
  };
  for (const std::string& text : {thirty, twelve, exactly_twelve}) {
    EXPECT_EQ(format_context_quotes({quote(QuoteKind::Terminal, text)}),
              expected + quoted(twelve) + "\n");
  }
}

TEST(ReviewNotesTest, TakesTheNoteOnceAndDropsABlankOne) {
  ReviewNotes notes{{"t1", "  check the null case \n"}, {"t2", "   "}, {"__new__", "later"}};
  EXPECT_EQ(take_review_note(notes, "t1"), "check the null case");
  EXPECT_EQ(take_review_note(notes, "t1"), std::nullopt);
  EXPECT_EQ(take_review_note(notes, "t2"), std::nullopt);
  EXPECT_FALSE(notes.contains("t2")) << "a blank note goes too";
  EXPECT_EQ(take_review_note(notes, "missing"), std::nullopt);
  EXPECT_EQ(notes.size(), 1u);
}

TEST(ReviewNotesTest, PutsTheNoteInFrontOfThePrompt) {
  kestrov_kernel::ScopedUiLanguage english(true);
  EXPECT_EQ(prefix_review_note(" check the null case ", "Fix it"),
            "[Review note]: check the null case\n\nFix it");
  EXPECT_EQ(prefix_review_note("check the null case", " \n"), "[Review note]: check the null case");
  EXPECT_EQ(prefix_review_note("n", "  keep  "), "[Review note]: n\n\n  keep  ");
  kestrov_kernel::ScopedUiLanguage vietnamese(false);
  EXPECT_EQ(prefix_review_note("xem lại", "Sửa"), "[Ghi chú duyệt thay đổi]: xem lại\n\nSửa");
}

}  // namespace
}  // namespace kestrov_ide::workspace::composer
