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

// A kept paragraph line moved to where its paragraph starts in the text, without glyphs
// unless `glyphs`.
TextLine placed(const TextLine& line, std::size_t offset, bool glyphs) {
  TextLine out;
  out.start = line.start + offset;
  out.end = line.end + offset;
  const ShapedLine& from = line.shaped;
  if (glyphs) out.shaped.glyphs = from.glyphs;
  out.shaped.width = from.width;
  out.shaped.ascent = from.ascent;
  out.shaped.descent = from.descent;
  out.shaped.font_size = from.font_size;
  out.shaped.length = from.length;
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

// The pieces of a paragraph set in other fonts than the style's (none when it is all in
// the style's font), and the key its shape is kept under.
struct TextSystem::ParagraphFonts {
  struct Piece {
    std::size_t begin, end;
    const Font* font;
  };
  std::vector<Piece> pieces;
  std::string key;
};

// A paragraph broken into lines at one width; byte offsets count from its start.
struct TextSystem::ParagraphLayout {
  std::shared_ptr<const ShapedLine> shaped;
  std::vector<TextLine> lines;
  bool glyphs = false;  // the lines carry their glyphs, not only widths and ranges
};

// A whole text laid out; its glyphs are left out unless `glyphs`.
struct TextSystem::KeptLayout {
  TextLayout layout;
  bool glyphs = false;
};

template <class Shape>
std::shared_ptr<const ShapedLine> TextSystem::kept_or_shaped(std::string key, std::string_view text,
                                                             Shape shape_text) {
  if (auto kept = shapes_.find(key)) return kept;
  ShapedLine shaped = shape_text();
  shaped.break_offsets = line_break_offsets(text);
  shaped.x_by_index = index_positions(shaped);
  return shapes_.insert(std::move(key), std::make_shared<const ShapedLine>(std::move(shaped)));
}

std::shared_ptr<const ShapedLine> TextSystem::shape(std::string_view text, const Font& font,
                                                    float font_size) {
  return kept_or_shaped(cache_key(text, font, font_size), text, [&] {
    ++shaped_;
    return shape_line(*fonts_, text, font, font_size);
  });
}

TextSystem::ParagraphFonts TextSystem::paragraph_fonts(std::string_view paragraph,
                                                       std::size_t offset, const TextStyle& style,
                                                       std::span<const FontRun> runs) {
  ParagraphFonts fonts;
  fonts.key = cache_key(paragraph, style.font, style.font_size);
  if (runs.empty()) return fonts;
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
  if (cuts.size() == 2) return fonts;
  std::ranges::sort(cuts);
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    const Font* font = &style.font;
    for (const FontRun& run : runs) {
      if (run.start <= offset + cuts[i] && offset + cuts[i] < run.end) font = &run.font;
    }
    if (!fonts.pieces.empty() && *fonts.pieces.back().font == *font) {
      fonts.pieces.back().end = cuts[i + 1];
      continue;
    }
    fonts.pieces.push_back({cuts[i], cuts[i + 1], font});
  }
  for (const ParagraphFonts::Piece& piece : fonts.pieces) {
    fonts.key.push_back('\1');
    fonts.key += std::to_string(piece.begin);
    fonts.key += cache_key({}, *piece.font, style.font_size);
  }
  return fonts;
}

