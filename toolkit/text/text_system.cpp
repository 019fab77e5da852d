#include "toolkit/text/text_system.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "kernel/log.h"
#include "toolkit/text/embedded_fonts.h"
#include "toolkit/text/font_system.h"
#include "toolkit/text/line_breaks.h"
#include "toolkit/text/text_shaper.h"

namespace toolkit {
namespace {

constexpr float SLACK = 0.01f;  // widths within this of the limit still fit
constexpr std::string_view ELLIPSIS = "…";

std::string cache_key(std::string_view text, const Font& font, float font_size) {
  std::string key;
  key.reserve(text.size() + font.family.size() + 24);
  key.append(text);
  key.push_back('\0');
  key.append(font.family);
  key.push_back('\0');
  char numbers[sizeof(font.weight) + sizeof(font_size) + 1];
  std::memcpy(numbers, &font.weight, sizeof(font.weight));
  std::memcpy(numbers + sizeof(font.weight), &font_size, sizeof(font_size));
  numbers[sizeof(numbers) - 1] = font.italic ? 'i' : 'r';
  key.append(numbers, sizeof(numbers));
  for (const FontFeature& feature : font.features) {
    key.append(feature.tag);
    key.append(std::to_string(feature.value));
    key.push_back(';');
  }
  return key;
}

bool is_space(char c) {
  return c == ' ' || c == '\t';
}

// The end of [start, end) without its trailing spaces.
std::size_t trim_end(std::string_view text, std::size_t start, std::size_t end) {
  while (end > start && is_space(text[end - 1])) --end;
  return end;
}

// The glyphs of [start, end) moved to start at x = 0 (only the width and length without
// `glyphs`). Glyphs run in text order (lines are shaped left to right), so the range is
// found by bisection.
ShapedLine slice(const ShapedLine& line, std::string_view text, std::size_t start, std::size_t end,
                 bool glyphs) {
  ShapedLine out;
  out.ascent = line.ascent;
  out.descent = line.descent;
  out.font_size = line.font_size;
  auto before = [](const ShapedGlyph& g, std::size_t i) { return g.index < i; };
  auto first = std::lower_bound(line.glyphs.begin(), line.glyphs.end(), start, before);
  float left = first == line.glyphs.end() ? line.width : first->x;
  if (glyphs) {
    auto last = std::lower_bound(first, line.glyphs.end(), end, before);
    out.glyphs.reserve(static_cast<std::size_t>(last - first));
    for (auto glyph = first; glyph != last; ++glyph) {
      ShapedGlyph moved = *glyph;
      moved.x -= left;
      moved.index -= static_cast<std::uint32_t>(start);
      out.glyphs.push_back(moved);
    }
  }
  out.length = end - start;
  out.width = line.x_for_index(trim_end(text, start, end)) - left;
  return out;
}

// The cluster starts after `pos` in order, ending with the text's length.
std::vector<std::size_t> cluster_ends(const ShapedLine& line, std::size_t pos) {
  std::vector<std::size_t> ends;
  for (const ShapedGlyph& glyph : line.glyphs) {
    if (glyph.index > pos && (ends.empty() || ends.back() != glyph.index)) {
      ends.push_back(glyph.index);
    }
  }
  ends.push_back(line.length);
  return ends;
}

}  // namespace

TextSystem::TextSystem() : fonts_(std::make_unique<FontSystem>()) {
  for (const EmbeddedFont& font : embedded_fonts()) {
    if (auto added = fonts_->add_font(font.data); !added) {
      kestrov_kernel::log::warn("toolkit", "font {} left out: {}", font.file_name,
                                added.error().text);
    }
  }
}

TextSystem::~TextSystem() = default;

template <class Shape>
std::shared_ptr<const ShapedLine> TextSystem::kept_or_shaped(std::string key, std::string_view text,
                                                             Shape shape_text) {
  if (auto found = current_.find(key); found != current_.end()) return found->second;
  std::shared_ptr<const ShapedLine> line;
  if (auto kept = previous_.find(key); kept != previous_.end()) {
    line = kept->second;
  } else {
    ShapedLine shaped = shape_text();
    shaped.break_offsets = line_break_offsets(text);
    shaped.x_by_index = index_positions(shaped);
    line = std::make_shared<const ShapedLine>(std::move(shaped));
  }
  current_.emplace(std::move(key), line);
  return line;
}

std::shared_ptr<const ShapedLine> TextSystem::shape(std::string_view text, const Font& font,
                                                    float font_size) {
  return kept_or_shaped(cache_key(text, font, font_size), text, [&] {
    ++shaped_;
    return shape_line(*fonts_, text, font, font_size);
  });
}

std::shared_ptr<const ShapedLine> TextSystem::shape_paragraph(std::string_view paragraph,
                                                              std::size_t offset,
                                                              const TextStyle& style,
                                                              std::span<const FontRun> runs) {
  // The places where the font may change, moved off the middle of a character.
  std::vector<std::size_t> cuts{0, paragraph.size()};
  for (const FontRun& run : runs) {
    if (run.end <= offset || run.start >= offset + paragraph.size() || run.start >= run.end) {
      continue;
    }
    for (std::size_t at : {run.start, run.end}) {
      std::size_t local = std::clamp(at, offset, offset + paragraph.size()) - offset;
      cuts.push_back(cluster_boundary(paragraph, local));
    }
  }
  if (cuts.size() == 2) return shape(paragraph, style.font, style.font_size);
  std::ranges::sort(cuts);
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

  struct Piece {
    std::size_t begin, end;
    const Font* font;
  };
  std::vector<Piece> pieces;
  std::string key = cache_key(paragraph, style.font, style.font_size);
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    const Font* font = &style.font;
    for (const FontRun& run : runs) {
      if (run.start <= offset + cuts[i] && offset + cuts[i] < run.end) font = &run.font;
    }
    if (!pieces.empty() && *pieces.back().font == *font) {
      pieces.back().end = cuts[i + 1];
      continue;
    }
    pieces.push_back({cuts[i], cuts[i + 1], font});
  }
  for (const Piece& piece : pieces) {
    key.push_back('\1');
    key += std::to_string(piece.begin);
    key += cache_key({}, *piece.font, style.font_size);
  }
  return kept_or_shaped(std::move(key), paragraph, [&] {
    // Each piece is shaped on its own (and kept like any other shape), then set after
    // the one before.
    ShapedLine joined = *shape({}, style.font, style.font_size);
    for (const Piece& piece : pieces) {
      auto part = shape(paragraph.substr(piece.begin, piece.end - piece.begin), *piece.font,
                        style.font_size);
      for (ShapedGlyph glyph : part->glyphs) {
        glyph.x += joined.width;
        glyph.index += static_cast<std::uint32_t>(piece.begin);
        joined.glyphs.push_back(glyph);
      }
      joined.width += part->width;
      joined.ascent = std::max(joined.ascent, part->ascent);
      joined.descent = std::max(joined.descent, part->descent);
    }
    joined.length = paragraph.size();
    return joined;
  });
}

