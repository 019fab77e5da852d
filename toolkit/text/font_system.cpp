#include "toolkit/text/font_system.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H
#include <hb-ft.h>
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "kernel/text.h"

namespace toolkit {

struct FontSystem::Library {
  FT_Library freetype = nullptr;
  FcConfig* fontconfig = nullptr;
  Library() {
    FT_Init_FreeType(&freetype);
    fontconfig = FcInitLoadConfigAndFonts();
  }
  ~Library() {
    if (fontconfig) FcConfigDestroy(fontconfig);
    if (freetype) FT_Done_FreeType(freetype);
  }
};

struct FontSystem::Face {
  FT_Face face = nullptr;
  hb_font_t* font = nullptr;
  std::string family;
  std::uint16_t weight = 400;
  bool italic = false;
  FontMetrics metrics;
  ~Face() {
    if (font) hb_font_destroy(font);
    if (face) FT_Done_Face(face);
  }
};

namespace {

std::uint16_t face_weight(FT_Face face) {
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 && os2->usWeightClass > 0) return os2->usWeightClass;
  return (face->style_flags & FT_STYLE_FLAG_BOLD) ? 700 : 400;
}

// Pictographs and dingbats, where a colour emoji face is the right fallback.
bool is_emoji_range(char32_t c) {
  return (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF);
}

}  // namespace

FontId FontSystem::adopt(FT_FaceRec_* face) {
  auto entry = std::make_unique<Face>();
  entry->face = face;
  entry->family = face->family_name ? face->family_name : "";
  entry->weight = face_weight(face);
  entry->italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
  hb_face_t* hb_face = hb_ft_face_create_referenced(face);
  entry->font = hb_font_create(hb_face);
  hb_face_destroy(hb_face);
  float upem = face->units_per_EM > 0 ? face->units_per_EM : 1000.0f;
  hb_font_set_scale(entry->font, static_cast<int>(upem), static_cast<int>(upem));
  entry->metrics = {static_cast<float>(face->ascender), static_cast<float>(-face->descender),
                    static_cast<float>(face->height - face->ascender + face->descender), upem};
  faces_.push_back(std::move(entry));
  return static_cast<FontId>(faces_.size() - 1);
}

FontSystem::FontSystem() : library_(std::make_unique<Library>()) {}
FontSystem::~FontSystem() {
  faces_.clear();
  library_.reset();
}

std::expected<FontId, FontError> FontSystem::add_font(std::span<const std::byte> data) {
  FT_Face face = nullptr;
  FT_Error error =
      FT_New_Memory_Face(library_->freetype, reinterpret_cast<const FT_Byte*>(data.data()),
                         static_cast<FT_Long>(data.size()), 0, &face);
  if (error != 0 || face == nullptr) {
    return std::unexpected(FontError{"the font file could not be read (FreeType error " +
                                     std::to_string(error) +
                                     "): it is not a TrueType, OpenType or WOFF2 font"});
  }
  FontId id = adopt(face);
  resolved_.clear();
  return id;
}

std::optional<FontId> FontSystem::load_file(const std::filesystem::path& path, int index) {
  auto key = std::make_pair(path.string(), index);
  if (auto found = files_.find(key); found != files_.end()) return found->second;
  FT_Face face = nullptr;
  if (FT_New_Face(library_->freetype, path.c_str(), index, &face) != 0 || !face) {
    return std::nullopt;
  }
  if (!FT_IS_SCALABLE(face) && face->num_fixed_sizes > 0) {
    // Colour bitmap faces (emoji) need a strike selected before glyphs can be loaded.
    FT_Select_Size(face, 0);
  }
  FontId id = adopt(face);
  files_.emplace(key, id);
  return id;
}