std::shared_ptr<const ShapedLine> TextSystem::shape_paragraph(std::string_view paragraph,
                                                              const TextStyle& style,
                                                              const ParagraphFonts& fonts) {
  if (fonts.pieces.empty()) {
    return kept_or_shaped(fonts.key, paragraph, [&] {
      ++shaped_;
      return shape_line(*fonts_, paragraph, style.font, style.font_size);
    });
  }
  return kept_or_shaped(fonts.key, paragraph, [&] {
    // Each piece is shaped on its own (and kept like any other shape), then set after
    // the one before.
    ShapedLine joined = *shape({}, style.font, style.font_size);
    for (const ParagraphFonts::Piece& piece : fonts.pieces) {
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

std::shared_ptr<const TextSystem::ParagraphLayout> TextSystem::paragraph_layout(
    std::string_view paragraph, std::size_t offset, const TextStyle& style, float limit,
    std::span<const FontRun> runs, bool glyphs) {
  ParagraphFonts fonts = paragraph_fonts(paragraph, offset, style, runs);
  // The shape's key (text, fonts, size and runs) and the width the lines were broken at.
  const std::size_t shape_key_size = fonts.key.size();
  std::string key = std::move(fonts.key);
  key.push_back('\2');
  key.append(reinterpret_cast<const char*>(&limit), sizeof(limit));
  if (auto kept = paragraphs_.find(key); kept && (kept->glyphs || !glyphs)) return kept;

  ++laid_out_;
  fonts.key = key.substr(0, shape_key_size);
  auto laid_out = std::make_shared<ParagraphLayout>();
  laid_out->shaped = shape_paragraph(paragraph, style, fonts);
  laid_out->glyphs = glyphs;
  const ShapedLine& shaped = *laid_out->shaped;
  std::size_t pos = 0;
  do {
    float left = shaped.x_for_index(pos);
    auto width_to = [&](std::size_t end) {
      return shaped.x_for_index(trim_end(paragraph, pos, end)) - left;
    };
    std::size_t end = paragraph.size();
    if (width_to(end) > limit + SLACK) {
      end = pos;
      const std::vector<std::size_t>& breaks = shaped.break_offsets;
      for (auto b = std::upper_bound(breaks.begin(), breaks.end(), pos); b != breaks.end(); ++b) {
        if (width_to(*b) > limit + SLACK) break;
        end = *b;
      }
      if (end == pos) {
        // One word wider than the line: break it between characters.
        for (std::size_t c : cluster_ends(shaped, pos)) {
          if (end != pos && shaped.x_for_index(c) - left > limit + SLACK) break;
          end = c;
        }
      }
    }
    laid_out->lines.push_back({slice(shaped, paragraph, pos, end, glyphs), pos, end});
    pos = end;
  } while (pos < paragraph.size());
  return paragraphs_.insert(std::move(key), std::move(laid_out));
}

void TextSystem::finish_frame() {
  shapes_.finish_frame();
  paragraphs_.finish_frame();
  layouts_.finish_frame();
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
    auto shaped =
        shape_paragraph(paragraph, style, paragraph_fonts(paragraph, p_start, style, runs));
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
  return layout_lines(text, style, wrap, runs, true)->layout;
}

Size TextSystem::measure(std::string_view text, const TextStyle& style, const TextWrap& wrap,
                         std::span<const FontRun> runs) {
  const TextLayout& lines = layout_lines(text, style, wrap, runs, false)->layout;
  return {lines.width, lines.height};
}

std::shared_ptr<const TextSystem::KeptLayout> TextSystem::layout_lines(
    std::string_view text, const TextStyle& style, const TextWrap& wrap,
    std::span<const FontRun> runs, bool glyphs) {
  const float limit = wrap.width.value_or(std::numeric_limits<float>::infinity());
  // Everything the lines depend on: the text, its style, how it is fitted, and its runs.
  std::string key = cache_key(text, style.font, style.font_size);
  auto append = [&key](const auto& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof(value));
  };
  append(style.line_height);
  append(limit);
  append(wrap.max_lines);
  append(wrap.ellipsis);
  for (const FontRun& run : runs) {
    append(run.start);
    append(run.end);
    key += cache_key({}, run.font, 0);
  }
  if (auto kept = layouts_.find(key); kept && (kept->glyphs || !glyphs)) return kept;

  auto laid_out = std::make_shared<KeptLayout>();
  laid_out->glyphs = glyphs;
  TextLayout& out = laid_out->layout;
  out.line_height = line_height(style);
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
    auto laid_out = paragraph_layout(paragraph, p_start, style, limit, runs, glyphs);
    for (std::size_t i = 0; i < laid_out->lines.size(); ++i) {
      const TextLine& line = laid_out->lines[i];
      bool last_line = wrap.max_lines != 0 && out.lines.size() + 1 == wrap.max_lines;
      bool more_follows = i + 1 < laid_out->lines.size() || p_end < text.size();
      if (last_line && more_follows) {
        out.truncated = true;
        out.lines.push_back(wrap.ellipsis
                                ? with_ellipsis(*laid_out->shaped, paragraph, line.start, p_start)
                                : placed(line, p_start, glyphs));
        break;
      }
      out.lines.push_back(placed(line, p_start, glyphs));
    }
    if (out.truncated) break;
    p_start = p_end + 1;
  }
  for (const TextLine& line : out.lines) out.width = std::max(out.width, line.shaped.width);
  out.height = out.line_height * static_cast<float>(out.lines.size());
  return layouts_.insert(std::move(key), std::move(laid_out));
}

}  // namespace toolkit
