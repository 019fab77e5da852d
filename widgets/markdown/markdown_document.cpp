#include "widgets/markdown/markdown_document.h"
#include "widgets/text/text_units.h"

#include <md4c.h>

#include <algorithm>
#include <charconv>
#include <optional>

namespace widgets {
namespace {

constexpr std::size_t NPOS = std::string::npos;

// A block being parsed; `kept` is false for a container dropped past the nesting limit.
struct Open {
  MarkdownBlock block;
  bool kept = true;
  std::size_t first_text = NPOS;  // top blocks: the first source byte of their text
  char fence = 0;
};

// Turns md4c's callbacks into blocks.
class Builder {
 public:
  Builder(std::string_view source, std::size_t base) : source_(source), base_(base) {
    open_.push_back({MarkdownBlock{BlockKind::Quote}, true});  // the document
  }

  std::vector<TopBlock> take() { return std::move(top_); }

  void enter(MD_BLOCKTYPE type, void* detail) {
    switch (type) {
      case MD_BLOCK_DOC:
      case MD_BLOCK_THEAD:
      case MD_BLOCK_TBODY:
        return;
      case MD_BLOCK_TR:
        if (table()) {
          table()->rows.emplace_back();
          open_.back().block.table_cells.emplace_back();
        }
        return;
      case MD_BLOCK_TH:
      case MD_BLOCK_TD:
        if (MarkdownTable* t = table()) {
          if (type == MD_BLOCK_TH)
            t->aligns.push_back(align_of(static_cast<MD_BLOCK_TD_DETAIL*>(detail)->align));
          t->rows.back().emplace_back();
          cell_ = InlineText{};
          in_cell_ = true;
        }
        return;
      default:
        break;
    }
    close_implicit_paragraph();
    bool container =
        type == MD_BLOCK_QUOTE || type == MD_BLOCK_UL || type == MD_BLOCK_OL || type == MD_BLOCK_LI;
    if (container && kept_depth() > MAX_MARKDOWN_NESTING) {
      open_.push_back({MarkdownBlock{}, false});
      return;
    }
    Open open;
    MarkdownBlock& b = open.block;
    switch (type) {
      case MD_BLOCK_QUOTE:
        b.kind = BlockKind::Quote;
        break;
      case MD_BLOCK_UL:
        b.kind = BlockKind::List;
        break;
      case MD_BLOCK_OL:
        b.kind = BlockKind::List;
        b.ordered = true;
        b.first_number = static_cast<MD_BLOCK_OL_DETAIL*>(detail)->start;
        break;
      case MD_BLOCK_LI: {
        b.kind = BlockKind::ListItem;
        auto* li = static_cast<MD_BLOCK_LI_DETAIL*>(detail);
        if (li->is_task) b.task = li->task_mark == ' ' ? TaskMark::Open : TaskMark::Done;
        break;
      }
      case MD_BLOCK_HR:
        b.kind = BlockKind::Rule;
        break;
      case MD_BLOCK_H:
        b.kind = BlockKind::Heading;
        b.heading_level = static_cast<int>(static_cast<MD_BLOCK_H_DETAIL*>(detail)->level);
        break;
      case MD_BLOCK_CODE: {
        b.kind = BlockKind::CodeBlock;
        auto* code = static_cast<MD_BLOCK_CODE_DETAIL*>(detail);
        b.code_language.assign(code->lang.text, code->lang.size);
        open.fence = code->fence_char;
        break;
      }
      case MD_BLOCK_TABLE:
        b.kind = BlockKind::Table;
        break;
      default:  // paragraphs, and HTML blocks, which are off and so come as paragraphs
        b.kind = BlockKind::Paragraph;
        break;
    }
    open_.push_back(std::move(open));
  }

  void leave(MD_BLOCKTYPE type) {
    switch (type) {
      case MD_BLOCK_DOC:
        close_implicit_paragraph();
        return;
      case MD_BLOCK_THEAD:
      case MD_BLOCK_TBODY:
      case MD_BLOCK_TR:
        return;
      case MD_BLOCK_TH:
      case MD_BLOCK_TD:
        if (MarkdownTable* t = table()) {
          t->rows.back().back() = cell_.text;
          open_.back().block.table_cells.back().push_back(std::move(cell_));
          in_cell_ = false;
        }
        return;
      default:
        break;
    }
    close_implicit_paragraph();
    pop();
  }

