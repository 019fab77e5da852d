#pragma once

#include <string>
#include <vector>

namespace widgets {

enum class ColumnAlign { Default, Left, Center, Right };

// A table as the Markdown view hands it to its actions renderer: plain cell texts, every
// row as wide as the header, and the table written back as Markdown.
struct MarkdownTable {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
  std::vector<ColumnAlign> aligns;  // one per column
  // "| a | b |" lines, the alignment line (":--", ":-:", "--:") after the header, joined
  // by "\n" without a final line break.
  std::string markdown;
  friend bool operator==(const MarkdownTable&, const MarkdownTable&) = default;
};

// The table written back as Markdown (the `markdown` field). A "|" inside a cell is
// written "\|" so the text stays one table when pasted.
std::string table_markdown_text(const std::vector<std::string>& header,
                                const std::vector<std::vector<std::string>>& rows,
                                const std::vector<ColumnAlign>& aligns);

}  // namespace widgets
