#include "widgets/syntax/syntax_document.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "widgets/syntax/grammar.h"
#include "widgets/syntax/highlight_cache.h"

namespace widgets::syntax {
namespace {

// The kind every byte of [at, at + size) has; None when its bytes differ or are plain.
HighlightKind kind_at(const std::vector<HighlightSpan>& spans, std::size_t at, std::size_t size) {
  for (const HighlightSpan& span : spans) {
    if (span.start <= at && at + size <= span.end) return span.kind;
  }
  return HighlightKind::None;
}

// The kind of the first `needle` in `text`.
HighlightKind kind_of(const std::vector<HighlightSpan>& spans, std::string_view text,
                      std::string_view needle) {
  std::size_t at = text.find(needle);
  if (at == std::string_view::npos) return HighlightKind::None;
  return kind_at(spans, at, needle.size());
}

// "kind:text" for each span, for failure messages.
std::string describe(const std::vector<HighlightSpan>& spans, std::string_view text) {
  std::string out;
  for (const HighlightSpan& span : spans) {
    out += std::to_string(static_cast<int>(span.kind)) + ":" +
           std::string(text.substr(span.start, span.end - span.start)) + " ";
  }
  return out;
}

// Spans are sorted, do not overlap, are not empty, and lie inside [start, end).
void expect_well_formed(const std::vector<HighlightSpan>& spans, std::uint32_t start,
                        std::uint32_t end) {
  std::uint32_t last_end = start;
  for (const HighlightSpan& span : spans) {
    EXPECT_LE(last_end, span.start);
    EXPECT_LT(span.start, span.end);
    EXPECT_LE(span.end, end);
    EXPECT_NE(span.kind, HighlightKind::None);
    last_end = span.end;
  }
}

TEST(SyntaxHighlightTest, SnippetsColourKeywordsStringsAndComments) {
  struct Case {
    Language language;
    std::string_view text;
    std::string_view keyword;
    std::string_view string;
    std::string_view comment;
  };
  const Case cases[] = {
      {Language::Rust, "// note\nfn main() { let s = \"hi\"; }\n", "fn", "\"hi\"", "// note"},
      {Language::TypeScript, "// note\nconst s: string = 'hi';\n", "const", "'hi'", "// note"},
      {Language::Tsx, "/* note */\nexport const A = () => <div>{'hi'}</div>;\n", "export", "'hi'",
       "/* note */"},
      {Language::JavaScript, "// note\nfunction f() { return \"hi\"; }\n", "return", "\"hi\"",
       "// note"},
      {Language::Python, "# note\ndef f():\n    return 'hi'\n", "def", "'hi'", "# note"},
      {Language::Go, "// note\npackage main\nvar s = \"hi\"\n", "package", "\"hi\"", "// note"},
      {Language::Bash, "# note\nif true; then echo 'hi'; fi\n", "if", "'hi'", "# note"},
      {Language::Toml, "# note\n[package]\nname = \"hi\"\n", "", "\"hi\"", "# note"},
      {Language::Yaml, "# note\nname: 'hi'\nok: true\n", "", "'hi'", "# note"},
      {Language::Json, "{\"k\": \"hi\", \"n\": null}\n", "", "\"hi\"", ""},
  };
  for (const Case& c : cases) {
    std::vector<HighlightSpan> spans = highlight_text(c.language, c.text);
    SCOPED_TRACE(std::string(language_name(c.language)) + ": " + describe(spans, c.text));
    expect_well_formed(spans, 0, static_cast<std::uint32_t>(c.text.size()));
    if (!c.keyword.empty()) {
      EXPECT_EQ(kind_of(spans, c.text, c.keyword), HighlightKind::Keyword);
    }
    EXPECT_EQ(kind_of(spans, c.text, c.string), HighlightKind::String);
    if (!c.comment.empty()) {
      EXPECT_EQ(kind_of(spans, c.text, c.comment), HighlightKind::Comment);
    }
  }
}

TEST(SyntaxHighlightTest, InnerCapturesWinAndPredicatesChoose) {
  // An escape inside a string splits the string's span.
  std::string_view rust = "let s = \"a\\nb\"; const MAX_LEN: usize = 3;";
  std::vector<HighlightSpan> spans = highlight_text(Language::Rust, rust);
  SCOPED_TRACE(describe(spans, rust));
  EXPECT_EQ(kind_of(spans, rust, "\"a"), HighlightKind::String);
  EXPECT_EQ(kind_of(spans, rust, "\\n"), HighlightKind::Escape);
  EXPECT_EQ(kind_of(spans, rust, "b\""), HighlightKind::String);
  EXPECT_EQ(kind_of(spans, rust, "usize"), HighlightKind::Type);

  // TypeScript's own patterns come before JavaScript's: a type annotation is a Type.
  std::string_view ts = "let n: number = 1; console.log(n);";
  spans = highlight_text(Language::TypeScript, ts);
  SCOPED_TRACE(describe(spans, ts));
  EXPECT_EQ(kind_of(spans, ts, "number"), HighlightKind::Type);
  EXPECT_EQ(kind_of(spans, ts, "1"), HighlightKind::Number);
  // #match? on the builtin names of JavaScript's query.
  EXPECT_EQ(kind_of(spans, ts, "console"), HighlightKind::Keyword);
}

TEST(SyntaxHighlightTest, TheNarrowestPatternColoursANode) {
  // Some queries put their general patterns first, some last: a call is a function and
  // a builtin's name a builtin either way.
  struct Case {
    Language language;
    std::string_view text;
    std::string_view word;
    HighlightKind kind;
  };
  const Case cases[] = {
      {Language::Go, "package m\nfunc f() { g(x); fmt.Println(x); n := len(x) }\n", "g(",
       HighlightKind::Function},
      {Language::Go, "package m\nfunc f() { fmt.Println(x) }\n", "Println",
       HighlightKind::Function},
      {Language::Go, "package m\nfunc f() { g(x) }\n", "x)", HighlightKind::Variable},
      {Language::Python, "def f():\n    g(x)\n", "g", HighlightKind::Function},
      {Language::Python, "MAX_SIZE = 3\n", "MAX_SIZE", HighlightKind::Constant},
      {Language::Python, "x = Thing()\n", "Thing", HighlightKind::Type},
      {Language::JavaScript, "foo(bar);\n", "foo", HighlightKind::Function},
      {Language::JavaScript, "foo(bar);\n", "bar)", HighlightKind::Variable},
      {Language::TypeScript, "console.log(n);\n", "console", HighlightKind::Keyword},
  };
  for (const Case& c : cases) {
    std::vector<HighlightSpan> spans = highlight_text(c.language, c.text);
    // A word that ends in "(" or ")" is the word before it.
    std::size_t size =
        c.word.ends_with('(') || c.word.ends_with(')') ? c.word.size() - 1 : c.word.size();
    EXPECT_EQ(kind_at(spans, c.text.find(c.word), size), c.kind)
        << language_name(c.language) << " \"" << c.word << "\": " << describe(spans, c.text);
  }
}

TEST(SyntaxHighlightTest, RangesAreClipped) {
  std::string text = "fn a() {}\n// a comment that goes on\nfn b() {}\n";
  SyntaxDocument doc(Language::Rust, text);
  auto comment = static_cast<std::uint32_t>(text.find("comment"));
  std::vector<HighlightSpan> spans = doc.highlights(comment, comment + 4);
  ASSERT_EQ(spans.size(), 1u) << describe(spans, text);
  EXPECT_EQ(spans[0], (HighlightSpan{comment, comment + 4, HighlightKind::Comment}));
  EXPECT_TRUE(doc.highlights(5, 5).empty());
  EXPECT_TRUE(doc.highlights(9, 3).empty());
  // Past the end is the end.
  expect_well_formed(doc.highlights(0, 1'000'000), 0, static_cast<std::uint32_t>(text.size()));
}

TEST(SyntaxHighlightTest, WithoutAGrammarTextIsPlain) {
  EXPECT_TRUE(highlight_text(Language::Text, "fn main() { \"hi\" }").empty());
  EXPECT_TRUE(highlight_text(language_for_name("cobol"), "DISPLAY 'HI'.").empty());
  SyntaxDocument doc(Language::Text, "fn x");
  doc.edit({.start = 0, .old_end = 2, .new_end = 3}, "let");
  EXPECT_EQ(doc.text(), "let x");
  EXPECT_TRUE(doc.highlights(0, 5).empty());
}

TEST(SyntaxHighlightTest, MatchPredicatesAgreeWithTheirRegex) {
  // Patterns that start with a class are refused on a name's first byte without the
  // regex: each must still say what the regex says, classes that may match nothing and
  // alternations included.
  const std::string_view patterns[] = {
      "^[A-Z]",  "^[A-Z][A-Z\\d_]+$", "^[A-Z_][A-Z\\d_]+$", "^[A-Z]*x", "^[a-c]|Z",
      "^[_a-z]", "^[A-Z]{0,1}y",      "^[A-Z]?y",           "^[^a-z]",  "^[0-9a-]",
  };
  const std::string_view names[] = {"Foo", "foo", "MAX_2", "M", "x",  "bx",
                                    "yZ",  "_a",  "Ay",    "y", "_1", "a9"};
  for (std::string_view pattern : patterns) {
    std::string escaped;
    for (char c : pattern) {
      if (c == '\\') escaped.push_back('\\');
      escaped.push_back(c);
    }
    std::string query = "((identifier) @keyword (#match? @keyword \"" + escaped + "\"))";
    std::unique_ptr<Grammar> grammar = load_grammar(GrammarId::Rust, QuerySources{{query}, {}});
    ASSERT_NE(grammar, nullptr) << pattern;
    std::regex regex{std::string(pattern), std::regex::ECMAScript};
    for (std::string_view name : names) {
      std::string text = "let " + std::string(name) + " = 1;";
      TSParser* parser = ts_parser_new();
      ts_parser_set_language(parser, grammar->language);
      TSTree* tree = ts_parser_parse_string(parser, nullptr, text.data(),
                                            static_cast<std::uint32_t>(text.size()));
      std::vector<HighlightSpan> spans =
          highlight_tree(*grammar, *tree, text, 0, static_cast<std::uint32_t>(text.size()));
      ts_tree_delete(tree);
      ts_parser_delete(parser);
      bool expected = std::regex_search(name.begin(), name.end(), regex);
      EXPECT_EQ(kind_of(spans, text, name) == HighlightKind::Keyword, expected)
          << pattern << " on " << name;
    }
  }
}

TEST(SyntaxHighlightTest, BadQueriesLeaveTheGrammarOut) {
  struct Case {
    const char* what;
    const char* query;
  };
  const Case cases[] = {
      {"unknown node", "(no_such_node) @keyword"},
      {"syntax error", "((identifier) @keyword"},
      {"bad regex", "((identifier) @constant (#match? @constant \"[A-\"))"},
      {"predicate without capture", "((identifier) @constant (#eq? \"a\" \"b\"))"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(load_grammar(GrammarId::Rust, QuerySources{{c.query}, {}}), nullptr) << c.what;
  }
  EXPECT_NE(load_grammar(GrammarId::Rust, QuerySources{{"(identifier) @variable"}, {}}), nullptr);
}

TEST(SyntaxHighlightTest, MarkdownColoursItsInlineTextAndFencedCode) {
  std::string_view md =
      "# Title\n"
      "\n"
      "Some *soft* words and a [link](https://example.com).\n"
      "\n"
      "```rs\n"
      "fn main() { let s = \"hi\"; }\n"
      "```\n"
      "\n"
      "> ```python\n"
      "> def f(): pass\n"
      "> ```\n"
      "\n"
      "```cobol\n"
      "fn not_rust\n"
      "```\n";
  std::vector<HighlightSpan> spans = highlight_text(Language::Markdown, md);
  SCOPED_TRACE(describe(spans, md));
  expect_well_formed(spans, 0, static_cast<std::uint32_t>(md.size()));
  EXPECT_EQ(kind_of(spans, md, "Title"), HighlightKind::Heading);
  EXPECT_EQ(kind_of(spans, md, "soft"), HighlightKind::Emphasis);
  EXPECT_EQ(kind_of(spans, md, "https://example.com"), HighlightKind::Link);
  EXPECT_EQ(kind_of(spans, md, "fn"), HighlightKind::Keyword);
  EXPECT_EQ(kind_of(spans, md, "\"hi\""), HighlightKind::String);
  // A fence inside a quote: the quote's markers are not the code's.
  EXPECT_EQ(kind_of(spans, md, "def"), HighlightKind::Keyword);
  // An unknown language stays plain.
  EXPECT_EQ(kind_of(spans, md, "fn not_rust"), HighlightKind::None);
}

TEST(SyntaxDocumentTest, EditsGiveTheSpansOfAFreshParse) {
  struct Case {
    const char* what;
    std::string_view insert;  // replaces `remove` bytes at the first `at`
    std::string_view at;
    std::uint32_t remove;
  };
  const std::string base =
      "/// Docs for é\n"
      "fn main() {\n"
      "    let s = \"日本語\";\n"
      "    // ends here\n"
      "}\n";
  const Case cases[] = {
      {"type a letter", "x", "main", 0},
      {"open a string", "\"", "let", 0},
      {"open a block comment", "/*", "fn", 0},
      {"replace multi-byte text", "😀 ok", "日本語", 9},
      {"delete a line end", "", "\n    let", 1},
      {"delete the whole text", "", "/// Docs", static_cast<std::uint32_t>(base.size())},
      {"insert after the last byte", "fn tail() {}\n", "}\n", 2},
      {"break a multi-byte character's neighbour", "é", "é\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SyntaxDocument doc(Language::Rust, base);
    auto at = static_cast<std::uint32_t>(base.find(c.at));
    ASSERT_NE(at, std::string::npos);
    doc.edit({.start = at,
              .old_end = at + c.remove,
              .new_end = at + static_cast<std::uint32_t>(c.insert.size())},
             c.insert);
    std::string expected = base;
    expected.replace(at, c.remove, c.insert);
    ASSERT_EQ(doc.text(), expected);
    auto size = static_cast<std::uint32_t>(expected.size());
    EXPECT_EQ(doc.highlights(0, size), highlight_text(Language::Rust, expected))
        << describe(doc.highlights(0, size), expected);
    // The same edit, undone, gives the first spans back.
    doc.edit({.start = at,
              .old_end = at + static_cast<std::uint32_t>(c.insert.size()),
              .new_end = at + c.remove},
             std::string_view(base).substr(at, c.remove));
    ASSERT_EQ(doc.text(), base);
    EXPECT_EQ(doc.highlights(0, static_cast<std::uint32_t>(base.size())),
              highlight_text(Language::Rust, base));
  }
}

TEST(SyntaxDocumentTest, TypingOneCharacterAtATimeMatchesAFreshParse) {
  // Every prefix of a TypeScript snippet, typed in, with a Markdown fence around Python.
  struct Case {
    Language language;
    std::string_view text;
  };
  const Case cases[] = {
      {Language::TypeScript, "const s = `a ${b} ç`; // done\nlet n: number = 0x1f;\n"},
      {Language::Markdown, "# Hé\n\n```py\nx = 'y'  # c\n```\n*a*\n"},
  };
  for (const Case& c : cases) {
    SyntaxDocument doc(c.language, "");
    for (std::uint32_t i = 0; i < c.text.size(); ++i) {
      doc.edit({.start = i, .old_end = i, .new_end = i + 1}, c.text.substr(i, 1));
      std::string_view typed = c.text.substr(0, i + 1);
      ASSERT_EQ(doc.highlights(0, i + 1), highlight_text(c.language, typed)) << typed;
    }
  }
}

TEST(SyntaxDocumentTest, EditsOutsideTheTextAreClamped) {
  SyntaxDocument doc(Language::Python, "x = 1\n");
  doc.edit({.start = 100, .old_end = 200, .new_end = 103}, "# c");
  EXPECT_EQ(doc.text(), "x = 1\n# c");
  doc.edit({.start = 4, .old_end = 2, .new_end = 5}, "2");
  EXPECT_EQ(doc.text(), "x = 21\n# c");
  EXPECT_EQ(doc.highlights(0, 10), highlight_text(Language::Python, doc.text()));
}

TEST(SyntaxHighlightTest, CachedSpansAreKeptByLanguageAndText) {
  // "fn" is a keyword in Rust and a plain name in Python: one text, two entries.
  const std::string text = "fn main() {}\n";
  auto rust = cached_highlights(Language::Rust, text);
  auto python = cached_highlights(Language::Python, text);
  EXPECT_EQ(kind_of(*rust, text, "fn"), HighlightKind::Keyword);
  EXPECT_NE(kind_of(*python, text, "fn"), HighlightKind::Keyword);
  EXPECT_EQ(*rust, highlight_text(Language::Rust, text));
  // A second look-up, through a view of another buffer with the same bytes, is a hit.
  const std::string copy = text;
  EXPECT_EQ(cached_highlights(Language::Rust, copy), rust);
  EXPECT_EQ(cached_highlights(Language::Python, copy), python);
  // A different text is not.
  EXPECT_NE(cached_highlights(Language::Rust, "fn main() {}"), rust);
}

TEST(SyntaxHighlightTest, InvalidUtf8AndLongLinesStayUsable) {
  std::string text = "let a = \"\xff\xfe\"; // \xc3\n";
  text += "fn b() -> u8 { " + std::string(200'000, '1') + " }\n";
  std::vector<HighlightSpan> spans = highlight_text(Language::Rust, text);

  expect_well_formed(spans, 0, static_cast<std::uint32_t>(text.size()));
  EXPECT_EQ(kind_of(spans, text, "fn"), HighlightKind::Keyword);
  EXPECT_EQ(kind_of(spans, text, "u8"), HighlightKind::Type);
  EXPECT_NE(kind_of(spans, text, "111"), HighlightKind::None);
}

TEST(SyntaxHighlightTest, CaptureNamesMapByTheirFirstWords) {
  struct Case {
    const char* capture;
    HighlightKind kind;
  };
  const Case cases[] = {
      {"keyword", HighlightKind::Keyword},
      {"keyword.function", HighlightKind::Keyword},
      {"string.special.key", HighlightKind::String},
      {"string.escape", HighlightKind::Escape},
      {"variable.builtin", HighlightKind::Keyword},
      {"variable.parameter", HighlightKind::Variable},
      {"function.method.call", HighlightKind::Function},
      {"text.title", HighlightKind::Heading},
      {"keywords", HighlightKind::None},  // a word, not a prefix
      {"embedded", HighlightKind::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(highlight_kind_for_capture(c.capture), c.kind) << c.capture;
  }
  // Each mode tells code from plain text.
  for (bool dark : {false, true}) {
    EXPECT_NE(highlight_color(HighlightKind::Keyword, dark),
              highlight_color(HighlightKind::None, dark));
    EXPECT_NE(highlight_color(HighlightKind::Comment, dark),
              highlight_color(HighlightKind::String, dark));
  }
}

}  // namespace
}  // namespace widgets::syntax