  void enter_span(MD_SPANTYPE type, void* detail) {
    if (type == MD_SPAN_A) {
      InlineText& target = inline_target();
      auto* a = static_cast<MD_SPAN_A_DETAIL*>(detail);
      target.links.emplace_back(a->href.text, a->href.size);
      links_.push_back(static_cast<int>(target.links.size()) - 1);
    }
    spans_.push_back(type);
    update_flags();
  }

  void leave_span(MD_SPANTYPE type) {
    if (spans_.empty()) return;
    spans_.pop_back();
    if (type == MD_SPAN_A && !links_.empty()) links_.pop_back();
    update_flags();
  }

  void text(MD_TEXTTYPE type, const char* data, std::size_t size) {
    note_source(data);
    Open& top = open_.back();
    if (!in_cell_ && top.block.kind == BlockKind::CodeBlock && top.kept) {
      top.block.code.append(data, size);
      return;
    }
    std::string piece;
    switch (type) {
      case MD_TEXT_NULLCHAR:
        piece = "\xEF\xBF\xBD";
        break;
      case MD_TEXT_BR:
        piece = "\n";
        break;
      case MD_TEXT_SOFTBR:
        piece = " ";
        break;
      case MD_TEXT_ENTITY:
        piece = decode_entity(std::string_view(data, size));
        break;
      default:
        piece.assign(data, size);
        break;
    }
    InlineText& target = inline_target();
    std::size_t start = target.text.size();
    target.text += piece;
    if (flags_ != 0) {
      InlineSpan span{start, target.text.size(), flags_, links_.empty() ? -1 : links_.back()};
      if (!target.spans.empty() && target.spans.back().end == start &&
          target.spans.back().flags == span.flags && target.spans.back().link == span.link) {
        target.spans.back().end = span.end;
      } else {
        target.spans.push_back(span);
      }
    }
  }

 private:
  // Images add nothing: md4c sends their alt text as the span's text.
  void update_flags() {
    flags_ = links_.empty() ? 0 : INLINE_LINK;
    for (MD_SPANTYPE open : spans_) {
      if (open == MD_SPAN_EM) flags_ |= INLINE_EMPHASIS;
      if (open == MD_SPAN_STRONG) flags_ |= INLINE_STRONG;
      if (open == MD_SPAN_CODE) flags_ |= INLINE_CODE;
      if (open == MD_SPAN_DEL) flags_ |= INLINE_STRIKE;
      if (open == MD_SPAN_U) flags_ |= INLINE_UNDERLINE;
    }
  }

  static ColumnAlign align_of(MD_ALIGN align) {
    switch (align) {
      case MD_ALIGN_LEFT:
        return ColumnAlign::Left;
      case MD_ALIGN_CENTER:
        return ColumnAlign::Center;
      case MD_ALIGN_RIGHT:
        return ColumnAlign::Right;
      default:
        return ColumnAlign::Default;
    }
  }