std::optional<FontId> FontSystem::system_font(const Font& font) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(font.family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(font.weight));
  FcPatternAddInteger(pattern, FC_SLANT, font.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcConfigSubstitute(library_->fontconfig, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(library_->fontconfig, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return std::nullopt;
  std::optional<FontId> id;
  FcChar8* file = nullptr;
  FcChar8* family = nullptr;
  int index = 0;
  FcPatternGetInteger(match, FC_INDEX, 0, &index);
  bool same_family = FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
                     kestrov_kernel::ascii_lower(reinterpret_cast<const char*>(family)) ==
                         kestrov_kernel::ascii_lower(font.family);
  // A registered font stands in for a family the system does not have either.
  if ((same_family || faces_.empty()) &&
      FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    id = load_file(reinterpret_cast<const char*>(file), index);
  }
  FcPatternDestroy(match);
  return id;
}

FontId FontSystem::resolve(const Font& font) {
  auto key = std::make_tuple(font.family, font.weight, font.italic);
  if (auto found = resolved_.find(key); found != resolved_.end()) return found->second;
  std::optional<FontId> best;
  int best_distance = 0;
  for (FontId id = 0; id < faces_.size(); ++id) {
    const Face& face = *faces_[id];
    if (face.family != font.family) continue;
    int distance = std::abs(int(face.weight) - int(font.weight)) * 2 + (face.italic != font.italic);
    if (!best || distance < best_distance) {
      best = id;
      best_distance = distance;
    }
  }
  if (!best) best = system_font(font);
  if (!best && !faces_.empty()) best = 0;
  if (!best) best = system_font(Font{"sans-serif", font.weight, font.italic, {}});
  // With no font at all the program cannot draw text; the first face is assumed below.
  FontId id = best.value_or(0);
  resolved_.emplace(key, id);
  return id;
}

std::optional<FontId> FontSystem::fallback_for(char32_t c) {
  if (auto found = fallbacks_.find(c); found != fallbacks_.end()) return found->second;
  FcPattern* pattern = FcPatternCreate();
  FcCharSet* chars = FcCharSetCreate();
  FcCharSetAddChar(chars, c);
  FcPatternAddCharSet(pattern, FC_CHARSET, chars);
  if (is_emoji_range(c)) {
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("emoji"));
  }
  FcConfigSubstitute(library_->fontconfig, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcFontSet* set = FcFontSort(library_->fontconfig, pattern, FcFalse, nullptr, &result);
  std::optional<FontId> found_id;
  for (int i = 0; set && i < set->nfont && !found_id; ++i) {
    FcCharSet* font_chars = nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &font_chars) != FcResultMatch ||
        !FcCharSetHasChar(font_chars, c) ||
        FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) {
      continue;
    }
    FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
    auto id = load_file(reinterpret_cast<const char*>(file), index);
    if (id && has_glyph(*id, c)) found_id = id;
  }
  if (set) FcFontSetDestroy(set);
  FcCharSetDestroy(chars);
  FcPatternDestroy(pattern);
  fallbacks_.emplace(c, found_id);
  return found_id;
}

bool FontSystem::has_glyph(FontId font, char32_t c) const {
  return FT_Get_Char_Index(faces_[font]->face, c) != 0;
}

const FontMetrics& FontSystem::metrics(FontId font) const {
  return faces_[font]->metrics;
}
const std::string& FontSystem::family(FontId font) const {
  return faces_[font]->family;
}
std::uint16_t FontSystem::weight(FontId font) const {
  return faces_[font]->weight;
}
bool FontSystem::is_italic(FontId font) const {
  return faces_[font]->italic;
}
hb_font_t* FontSystem::harfbuzz_font(FontId font) const {
  return faces_[font]->font;
}
std::size_t FontSystem::font_count() const {
  return faces_.size();
}