void TextSystem::finish_frame() {
  previous_.clear();
  previous_.swap(current_);
}

float TextSystem::line_height(const TextStyle& style) {
  if (style.line_height > 0) return style.line_height;
  const FontMetrics& metrics = fonts_->metrics(fonts_->resolve(style.font));
  return (metrics.ascent + metrics.descent + metrics.line_gap) * style.font_size /
         metrics.units_per_em;
}

float TextSystem::min_content_width(std::string_view text, const TextStyle& style,
                                    std::span<const FontRun> runs) {
  float widest = 0;
  std::size_t p_start = 0;
  while (p_start <= text.size()) {
    std::size_t p_end = std::min(text.find('\n', p_start), text.size());
    std::string_view paragraph = text.substr(p_start, p_end - p_start);
    auto shaped = shape_paragraph(paragraph, p_start, style, runs);
    std::size_t from = 0;
    for (std::size_t to : shaped->break_offsets) {
      float width = shaped->x_for_index(trim_end(paragraph, from, to)) - shaped->x_for_index(from);
      widest = std::max(widest, width);
      from = to;
    }
    p_start = p_end + 1;
  }
  return widest;
}

TextLayout TextSystem::layout(std::string_view text, const TextStyle& style, const TextWrap& wrap,
                              std::span<const FontRun> runs) {
  return layout_lines(text, style, wrap, runs, true);
}

