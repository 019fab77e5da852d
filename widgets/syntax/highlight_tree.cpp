#include <algorithm>

#include "widgets/syntax/grammar.h"

namespace widgets::syntax {

namespace {

// Injections inside injections (Markdown in a Markdown fence) stop at this depth.
constexpr std::uint8_t MAX_DEPTH = 4;

struct Capture {
  std::uint32_t start;
  std::uint32_t end;
  std::uint32_t pattern;
  std::uint16_t specificity;
  std::uint8_t depth;
  HighlightKind kind;
};

struct CursorDeleter {
  void operator()(TSQueryCursor* cursor) const { ts_query_cursor_delete(cursor); }
};
struct ParserDeleter {
  void operator()(TSParser* parser) const { ts_parser_delete(parser); }
};
struct TreeDeleter {
  void operator()(TSTree* tree) const { ts_tree_delete(tree); }
};

// The node's bytes without those of its named children: a Markdown paragraph in a quote
// leaves out the quote's "> " markers, which are not the inline text's. (Its anonymous
// children are the text's own punctuation.)
std::vector<TSRange> content_ranges(TSNode node) {
  std::vector<TSRange> ranges;
  TSRange next{ts_node_start_point(node), {}, ts_node_start_byte(node), 0};
  std::uint32_t children = ts_node_named_child_count(node);
  for (std::uint32_t i = 0; i < children; ++i) {
    TSNode child = ts_node_named_child(node, i);
    if (ts_node_start_byte(child) > next.start_byte) {
      next.end_byte = ts_node_start_byte(child);
      next.end_point = ts_node_start_point(child);
      ranges.push_back(next);
    }
    next.start_byte = ts_node_end_byte(child);
    next.start_point = ts_node_end_point(child);
  }
  if (ts_node_end_byte(node) > next.start_byte) {
    next.end_byte = ts_node_end_byte(node);
    next.end_point = ts_node_end_point(node);
    ranges.push_back(next);
  }
  return ranges;
}

class Collector {
 public:
  Collector(std::string_view text, std::uint32_t start, std::uint32_t end)
      : text_(text), start_(start), end_(end), cursor_(ts_query_cursor_new()) {}

  void collect(const Grammar& grammar, TSNode root, std::uint8_t depth) {
    captures_of(grammar, root, depth);
    if (grammar.injections && depth + 1 < MAX_DEPTH) injections_of(grammar, root, depth);
  }

  std::vector<HighlightSpan> spans() {
    // Outer before inner; of captures of the same node the deeper language, then the
    // narrower pattern, then the later one, is left on top.
    std::ranges::sort(captures_, [](const Capture& a, const Capture& b) {
      if (a.start != b.start) return a.start < b.start;
      if (a.end != b.end) return a.end > b.end;
      if (a.depth != b.depth) return a.depth < b.depth;
      if (a.specificity != b.specificity) return a.specificity < b.specificity;
      return a.pattern < b.pattern;
    });
    std::vector<HighlightSpan> out;
    auto emit = [&](std::uint32_t from, std::uint32_t to, HighlightKind kind) {
      if (from >= to || kind == HighlightKind::None) return;
      if (!out.empty() && out.back().end == from && out.back().kind == kind) {
        out.back().end = to;
      } else {
        out.push_back({from, to, kind});
      }
    };
    struct Open {
      std::uint32_t end;
      HighlightKind kind;
    };
    std::vector<Open> open;
    std::uint32_t pos = start_;
    auto close_until = [&](std::uint32_t limit) {
      while (!open.empty() && open.back().end <= limit) {
        emit(pos, open.back().end, open.back().kind);
        pos = std::max(pos, open.back().end);
        open.pop_back();
      }
    };
    for (const Capture& c : captures_) {
      close_until(c.start);
      if (!open.empty()) emit(pos, c.start, open.back().kind);
      pos = std::max(pos, c.start);
      open.push_back({open.empty() ? c.end : std::min(c.end, open.back().end), c.kind});
    }
    close_until(end_);
    return out;
  }

