#include "toolkit/text/text_shaper.h"

#include <hb.h>

#include <algorithm>
#include <vector>

#include "kernel/text.h"

namespace toolkit {
namespace {

// Code points that belong to the character before them rather than starting one.
bool joins_previous(char32_t c, bool after_joiner) {
  if (after_joiner) return true;
  if (c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF) ||
      (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F)) {
    return true;
  }
  hb_unicode_general_category_t category =
      hb_unicode_general_category(hb_unicode_funcs_get_default(), c);
  return category == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
         category == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
         category == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

// Joiners and selectors need no glyph of their own for a face to cover a cluster.
bool needs_glyph(char32_t c) {
  return !(c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF) ||
           (c >= 0xE0020 && c <= 0xE007F));
}

struct Segment {
  std::size_t begin = 0, end = 0;
  FontId font = 0;
};

std::vector<hb_feature_t> features_of(const Font& font) {
  std::vector<hb_feature_t> out;
  for (const FontFeature& feature : font.features) {
    if (feature.tag.size() != 4) continue;
    out.push_back({hb_tag_from_string(feature.tag.data(), 4), feature.value,
                   HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END});
  }
  return out;
}

// Splits the text into runs of one face each.
std::vector<Segment> segment_by_face(FontSystem& fonts, std::string_view text, FontId primary) {
  std::vector<Segment> segments;
  std::size_t pos = 0;
  std::vector<char32_t> cluster;
  while (pos < text.size()) {
    std::size_t begin = pos;
    cluster.clear();
    cluster.push_back(kestrov_kernel::decode_utf8(text, pos));
    while (pos < text.size()) {
      std::size_t peek = pos;
      char32_t next = kestrov_kernel::decode_utf8(text, peek);
      if (!joins_previous(next, cluster.back() == 0x200D)) break;
      cluster.push_back(next);
      pos = peek;
    }
    auto covers = [&](FontId font) {
      return std::all_of(cluster.begin(), cluster.end(),
                         [&](char32_t c) { return !needs_glyph(c) || fonts.has_glyph(font, c); });
    };
    FontId font = primary;
    if (!covers(primary) && cluster.front() >= 0x20) {
      if (auto fallback = fonts.fallback_for(cluster.front()); fallback && covers(*fallback)) {
        font = *fallback;
      } else if (fallback) {
        font = *fallback;  // the base character at least
      }
    }
    if (!segments.empty() && segments.back().font == font && segments.back().end == begin) {
      segments.back().end = pos;
    } else {
      segments.push_back({begin, pos, font});
    }
  }
  return segments;
}

}  // namespace

std::size_t cluster_boundary(std::string_view text, std::size_t pos) {
  auto continuation = [&](std::size_t at) { return (text[at] & 0xC0) == 0x80; };
  while (pos < text.size() && continuation(pos)) ++pos;
  while (pos > 0 && pos < text.size()) {
    std::size_t before = pos - 1;
    while (before > 0 && continuation(before)) --before;
    char32_t previous = kestrov_kernel::decode_utf8(text, before);
    std::size_t next = pos;
    char32_t c = kestrov_kernel::decode_utf8(text, next);
    if (!joins_previous(c, previous == 0x200D)) break;
    pos = next;
  }
  return std::min(pos, text.size());
}

ShapedLine shape_line(FontSystem& fonts, std::string_view text, const Font& font, float font_size) {
  ShapedLine line;
  line.font_size = font_size;
  line.length = text.size();
  FontId primary = fonts.resolve(font);
  const FontMetrics& primary_metrics = fonts.metrics(primary);
  line.ascent = primary_metrics.ascent * font_size / primary_metrics.units_per_em;
  line.descent = primary_metrics.descent * font_size / primary_metrics.units_per_em;
  if (text.empty()) return line;

  std::vector<hb_feature_t> features = features_of(font);
  hb_buffer_t* buffer = hb_buffer_create();
  float pen = 0;
  for (const Segment& segment : segment_by_face(fonts, text, primary)) {
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()),
                       static_cast<unsigned>(segment.begin),
                       static_cast<int>(segment.end - segment.begin));
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer);
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_shape(fonts.harfbuzz_font(segment.font), buffer, features.data(),
             static_cast<unsigned>(features.size()));
    unsigned count = 0;
    hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    const FontMetrics& metrics = fonts.metrics(segment.font);
    float scale = font_size / metrics.units_per_em;
    bool slant = font.italic && !fonts.is_italic(segment.font);
    for (unsigned i = 0; i < count; ++i) {
      float advance = static_cast<float>(positions[i].x_advance) * scale;
      line.glyphs.push_back(
          {segment.font, infos[i].codepoint, pen, static_cast<float>(positions[i].x_offset) * scale,
           -static_cast<float>(positions[i].y_offset) * scale, advance, infos[i].cluster, slant});
      pen += advance;
    }
    if (segment.font != primary) {
      line.ascent = std::max(line.ascent, metrics.ascent * scale);
      line.descent = std::max(line.descent, metrics.descent * scale);
    }
  }
  hb_buffer_destroy(buffer);
  line.width = pen;
  return line;
}

}  // namespace toolkit