Size TextSystem::measure(std::string_view text, const TextStyle& style, const TextWrap& wrap,
                         std::span<const FontRun> runs) {
  TextLayout lines = layout_lines(text, style, wrap, runs, false);
  return {lines.width, lines.height};
}

TextLayout TextSystem::layout_lines(std::string_view text, const TextStyle& style,
                                    const TextWrap& wrap, std::span<const FontRun> runs,
                                    bool glyphs) {
  TextLayout out;
  out.line_height = line_height(style);
  const float limit = wrap.width.value_or(std::numeric_limits<float>::infinity());
  auto full = [&] { return wrap.max_lines != 0 && out.lines.size() >= wrap.max_lines; };

  // The line [pos, len) cut to fit with "…" after it.
  auto with_ellipsis = [&](const ShapedLine& shaped, std::string_view paragraph, std::size_t pos,
                           std::size_t offset) {
    auto ellipsis = shape(ELLIPSIS, style.font, style.font_size);
    float left = shaped.x_for_index(pos);
    std::size_t cut = pos;
    for (std::size_t end : cluster_ends(shaped, pos)) {
      if (shaped.x_for_index(end) - left + ellipsis->width > limit + SLACK) break;
      cut = end;
    }
    cut = trim_end(paragraph, pos, cut);
    TextLine line{slice(shaped, paragraph, pos, cut, glyphs), pos + offset, cut + offset};
    float x = line.shaped.width;
    for (std::size_t i = 0; glyphs && i < ellipsis->glyphs.size(); ++i) {
      ShapedGlyph glyph = ellipsis->glyphs[i];
      glyph.x += x;
      glyph.index = static_cast<std::uint32_t>(line.shaped.length);
      line.shaped.glyphs.push_back(glyph);
    }
    line.shaped.width = x + ellipsis->width;
    return line;
  };

  std::size_t p_start = 0;
  while (p_start <= text.size()) {
    if (full()) {
      out.truncated = true;
      break;
    }
    std::size_t p_end = std::min(text.find('\n', p_start), text.size());
    std::string_view paragraph = text.substr(p_start, p_end - p_start);
    auto shaped = shape_paragraph(paragraph, p_start, style, runs);
    std::size_t pos = 0;
    do {
      float left = shaped->x_for_index(pos);
      auto width_to = [&](std::size_t end) {
        return shaped->x_for_index(trim_end(paragraph, pos, end)) - left;
      };
      std::size_t end = paragraph.size();
      if (width_to(end) > limit + SLACK) {
        end = pos;
        const std::vector<std::size_t>& breaks = shaped->break_offsets;
        for (auto b = std::upper_bound(breaks.begin(), breaks.end(), pos); b != breaks.end(); ++b) {
          if (width_to(*b) > limit + SLACK) break;
          end = *b;
        }
        if (end == pos) {
          // One word wider than the line: break it between characters.
          for (std::size_t c : cluster_ends(*shaped, pos)) {
            if (end != pos && shaped->x_for_index(c) - left > limit + SLACK) break;
            end = c;
          }
        }
      }
      bool last_line = wrap.max_lines != 0 && out.lines.size() + 1 == wrap.max_lines;
      bool more_follows = end < paragraph.size() || p_end < text.size();
      if (last_line && more_follows) {
        out.truncated = true;
        out.lines.push_back(wrap.ellipsis ? with_ellipsis(*shaped, paragraph, pos, p_start)
                                          : TextLine{slice(*shaped, paragraph, pos, end, glyphs),
                                                     pos + p_start, end + p_start});
        break;
      }
      out.lines.push_back(
          {slice(*shaped, paragraph, pos, end, glyphs), pos + p_start, end + p_start});
      pos = end;
    } while (pos < paragraph.size());
    if (out.truncated) break;
    p_start = p_end + 1;
  }
  for (const TextLine& line : out.lines) out.width = std::max(out.width, line.shaped.width);
  out.height = out.line_height * static_cast<float>(out.lines.size());
  return out;
}

}  // namespace toolkit
