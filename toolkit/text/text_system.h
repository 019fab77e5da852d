#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/geometry.h"
#include "toolkit/text/font.h"
#include "toolkit/text/frame_cache.h"
#include "toolkit/text/shaped_line.h"

namespace toolkit {

class FontSystem;

struct TextStyle {
  Font font;
  float font_size = 13;
  // Pixels between baselines; 0 takes the font's own line spacing.
  float line_height = 0;
};

// A part of a text set in another font than the rest: byte range [start, end). Where
// runs overlap, the later one wins.
struct FontRun {
  std::size_t start = 0;
  std::size_t end = 0;
  Font font;
};

// How a text is fitted into its box.
struct TextWrap {
  // Lines are broken to fit this width; none keeps each paragraph on one line.
  std::optional<float> width;
  // At most this many lines are kept (0: all).
  std::size_t max_lines = 0;
  // The last kept line ends in "…" when text was cut, also a line too wide for `width`.
  bool ellipsis = false;
};

struct TextLine {
  ShapedLine shaped;  // glyph positions start at the line's left edge
  std::size_t start = 0;
  std::size_t end = 0;  // byte range of the source text shown on the line
};

struct TextLayout {
  std::vector<TextLine> lines;
  float width = 0;
  float height = 0;
  float line_height = 0;
  bool truncated = false;
};

// Fonts, shaping and line layout for the windows of the program. Shaped lines, the lines
// each paragraph wraps into and whole text layouts are kept from one frame to the next, so
// a frame that shows the same texts neither shapes nor breaks them again, and a text that
// grew at its end lays out only its last paragraph anew. What a frame does not use is
// forgotten after it, so the caches hold no more than two frames showed. Used on the UI
// thread only.
class TextSystem {
 public:
  // Registers the built-in fonts; a font that is refused is logged and left out.
  TextSystem();
  ~TextSystem();

  FontSystem& fonts() { return *fonts_; }

  std::shared_ptr<const ShapedLine> shape(std::string_view text, const Font& font, float font_size);
  // `runs` set parts of the text in other fonts (byte ranges of `text`).
  TextLayout layout(std::string_view text, const TextStyle& style, const TextWrap& wrap,
                    std::span<const FontRun> runs = {});
  // The width and height layout() gives, without placing the glyphs of each line.
  Size measure(std::string_view text, const TextStyle& style, const TextWrap& wrap,
               std::span<const FontRun> runs = {});
  // The width of the widest piece of text that cannot be broken.
  float min_content_width(std::string_view text, const TextStyle& style,
                          std::span<const FontRun> runs = {});
  float line_height(const TextStyle& style);

  // Forgets shapes and line layouts that were not used since the previous call.
  void finish_frame();
  // How many lines were shaped so far (cache misses).
  std::size_t shaped_lines() const { return shaped_; }
  // How many paragraphs were broken into lines so far (cache misses of paragraphs of texts
  // not laid out as they are in this frame or the last).
  std::size_t laid_out_paragraphs() const { return laid_out_; }

 private:
  struct ParagraphFonts;
  struct ParagraphLayout;
  struct KeptLayout;

  // Lines without glyphs (only their widths and ranges) unless `glyphs`; kept like shapes.
  std::shared_ptr<const KeptLayout> layout_lines(std::string_view text, const TextStyle& style,
                                                 const TextWrap& wrap,
                                                 std::span<const FontRun> runs, bool glyphs);
  // The fonts of one paragraph (starting at byte `offset` of the text the runs refer to):
  // the style's, and where runs say so, theirs.
  ParagraphFonts paragraph_fonts(std::string_view paragraph, std::size_t offset,
                                 const TextStyle& style, std::span<const FontRun> runs);
  std::shared_ptr<const ShapedLine> shape_paragraph(std::string_view paragraph,
                                                    const TextStyle& style,
                                                    const ParagraphFonts& fonts);
  // The lines of one paragraph wrapped at `limit`, kept like shapes.
  std::shared_ptr<const ParagraphLayout> paragraph_layout(std::string_view paragraph,
                                                          std::size_t offset,
                                                          const TextStyle& style, float limit,
                                                          std::span<const FontRun> runs,
                                                          bool glyphs);
  // The line kept under `key` this frame or the last, else the one `shape_text` makes of
  // `text`, with its break offsets and caret positions filled in.
  template <class Shape>
  std::shared_ptr<const ShapedLine> kept_or_shaped(std::string key, std::string_view text,
                                                   Shape shape_text);

  // Behind a pointer so that styles and elements, which include this header, need not
  // compile the font system's.
  std::unique_ptr<FontSystem> fonts_;
  FrameCache<ShapedLine> shapes_;
  FrameCache<ParagraphLayout> paragraphs_;
  FrameCache<KeptLayout> layouts_;
  std::size_t shaped_ = 0;
  std::size_t laid_out_ = 0;
};

}  // namespace toolkit