  static std::string decode_entity(std::string_view entity) {
    static constexpr std::pair<std::string_view, std::string_view> NAMED[] = {
        {"&amp;", "&"},
        {"&lt;", "<"},
        {"&gt;", ">"},
        {"&quot;", "\""},
        {"&apos;", "'"},
        {"&nbsp;", "\xC2\xA0"},
        {"&copy;", "\xC2\xA9"},
        {"&mdash;", "\xE2\x80\x94"},
        {"&ndash;", "\xE2\x80\x93"},
        {"&hellip;", "\xE2\x80\xA6"}};
    for (const auto& [name, value] : NAMED)
      if (entity == name) return std::string(value);
    if (entity.size() > 3 && entity[1] == '#') {
      bool hex = entity[2] == 'x' || entity[2] == 'X';
      std::string_view digits = entity.substr(hex ? 3 : 2, entity.size() - (hex ? 4 : 3));
      std::uint32_t code = 0;
      auto [end, error] =
          std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
      if (error != std::errc() || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000))
        code = 0xFFFD;
      std::string out;
      if (code < 0x80) {
        out += static_cast<char>(code);
      } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
      } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
      } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
      }
      return out;
    }
    return std::string(entity);  // an unknown name stays as written
  }

  std::size_t kept_depth() const {
    return static_cast<std::size_t>(
        std::count_if(open_.begin(), open_.end(), [](const Open& o) { return o.kept; }));
  }

  MarkdownTable* table() {
    Open& top = open_.back();
    return top.kept && top.block.kind == BlockKind::Table ? &top.block.table : nullptr;
  }

  // Where inline text goes: a cell, the open paragraph or heading, or a paragraph opened
  // inside the container (a tight list item holds its text without one).
  InlineText& inline_target() {
    if (in_cell_) return cell_;
    Open* top = &open_.back();
    if (!top->kept) {
      // Text of a dropped container goes to a paragraph of the innermost kept one.
      if (!implicit_) {
        open_.push_back({MarkdownBlock{BlockKind::Paragraph}, true});
        implicit_ = true;
      }
      return open_.back().block.inline_text;
    }
    BlockKind kind = top->block.kind;
    if (kind == BlockKind::Paragraph || kind == BlockKind::Heading) return top->block.inline_text;
    open_.push_back({MarkdownBlock{BlockKind::Paragraph}, true});
    implicit_ = true;
    return open_.back().block.inline_text;
  }

  void close_implicit_paragraph() {
    if (!implicit_) return;
    implicit_ = false;
    pop();
  }

  void pop() {
    if (open_.size() <= 1) return;
    Open done = std::move(open_.back());
    open_.pop_back();
    if (!done.kept) return;
    if (done.block.kind == BlockKind::Table) {
      finish_table(done.block.table);
      for (auto& row : done.block.table_cells) row.resize(done.block.table.header.size());
    }
    if (done.block.kind == BlockKind::CodeBlock && !done.block.code.empty() &&
        done.block.code.back() == '\n')
      done.block.code.pop_back();
    // The innermost kept container takes the block.
    std::size_t parent = open_.size() - 1;
    while (parent > 0 && !open_[parent].kept) --parent;
    if (parent == 0) {
      top_.push_back(
          {std::make_shared<const MarkdownBlock>(std::move(done.block)), source_start(done)});
      return;
    }
    open_[parent].block.children.push_back(std::move(done.block));
  }

  void finish_table(MarkdownTable& t) {
    std::size_t columns = t.aligns.size();
    if (!t.rows.empty()) {
      t.header = std::move(t.rows.front());
      t.rows.erase(t.rows.begin());
    }
    t.header.resize(columns);
    for (auto& row : t.rows) row.resize(columns);  // ragged rows are padded
    t.markdown = table_markdown_text(t.header, t.rows, t.aligns);
  }

  // The first source byte of text under the top block being parsed.
  void note_source(const char* data) {
    if (data < source_.data() || data >= source_.data() + source_.size()) return;
    std::size_t top = 1;
    while (top < open_.size() && !open_[top].kept) ++top;
    if (top >= open_.size()) return;
    auto offset = static_cast<std::size_t>(data - source_.data());
    if (open_[top].first_text == NPOS) open_[top].first_text = offset;
  }

  // Where a parse of the source may start again at this block, or npos when that
  // cannot be told from its text.
  std::size_t source_start(const Open& done) const {
    if (done.first_text == NPOS) return NPOS;
    std::size_t line = line_start(done.first_text);
    const MarkdownBlock& b = done.block;
    if (b.kind == BlockKind::CodeBlock && done.fence != 0) {
      // Back to the opening fence line: blank lines may stand between it and the text.
      while (line > 0) {
        line = line_start(line - 1);
        std::string_view l = line_at(line);
        std::size_t first = l.find_first_not_of(' ');
        if (first != std::string_view::npos && first < 4 &&
            l.substr(first).starts_with(std::string(3, done.fence)))
          return base_ + line;
      }
      return NPOS;
    }
    std::string_view l = line_at(line);
    std::size_t first = l.find_first_not_of(" \t");
    std::string_view lead = first == std::string_view::npos ? "" : l.substr(first);
    if (b.kind == BlockKind::Quote && !lead.starts_with('>')) return NPOS;
    if (b.kind == BlockKind::List && !starts_list_item(lead)) return NPOS;
    return base_ + line;
  }

  static bool starts_list_item(std::string_view lead) {
    if (lead.empty()) return false;
    if (lead[0] == '-' || lead[0] == '*' || lead[0] == '+') return true;
    std::size_t digits = 0;
    while (digits < lead.size() && lead[digits] >= '0' && lead[digits] <= '9') ++digits;
    return digits > 0 && digits < lead.size() && (lead[digits] == '.' || lead[digits] == ')');
  }

  std::size_t line_start(std::size_t offset) const {
    std::size_t nl = source_.rfind('\n', offset == 0 ? 0 : offset - 1);
    if (offset == 0 || nl == std::string_view::npos) return 0;
    return nl + 1;
  }
  std::string_view line_at(std::size_t start) const {
    std::size_t end = source_.find('\n', start);
    return source_.substr(start, end == std::string_view::npos ? NPOS : end - start);
  }

  std::string_view source_;
  std::size_t base_;
  std::vector<Open> open_;
  std::vector<TopBlock> top_;
  bool implicit_ = false;
  bool in_cell_ = false;
  InlineText cell_;
  std::uint8_t flags_ = 0;
  std::vector<MD_SPANTYPE> spans_;
  std::vector<int> links_;
};

