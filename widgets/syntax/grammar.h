#pragma once

// The tree-sitter side of highlighting, for this folder's code and its tests only.

#include <tree_sitter/api.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/syntax/highlight.h"
#include "widgets/syntax/language.h"
#include "widgets/syntax/query_files.h"

namespace widgets::syntax {

// A text test a pattern puts on its captures (grammar.cpp keeps its regular expressions).
struct CapturePredicate;

// A compiled query and what its patterns ask beyond node shapes: text predicates, the
// highlight kind of each capture and the language an injection pattern sets.
class CompiledQuery {
 public:
  // Null, with the reason logged, when the source does not compile for the language or
  // has a predicate that cannot be read.
  static std::unique_ptr<CompiledQuery> compile(const TSLanguage* language,
                                                std::string_view source);
  ~CompiledQuery();
  CompiledQuery(const CompiledQuery&) = delete;
  CompiledQuery& operator=(const CompiledQuery&) = delete;

  const TSQuery* query() const { return query_; }
  // Whether the match's captures pass its pattern's text predicates.
  bool accepts(const TSQueryMatch& match, std::string_view text) const;
  // The kind a capture colours with; none for captures that colour nothing ("@_name",
  // names without a colour). "@none" is a kind: it takes an outer colour away.
  std::optional<HighlightKind> kind(std::uint32_t capture) const { return kinds_[capture]; }
  std::string_view capture_name(std::uint32_t capture) const;
  // The language `#set! injection.language` gives the pattern; empty when none.
  std::string_view injection_language(std::uint32_t pattern) const;
  // How narrowly the pattern picks its nodes: the nodes and predicates it names. Of two
  // patterns that capture the same node the narrower one colours it, so that
  // "(call_expression function: (identifier) @function)" wins over
  // "(identifier) @variable" wherever a grammar's query puts either.
  std::uint16_t specificity(std::uint32_t pattern) const { return specificity_[pattern]; }

 private:
  explicit CompiledQuery(TSQuery* query);
  bool read_predicates();
  void measure_patterns(std::string_view source);

  TSQuery* query_;
  std::vector<std::optional<HighlightKind>> kinds_;
  std::vector<std::vector<CapturePredicate>> predicates_;  // by pattern
  std::vector<std::string> injection_languages_;           // by pattern
  std::vector<std::uint16_t> specificity_;                 // by pattern
};

struct Grammar {
  GrammarId id;
  const TSLanguage* language = nullptr;
  std::unique_ptr<CompiledQuery> highlights;
  std::unique_ptr<CompiledQuery> injections;  // null when the grammar injects nothing
};

// Loads a grammar with the given query sources; null, with the reason logged, when the
// runtime cannot load the grammar's version or a query fails.
std::unique_ptr<Grammar> load_grammar(GrammarId id, const QuerySources& sources);
// The grammar with its own queries, loaded once; null when it failed to load.
const Grammar* grammar_for(GrammarId id);
// The grammar of a language; none for Text.
std::optional<GrammarId> grammar_id(Language language);
// The grammar an injection names: a language name or alias, or "markdown_inline".
std::optional<GrammarId> grammar_for_injection(std::string_view name);

// The spans of bytes [start, end) of `text`, parsed into `tree` by `grammar`, with the
// languages the grammar injects parsed and coloured inside it.
std::vector<HighlightSpan> highlight_tree(const Grammar& grammar, const TSTree& tree,
                                          std::string_view text, std::uint32_t start,
                                          std::uint32_t end);

}  // namespace widgets::syntax