 private:
  void run(const CompiledQuery& query, TSNode root, std::uint32_t from, std::uint32_t to) {
    ts_query_cursor_set_byte_range(cursor_.get(), from, to);
    ts_query_cursor_exec(cursor_.get(), query.query(), root);
  }

  void captures_of(const Grammar& grammar, TSNode root, std::uint8_t depth) {
    const CompiledQuery& query = *grammar.highlights;
    run(query, root, start_, end_);
    TSQueryMatch match;
    while (ts_query_cursor_next_match(cursor_.get(), &match)) {
      if (!query.accepts(match, text_)) continue;
      for (std::uint16_t i = 0; i < match.capture_count; ++i) {
        std::optional<HighlightKind> kind = query.kind(match.captures[i].index);
        if (!kind) continue;
        TSNode node = match.captures[i].node;
        std::uint32_t from = std::max(ts_node_start_byte(node), start_);
        std::uint32_t to = std::min(ts_node_end_byte(node), end_);
        if (from < to) {
          captures_.push_back({from, to, match.pattern_index,
                               query.specificity(match.pattern_index), depth, *kind});
        }
      }
    }
  }

  void injections_of(const Grammar& grammar, TSNode root, std::uint8_t depth) {
    const CompiledQuery& query = *grammar.injections;
    struct Injection {
      TSNode content;
      const Grammar* grammar;
    };
    std::vector<Injection> found;
    run(query, root, start_, end_);
    TSQueryMatch match;
    while (ts_query_cursor_next_match(cursor_.get(), &match)) {
      if (!query.accepts(match, text_)) continue;
      std::string_view language = query.injection_language(match.pattern_index);
      std::optional<TSNode> content;
      for (std::uint16_t i = 0; i < match.capture_count; ++i) {
        std::string_view name = query.capture_name(match.captures[i].index);
        if (name == "injection.language") {
          TSNode node = match.captures[i].node;
          language = text_.substr(ts_node_start_byte(node),
                                  ts_node_end_byte(node) - ts_node_start_byte(node));
        } else if (name == "injection.content") {
          content = match.captures[i].node;
        }
      }
      if (!content) continue;
      std::optional<GrammarId> id = grammar_for_injection(language);
      const Grammar* injected = id ? grammar_for(*id) : nullptr;
      if (injected) found.push_back({*content, injected});
    }
    // The cursor is free again: each injected tree runs its own queries on it.
    for (const Injection& injection : found) {
      std::vector<TSRange> ranges = content_ranges(injection.content);
      if (ranges.empty()) continue;
      if (!parser_) parser_.reset(ts_parser_new());
      if (!ts_parser_set_language(parser_.get(), injection.grammar->language)) continue;
      if (!ts_parser_set_included_ranges(parser_.get(), ranges.data(),
                                         static_cast<std::uint32_t>(ranges.size())))
        continue;
      std::unique_ptr<TSTree, TreeDeleter> tree(ts_parser_parse_string(
          parser_.get(), nullptr, text_.data(), static_cast<std::uint32_t>(text_.size())));
      if (tree) collect(*injection.grammar, ts_tree_root_node(tree.get()), depth + 1);
    }
  }

  std::string_view text_;
  std::uint32_t start_;
  std::uint32_t end_;
  std::unique_ptr<TSQueryCursor, CursorDeleter> cursor_;
  std::unique_ptr<TSParser, ParserDeleter> parser_;
  std::vector<Capture> captures_;
};

}  // namespace

std::vector<HighlightSpan> highlight_tree(const Grammar& grammar, const TSTree& tree,
                                          std::string_view text, std::uint32_t start,
                                          std::uint32_t end) {
  end = std::min<std::uint32_t>(end, static_cast<std::uint32_t>(text.size()));
  if (start >= end) return {};
  Collector collector(text, start, end);
  collector.collect(grammar, ts_tree_root_node(&tree), 0);
  return collector.spans();
}

}  // namespace widgets::syntax
