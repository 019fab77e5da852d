#include "widgets/syntax/query_files.h"

#include "kernel/embed_file.h"

// The hashes of the files below: a changed file changes this unit for a compiler cache.
#include KESTROV_EMBED_STAMP

// The queries are pulled into the read-only data of the program at build time, from the
// pinned npm grammars in KESTROV_TREE_SITTER_DIR.
#define KESTROV_EMBED_QUERY(symbol, dir, file) KESTROV_EMBED(kestrov_query_##symbol, dir, file)

// clang-format off
KESTROV_EMBED_QUERY(rust, KESTROV_TREE_SITTER_DIR, "tree-sitter-rust/queries/highlights.scm")
KESTROV_EMBED_QUERY(typescript, KESTROV_TREE_SITTER_DIR, "tree-sitter-typescript/queries/highlights.scm")
KESTROV_EMBED_QUERY(typescript_js, KESTROV_TREE_SITTER_DIR, "tree-sitter-typescript/node_modules/tree-sitter-javascript/queries/highlights.scm")
KESTROV_EMBED_QUERY(typescript_jsx, KESTROV_TREE_SITTER_DIR, "tree-sitter-typescript/node_modules/tree-sitter-javascript/queries/highlights-jsx.scm")
KESTROV_EMBED_QUERY(javascript, KESTROV_TREE_SITTER_DIR, "tree-sitter-javascript/queries/highlights.scm")
KESTROV_EMBED_QUERY(javascript_jsx, KESTROV_TREE_SITTER_DIR, "tree-sitter-javascript/queries/highlights-jsx.scm")
KESTROV_EMBED_QUERY(javascript_params, KESTROV_TREE_SITTER_DIR, "tree-sitter-javascript/queries/highlights-params.scm")
KESTROV_EMBED_QUERY(python, KESTROV_TREE_SITTER_DIR, "tree-sitter-python/queries/highlights.scm")
KESTROV_EMBED_QUERY(go, KESTROV_TREE_SITTER_DIR, "tree-sitter-go/queries/highlights.scm")
KESTROV_EMBED_QUERY(bash, KESTROV_TREE_SITTER_DIR, "tree-sitter-bash/queries/highlights.scm")
KESTROV_EMBED_QUERY(toml, KESTROV_TREE_SITTER_DIR, "@tree-sitter-grammars/tree-sitter-toml/queries/highlights.scm")
KESTROV_EMBED_QUERY(yaml, KESTROV_TREE_SITTER_DIR, "@tree-sitter-grammars/tree-sitter-yaml/queries/highlights.scm")
KESTROV_EMBED_QUERY(json, KESTROV_TREE_SITTER_DIR, "tree-sitter-json/queries/highlights.scm")
KESTROV_EMBED_QUERY(markdown, KESTROV_TREE_SITTER_DIR, "@tree-sitter-grammars/tree-sitter-markdown/tree-sitter-markdown/queries/highlights.scm")
KESTROV_EMBED_QUERY(markdown_injections, KESTROV_TREE_SITTER_DIR, "@tree-sitter-grammars/tree-sitter-markdown/tree-sitter-markdown/queries/injections.scm")
KESTROV_EMBED_QUERY(markdown_inline, KESTROV_TREE_SITTER_DIR, "@tree-sitter-grammars/tree-sitter-markdown/tree-sitter-markdown-inline/queries/highlights.scm")
// clang-format on

namespace widgets::syntax {

#define KESTROV_QUERY_TEXT(symbol)    \
  std::string_view(                   \
      kestrov_query_##symbol##_begin, \
      static_cast<std::size_t>(kestrov_query_##symbol##_end - kestrov_query_##symbol##_begin))

QuerySources query_sources(GrammarId grammar) {
  switch (grammar) {
    case GrammarId::Rust:
      return {{KESTROV_QUERY_TEXT(rust)}, {}};
    // TypeScript's own patterns come first and take precedence over JavaScript's.
    case GrammarId::TypeScript:
      return {{KESTROV_QUERY_TEXT(typescript), KESTROV_QUERY_TEXT(typescript_js)}, {}};
    case GrammarId::Tsx:
      return {{KESTROV_QUERY_TEXT(typescript), KESTROV_QUERY_TEXT(typescript_jsx),
               KESTROV_QUERY_TEXT(typescript_js)},
              {}};
    case GrammarId::JavaScript:
      return {{KESTROV_QUERY_TEXT(javascript), KESTROV_QUERY_TEXT(javascript_jsx),
               KESTROV_QUERY_TEXT(javascript_params)},
              {}};
    case GrammarId::Python:
      return {{KESTROV_QUERY_TEXT(python)}, {}};
    case GrammarId::Go:
      return {{KESTROV_QUERY_TEXT(go)}, {}};
    case GrammarId::Bash:
      return {{KESTROV_QUERY_TEXT(bash)}, {}};
    case GrammarId::Toml:
      return {{KESTROV_QUERY_TEXT(toml)}, {}};
    case GrammarId::Yaml:
      return {{KESTROV_QUERY_TEXT(yaml)}, {}};
    case GrammarId::Json:
      return {{KESTROV_QUERY_TEXT(json)}, {}};
    case GrammarId::Markdown:
      return {{KESTROV_QUERY_TEXT(markdown)}, KESTROV_QUERY_TEXT(markdown_injections)};
    case GrammarId::MarkdownInline:
      return {{KESTROV_QUERY_TEXT(markdown_inline)}, {}};
  }
  return {};
}

}  // namespace widgets::syntax
