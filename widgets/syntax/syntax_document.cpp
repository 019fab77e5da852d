#include "widgets/syntax/syntax_document.h"

#include <algorithm>

#include "widgets/syntax/grammar.h"

namespace widgets::syntax {

namespace {

// The row and byte column of `offset` in `text`, counted on from `from` at `from_offset`
// (an earlier offset), so that an edit's three points cost one scan up to its start.
TSPoint point_after(std::string_view text, TSPoint from, std::uint32_t from_offset,
                    std::uint32_t offset) {
  std::uint32_t row = from.row;
  std::size_t line_start = from_offset - from.column;
  for (std::size_t i = text.find('\n', from_offset); i < offset; i = text.find('\n', i + 1)) {
    ++row;
    line_start = i + 1;
  }
  return {row, static_cast<std::uint32_t>(offset - line_start)};
}

// The row and byte column of `offset`, counted on from the start of the smallest node of
// `tree` around it rather than from the start of the text: a keystroke deep in a large
// file scans a token's worth of bytes, not the lines above it.
TSPoint point_of(const TSTree* tree, std::string_view text, std::uint32_t offset) {
  TSNode node = ts_node_descendant_for_byte_range(ts_tree_root_node(tree), offset, offset);
  std::uint32_t node_start = ts_node_start_byte(node);
  if (ts_node_is_null(node) || node_start > offset) return point_after(text, {0, 0}, 0, offset);
  return point_after(text, ts_node_start_point(node), node_start, offset);
}

}  // namespace

struct SyntaxDocument::Parsed {
  const Grammar* grammar = nullptr;
  TSParser* parser = nullptr;
  TSTree* tree = nullptr;

  ~Parsed() {
    if (tree) ts_tree_delete(tree);
    if (parser) ts_parser_delete(parser);
  }

  bool parse(const std::string& text) {
    TSTree* next =
        ts_parser_parse_string(parser, tree, text.data(), static_cast<std::uint32_t>(text.size()));
    if (tree) ts_tree_delete(tree);
    tree = next;
    return tree != nullptr;
  }
};

SyntaxDocument::SyntaxDocument(Language language, std::string_view text)
    : language_(language), text_(text) {
  std::optional<GrammarId> id = grammar_id(language);
  const Grammar* grammar = id ? grammar_for(*id) : nullptr;
  if (!grammar) return;
  auto parsed = std::make_unique<Parsed>();
  parsed->grammar = grammar;
  parsed->parser = ts_parser_new();
  if (!ts_parser_set_language(parsed->parser, grammar->language)) return;
  if (!parsed->parse(text_)) return;
  parsed_ = std::move(parsed);
}

SyntaxDocument::~SyntaxDocument() = default;
SyntaxDocument::SyntaxDocument(SyntaxDocument&&) noexcept = default;
SyntaxDocument& SyntaxDocument::operator=(SyntaxDocument&&) noexcept = default;

void SyntaxDocument::edit(const TextEdit& edit, std::string_view new_text) {
  auto size = static_cast<std::uint32_t>(text_.size());
  std::uint32_t start = std::min(edit.start, size);
  std::uint32_t old_end = std::clamp(edit.old_end, start, size);
  TSInputEdit input{};
  if (parsed_) {
    input.start_byte = start;
    input.old_end_byte = old_end;
    input.start_point = point_of(parsed_->tree, text_, start);
    input.old_end_point = point_after(text_, input.start_point, start, old_end);
  }
  text_.replace(start, old_end - start, new_text);
  if (!parsed_) return;
  input.new_end_byte = start + static_cast<std::uint32_t>(new_text.size());
  input.new_end_point = point_after(text_, input.start_point, start, input.new_end_byte);
  ts_tree_edit(parsed_->tree, &input);
  // A parse that fails leaves the text plain rather than coloured by a stale tree.
  if (!parsed_->parse(text_)) parsed_.reset();
}

std::vector<HighlightSpan> SyntaxDocument::highlights(std::uint32_t start,
                                                      std::uint32_t end) const {
  if (!parsed_) return {};
  return highlight_tree(*parsed_->grammar, *parsed_->tree, text_, start, end);
}

Language SyntaxDocument::language() const {
  return language_;
}

const std::string& SyntaxDocument::text() const {
  return text_;
}

std::vector<HighlightSpan> highlight_text(Language language, std::string_view text) {
  return SyntaxDocument(language, text).highlights(0, static_cast<std::uint32_t>(text.size()));
}

void preload_grammars() {
  for (auto id = static_cast<int>(GrammarId::Rust);
       id <= static_cast<int>(GrammarId::MarkdownInline); ++id) {
    grammar_for(static_cast<GrammarId>(id));
  }
}

}  // namespace widgets::syntax
