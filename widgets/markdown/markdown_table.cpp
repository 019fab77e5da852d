#include "widgets/markdown/markdown_table.h"

#include <string_view>

namespace widgets {
namespace {

void append_row(std::string& out, const std::vector<std::string>& cells) {
  out += "| ";
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out += " | ";
    for (char c : cells[i]) {
      if (c == '|') out += '\\';
      out += c;
    }
  }
  out += " |";
}

std::string_view align_marker(ColumnAlign align) {
  switch (align) {
    case ColumnAlign::Center:
      return ":-:";
    case ColumnAlign::Right:
      return "--:";
    case ColumnAlign::Default:
    case ColumnAlign::Left:
      break;
  }
  return ":--";
}

}  // namespace

std::string table_markdown_text(const std::vector<std::string>& header,
                                const std::vector<std::vector<std::string>>& rows,
                                const std::vector<ColumnAlign>& aligns) {
  std::string out;
  append_row(out, header);
  out += "\n| ";
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (i > 0) out += " | ";
    out += align_marker(i < aligns.size() ? aligns[i] : ColumnAlign::Default);
  }
  out += " |";
  for (const auto& row : rows) {
    out += '\n';
    append_row(out, row);
  }
  return out;
}

}  // namespace widgets
