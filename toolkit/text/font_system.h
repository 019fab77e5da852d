#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "toolkit/text/font.h"

struct hb_font_t;
struct FT_FaceRec_;

namespace toolkit {

// Vertical metrics in font units; multiply by size / units_per_em for pixels.
struct FontMetrics {
  float ascent = 0;
  float descent = 0;  // below the baseline, positive
  float line_gap = 0;
  float units_per_em = 1000;
};

// One glyph drawn at a pixel size: coverage bytes, or premultiplied RGBA for a colour
// glyph (emoji), rows from the top. `left`/`top` place the bitmap's top-left corner
// relative to the glyph origin on the baseline (top is upwards).
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
  bool color = false;
  std::vector<std::uint8_t> pixels;
};

// Why a font file was refused, with FreeType's reason: "the font file could not be read
// (FreeType error 2): it is not a TrueType, OpenType or WOFF2 font".
struct FontError {
  std::string text;
  friend bool operator==(const FontError&, const FontError&) = default;
};

// The faces the program draws with: fonts registered from memory, and system fonts
// found through fontconfig for a family not registered or a character a font lacks.
// Used on the UI thread only.
class FontSystem {
 public:
  FontSystem();
  ~FontSystem();
  FontSystem(const FontSystem&) = delete;
  FontSystem& operator=(const FontSystem&) = delete;

  // Registers a font file held in memory (TrueType, OpenType or WOFF2). The bytes must
  // outlive the font system. The error text says why the file was refused.
  std::expected<FontId, FontError> add_font(std::span<const std::byte> data);

  // The registered face of the family closest in weight; else a system font of that
  // family; else the first registered font (or the system's default).
  FontId resolve(const Font& font);
  // A system font that has a glyph for `c`, if any.
  std::optional<FontId> fallback_for(char32_t c);

  bool has_glyph(FontId font, char32_t c) const;
  const FontMetrics& metrics(FontId font) const;
  const std::string& family(FontId font) const;
  std::uint16_t weight(FontId font) const;
  // Whether the face is an italic (or oblique) one.
  bool is_italic(FontId font) const;
  hb_font_t* harfbuzz_font(FontId font) const;
  std::size_t font_count() const;
  // Rasterises a glyph at `pixel_size` (device pixels per em); nothing for an unknown
  // font or a glyph FreeType cannot draw. A colour font with fixed sizes is scaled.
  // `slanted` leans an outline glyph to the right, for italic set in an upright face.
  std::optional<GlyphBitmap> rasterize_glyph(FontId font, std::uint32_t glyph, float pixel_size,
                                             bool slanted = false) const;

 private:
  struct Face;
  // Takes ownership of a FreeType face and sets up its shaping font.
  FontId adopt(FT_FaceRec_* face);
  std::optional<FontId> load_file(const std::filesystem::path& path, int index);
  std::optional<FontId> system_font(const Font& font);

  struct Library;
  std::unique_ptr<Library> library_;
  std::vector<std::unique_ptr<Face>> faces_;
  std::map<std::tuple<std::string, std::uint16_t, bool>, FontId> resolved_;
  std::map<std::pair<std::string, int>, FontId> files_;
  std::unordered_map<char32_t, std::optional<FontId>> fallbacks_;
};

}  // namespace toolkit