Builder& builder(void* data) {
  return *static_cast<Builder*>(data);
}

}  // namespace

std::vector<TopBlock> parse_markdown(std::string_view source, std::size_t base) {
  Builder b(source, base);
  MD_PARSER parser{};
  parser.abi_version = 0;
  parser.flags = MD_FLAG_TABLES | MD_FLAG_STRIKETHROUGH | MD_FLAG_TASKLISTS |
                 MD_FLAG_PERMISSIVEAUTOLINKS | MD_FLAG_NOHTML;
  parser.enter_block = [](MD_BLOCKTYPE type, void* detail, void* data) {
    builder(data).enter(type, detail);
    return 0;
  };
  parser.leave_block = [](MD_BLOCKTYPE type, void*, void* data) {
    builder(data).leave(type);
    return 0;
  };
  parser.enter_span = [](MD_SPANTYPE type, void* detail, void* data) {
    builder(data).enter_span(type, detail);
    return 0;
  };
  parser.leave_span = [](MD_SPANTYPE type, void*, void* data) {
    builder(data).leave_span(type);
    return 0;
  };
  parser.text = [](MD_TEXTTYPE type, const MD_CHAR* text, MD_SIZE size, void* data) {
    builder(data).text(type, text, size);
    return 0;
  };
  // md4c fails only when out of memory; what it built by then is shown.
  (void)md_parse(source.data(), static_cast<MD_SIZE>(source.size()), &parser, &b);
  return b.take();
}