namespace {

// Box-filters a premultiplied RGBA bitmap to a new size (colour fonts come in fixed
// strikes, usually much larger than the text they are drawn in).
std::vector<std::uint8_t> scale_rgba(const std::vector<std::uint8_t>& src, int sw, int sh, int dw,
                                     int dh) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(dw) * dh * 4);
  for (int y = 0; y < dh; ++y) {
    int y0 = y * sh / dh, y1 = std::max(y0 + 1, (y + 1) * sh / dh);
    for (int x = 0; x < dw; ++x) {
      int x0 = x * sw / dw, x1 = std::max(x0 + 1, (x + 1) * sw / dw);
      unsigned sum[4] = {0, 0, 0, 0};
      for (int sy = y0; sy < y1; ++sy) {
        for (int sx = x0; sx < x1; ++sx) {
          for (int c = 0; c < 4; ++c)
            sum[c] += src[(static_cast<std::size_t>(sy) * sw + sx) * 4 + c];
        }
      }
      unsigned n = static_cast<unsigned>((y1 - y0) * (x1 - x0));
      for (int c = 0; c < 4; ++c) {
        out[(static_cast<std::size_t>(y) * dw + x) * 4 + c] = static_cast<std::uint8_t>(sum[c] / n);
      }
    }
  }
  return out;
}

}  // namespace

std::optional<GlyphBitmap> FontSystem::rasterize_glyph(FontId font, std::uint32_t glyph,
                                                       float pixel_size, bool slanted) const {
  if (font >= faces_.size() || !(pixel_size > 0)) return std::nullopt;
  FT_Face face = faces_[font]->face;
  float strike_scale = 1;
  if (FT_IS_SCALABLE(face)) {
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(pixel_size * 64)), 72, 72))
      return std::nullopt;
  } else if (face->num_fixed_sizes > 0) {
    // The smallest strike at least as large as asked, else the largest.
    int best = 0;
    for (int i = 0; i < face->num_fixed_sizes; ++i) {
      float ppem = face->available_sizes[i].y_ppem / 64.0f;
      float best_ppem = face->available_sizes[best].y_ppem / 64.0f;
      bool fits = ppem >= pixel_size;
      bool best_fits = best_ppem >= pixel_size;
      if ((fits && (!best_fits || ppem < best_ppem)) || (!fits && !best_fits && ppem > best_ppem))
        best = i;
    }
    if (FT_Select_Size(face, best)) return std::nullopt;
    strike_scale = pixel_size / (face->available_sizes[best].y_ppem / 64.0f);
  } else {
    return std::nullopt;
  }
  FT_Int32 flags = FT_LOAD_TARGET_LIGHT | (FT_HAS_COLOR(face) ? FT_LOAD_COLOR : 0);
  if (FT_Load_Glyph(face, glyph, flags)) return std::nullopt;
  FT_GlyphSlot slot = face->glyph;
  if (slanted && slot->format == FT_GLYPH_FORMAT_OUTLINE) FT_GlyphSlot_Oblique(slot);
  if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL))
    return std::nullopt;
  const FT_Bitmap& bitmap = slot->bitmap;
  GlyphBitmap out;
  out.width = static_cast<int>(bitmap.width);
  out.height = static_cast<int>(bitmap.rows);
  out.left = slot->bitmap_left;
  out.top = slot->bitmap_top;
  if (bitmap.pixel_mode == FT_PIXEL_MODE_BGRA) {
    out.color = true;
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y) {
      const std::uint8_t* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
      for (int x = 0; x < out.width; ++x) {
        std::uint8_t* px = &out.pixels[(static_cast<std::size_t>(y) * out.width + x) * 4];
        px[0] = row[x * 4 + 2];
        px[1] = row[x * 4 + 1];
        px[2] = row[x * 4 + 0];
        px[3] = row[x * 4 + 3];
      }
    }
    if (strike_scale < 0.999f || strike_scale > 1.001f) {
      int w = std::max(1, static_cast<int>(std::lround(out.width * strike_scale)));
      int h = std::max(1, static_cast<int>(std::lround(out.height * strike_scale)));
      out.pixels = scale_rgba(out.pixels, out.width, out.height, w, h);
      out.width = w;
      out.height = h;
      out.left = static_cast<int>(std::lround(out.left * strike_scale));
      out.top = static_cast<int>(std::lround(out.top * strike_scale));
    }
    return out;
  }
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return std::nullopt;
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
  for (int y = 0; y < out.height; ++y) {
    std::memcpy(&out.pixels[static_cast<std::size_t>(y) * out.width],
                bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch, out.width);
  }
  return out;
}

}  // namespace toolkit
