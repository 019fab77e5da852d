#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/markdown/markdown_table.h"

namespace widgets {

// How a stretch of inline text is set; flags combine.
enum InlineFlag : std::uint8_t {
  INLINE_STRONG = 1,
  INLINE_EMPHASIS = 2,
  INLINE_CODE = 4,
  INLINE_STRIKE = 8,
  INLINE_LINK = 16,
  INLINE_UNDERLINE = 32,
};

// Byte range [start, end) of an inline text set with `flags`; `link` indexes the text's
// links when the range is part of one.
struct InlineSpan {
  std::size_t start = 0;
  std::size_t end = 0;
  std::uint8_t flags = 0;
  int link = -1;
  friend bool operator==(const InlineSpan&, const InlineSpan&) = default;
};

// The text of a paragraph, heading or table cell with its emphasis and links. Images
// are their alt text; raw HTML is plain text.
struct InlineText {
  std::string text;
  std::vector<InlineSpan> spans;
  std::vector<std::string> links;  // destinations, as written
  friend bool operator==(const InlineText&, const InlineText&) = default;
};

enum class BlockKind { Paragraph, Heading, CodeBlock, Quote, List, ListItem, Rule, Table };

enum class TaskMark { None, Open, Done };

// One block of a Markdown text; quotes, lists and items hold blocks.
struct MarkdownBlock {
  BlockKind kind = BlockKind::Paragraph;
  InlineText inline_text;  // paragraphs and headings
  int heading_level = 0;   // 1 to 6
  std::string code;        // a code block's text, lines joined by "\n"
  std::string code_language;
  bool ordered = false;  // lists
  unsigned first_number = 1;
  TaskMark task = TaskMark::None;  // list items
  MarkdownTable table;
  // A table's cells as drawn, header row first, every row as wide as the header.
  std::vector<std::vector<InlineText>> table_cells;
  std::vector<MarkdownBlock> children;
  friend bool operator==(const MarkdownBlock&, const MarkdownBlock&) = default;
};

// Containers nested deeper than this are drawn flat: their content joins the
// innermost container kept.
inline constexpr std::size_t MAX_MARKDOWN_NESTING = 32;

// A block at the top of a document and where a parse of the text may start again to
// redo it. The block is shared and immutable, so a view keys what it drew by it.
struct TopBlock {
  std::shared_ptr<const MarkdownBlock> block;
  std::size_t source_start = 0;  // where a parse of the rest may begin; npos: unknown
};

// The blocks of a Markdown text. A changed text is parsed again from the block holding
// its first changed byte: the blocks before it are kept as they are, so whatever was laid
// out for them stays valid. A streamed answer that grows at its end, or whose cursor
// blinks there, parses only its last block.
class MarkdownDocument {
 public:
  // Takes the view's text; parses what changed.
  void set_text(std::string_view text);

  std::string_view text() const { return text_; }
  const std::vector<TopBlock>& blocks() const { return blocks_; }
  // Bytes handed to the parser by the latest set_text (for the streaming tests).
  std::size_t last_parsed_bytes() const { return last_parsed_bytes_; }

 private:
  void parse_from(std::size_t keep_blocks, std::size_t offset);
  // Where the parse may start again to redo block `keep` - 1 and the ones after it; moves
  // `keep` back to the blocks kept. npos: nowhere.
  std::size_t restart_offset(std::size_t& keep) const;

  std::string text_;
  std::vector<TopBlock> blocks_;
  std::size_t last_parsed_bytes_ = 0;
};

// Parses `source` into top blocks; `base` is added to their source offsets.
std::vector<TopBlock> parse_markdown(std::string_view source, std::size_t base = 0);

// `text` with the short delimiter cells of table rows widened to three characters,
// outside code fences.
std::string widen_table_delimiters(std::string text);

}  // namespace widgets