namespace {

bool is_delimiter_cell(std::string_view cell) {
  std::size_t dashes = 0;
  for (std::size_t i = 0; i < cell.size(); ++i) {
    if (cell[i] == '-') {
      ++dashes;
    } else if (cell[i] != ':' || (i != 0 && i + 1 != cell.size())) {
      return false;
    }
  }
  return dashes > 0;
}

// `line` with every delimiter cell of fewer than three characters widened ("-" and "--"
// to "---", ":-" to ":--", "-:" to "--:"), or nothing when it is no delimiter row.
std::optional<std::string> widened_delimiter_row(std::string_view line) {
  if (line.find('|') == std::string_view::npos ||
      line.find_first_not_of("|:- \t") != std::string_view::npos ||
      line.find('-') == std::string_view::npos)
    return std::nullopt;
  std::string out;
  bool changed = false;
  std::size_t start = 0;
  while (start <= line.size()) {
    std::size_t bar = std::min(line.find('|', start), line.size());
    std::string_view cell = line.substr(start, bar - start);
    std::size_t first = cell.find_first_not_of(" \t");
    std::size_t last = cell.find_last_not_of(" \t");
    std::string_view core =
        first == std::string_view::npos ? "" : cell.substr(first, last - first + 1);
    if (!core.empty() && core.size() < 3 && is_delimiter_cell(core)) {
      std::string wide(core);
      std::size_t at = wide.front() == ':' ? 1 : 0;
      wide.insert(at, 3 - core.size(), '-');
      out += cell.substr(0, first);
      out += wide;
      out += cell.substr(last + 1);
      changed = true;
    } else if (!core.empty() && !is_delimiter_cell(core)) {
      return std::nullopt;
    } else {
      out += cell;
    }
    if (bar == line.size()) break;
    out += '|';
    start = bar + 1;
  }
  if (!changed) return std::nullopt;
  return out;
}

}  // namespace

// md4c 0.4.8 takes a table's delimiter row only when each cell has three characters or
// more; answers often write "|-|" or "|:-|", which the view still shows as tables.
std::string widen_table_delimiters(std::string text) {
  if (text.find('|') == std::string::npos) return text;
  std::string out;
  out.reserve(text.size() + 16);
  bool in_fence = false;
  char fence = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line = std::string_view(text).substr(start, end - start);
    std::size_t indent = line.find_first_not_of(' ');
    std::string_view lead = indent == std::string_view::npos ? "" : line.substr(indent);
    std::optional<std::string> widened;
    if (indent != std::string_view::npos && indent < 4) {
      if (lead.starts_with("```") || lead.starts_with("~~~")) {
        if (!in_fence) {
          in_fence = true;
          fence = lead[0];
        } else if (lead[0] == fence) {
          in_fence = false;
        }
      } else if (!in_fence) {
        widened = widened_delimiter_row(line);
      }
    }
    out += widened ? std::string_view(*widened) : line;
    if (end < text.size()) out += '\n';
    start = end + 1;
  }
  return out;
}

void MarkdownDocument::set_text(std::string_view raw) {
  std::string text = widen_table_delimiters(sanitize_utf8(raw));
  if (text == text_) {
    last_parsed_bytes_ = 0;
    return;
  }
  // Only the blocks from the first changed byte on are parsed again: a streamed answer
  // grows at its end, and its blinking cursor comes and goes there too.
  const auto [new_at, old_at] = std::ranges::mismatch(text, text_);
  const auto same = static_cast<std::size_t>(new_at - text.begin());
  text_ = std::move(text);
  std::size_t keep = 0;
  while (keep < blocks_.size() && blocks_[keep].source_start != NPOS &&
         blocks_[keep].source_start < same)
    ++keep;
  std::size_t offset = restart_offset(keep);
  if (offset == NPOS) {
    keep = 0;
    offset = 0;
  }
  parse_from(keep, offset);
}

std::size_t MarkdownDocument::restart_offset(std::size_t& keep) const {
  // The block holding the first changed byte may have changed; the ones before it are
  // finished. A block whose start cannot be told is parsed again with the one before it.
  while (keep > 0) {
    --keep;
    if (blocks_[keep].source_start != NPOS) return blocks_[keep].source_start;
  }
  return NPOS;
}

void MarkdownDocument::parse_from(std::size_t keep_blocks, std::size_t offset) {
  std::vector<TopBlock> previous = std::move(blocks_);
  blocks_.assign(previous.begin(), previous.begin() + static_cast<std::ptrdiff_t>(keep_blocks));
  std::string_view rest = std::string_view(text_).substr(offset);
  last_parsed_bytes_ = rest.size();
  for (TopBlock& block : parse_markdown(rest, offset)) {
    // A block parsed again to the same content keeps what was laid out for it.
    std::size_t at = blocks_.size();
    if (at < previous.size() && *previous[at].block == *block.block)
      block.block = previous[at].block;
    blocks_.push_back(std::move(block));
  }
}

}  // namespace widgets
