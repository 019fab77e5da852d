#pragma once

#include <string_view>

namespace widgets::syntax {

// The grammars this library carries: the languages it colours and Markdown's inline
// grammar, which only comes injected into Markdown's paragraphs.
enum class GrammarId : unsigned char {
  Rust,
  TypeScript,
  Tsx,
  JavaScript,
  Python,
  Go,
  Bash,
  Toml,
  Yaml,
  Json,
  Markdown,
  MarkdownInline,
};

// A grammar's queries as its package has them: the highlight files from the one whose
// patterns take precedence (a grammar that extends another comes before the one it
// extends), and the injections, empty where none are used.
struct QuerySources {
  std::string_view highlights[3];
  std::string_view injections;
};

QuerySources query_sources(GrammarId grammar);

}  // namespace widgets::syntax
