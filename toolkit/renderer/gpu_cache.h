#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "toolkit/app/asset_source.h"
#include "toolkit/renderer/image_decode.h"
#include "toolkit/renderer/texture_atlas.h"
#include "toolkit/scene/display_list.h"
#include "toolkit/text/font_system.h"

namespace toolkit::gl {

// How much the cache may hold. Whatever has not been used for `idle_frames` frames is let
// go even within the budgets (looked for every 16 frames).
struct CacheLimits {
  int atlas_size = 1024;
  // Pages of each kind of glyph (coverage, colour); when all are full the page used
  // least recently is emptied for the new glyph.
  int glyph_pages = 4;
  std::size_t picture_bytes = 96u << 20;
  std::size_t icon_bytes = 16u << 20;
  std::uint64_t idle_frames = 3600;
};

struct GpuTexture {
  TextureId id = 0;
  int width = 0, height = 0;
};

// The textures the renderers of one group of windows share (their contexts share
// textures): glyph atlases, decoded pictures and rasterised icons, kept across frames
// and let go of least recently used first. Used on the UI thread with a context of the
// group current.
class GpuCache {
 public:
  GpuCache(FontSystem& fonts, const AssetSource* assets, CacheLimits limits = {});
  ~GpuCache();
  GpuCache(const GpuCache&) = delete;
  GpuCache& operator=(const GpuCache&) = delete;

  struct Glyph {
    bool present = false;
    bool color = false;
    TextureId texture = 0;  // the atlas page
    AtlasSlot slot;
    int left = 0, top = 0;
  };
  // The glyph at `pixel_size` device pixels, rasterised on first use; `slanted` draws an
  // upright face leaning for italic text it has no italic for. `before_reuse` runs before
  // a full page is emptied for it (draw what uses the page first).
  const Glyph& glyph(FontId font, std::uint32_t id, float pixel_size, bool slanted,
                     const std::function<void()>& before_reuse);

  // A picture's texture; read and decoded away from the UI thread on first use, null
  // until then (`pending` is then set) or when it cannot be shown.
  const GpuTexture* picture(const std::string& source, bool asset, bool& pending);
  // An icon rasterised at `width` × `height` device pixels; null when it cannot be shown.
  const GpuTexture* icon(const std::string& path, int width, int height);
  // Waits until the pictures being decoded are ready.
  void finish_pictures();

  // Frames count the time things were last used; at a frame's end what is over budget
  // or idle is let go.
  void begin_frame() { ++frame_; }
  void end_frame();

  struct Stats {
    std::size_t glyph_pages = 0;
    std::size_t glyphs = 0;
    std::size_t pictures = 0;
    std::size_t picture_bytes = 0;
    std::size_t icons = 0;
    std::size_t icon_bytes = 0;
  };
  Stats stats() const;
  int atlas_size() const { return limits_.atlas_size; }

  // Lets go of every texture without deleting it (the group's contexts are gone).
  void forget();

 private:
  struct Page {
    std::unique_ptr<TextureAtlas> atlas;  // null once let go
    std::uint64_t last_used = 0;
  };
  struct GlyphEntry {
    Glyph glyph;
    int page = -1;
  };
  struct GlyphKey {
    FontId font;
    std::uint32_t id;
    int size;  // quarter device pixels
    bool slanted;
    friend bool operator==(const GlyphKey&, const GlyphKey&) = default;
  };
  struct GlyphKeyHash {
    std::size_t operator()(const GlyphKey& k) const {
      return (static_cast<std::size_t>(k.font) * 0x9e3779b97f4a7c15ULL) ^
             (static_cast<std::size_t>(k.id) << 20) ^ static_cast<std::size_t>(k.size) ^
             (static_cast<std::size_t>(k.slanted) << 63);
    }
  };
  // A texture made from a file or an asset, or why it cannot be.
  struct Entry {
    std::future<std::expected<RgbaImage, ImageError>> decoding;  // valid until taken
    std::optional<std::expected<GpuTexture, ImageError>> texture;
    std::uint64_t last_used = 0;
    std::size_t bytes = 0;
    // The texture once it is made, else null.
    const GpuTexture* made() const { return texture && *texture ? &**texture : nullptr; }
  };

  std::optional<AtlasSlot> place(bool color, const GlyphBitmap& bitmap, int& page,
                                 const std::function<void()>& before_reuse);
  void release_page(bool color, int page);
  // Drops the glyphs placed on one page, whose texels are about to go.
  void forget_glyphs_on(bool color, int page);
  // Makes the entry's texture of decoded pixels (or remembers why there is none).
  void settle(Entry& entry, const std::expected<RgbaImage, ImageError>& pixels, std::size_t& bytes);
  std::expected<std::string, ImageError> load_bytes(const std::string& source, bool asset) const;
  template <class F>
  void for_each_entry(F f);
  template <class Map>
  void evict(Map& map, std::size_t& bytes, std::size_t budget);

  FontSystem& fonts_;
  const AssetSource* assets_;
  CacheLimits limits_;
  std::uint64_t frame_ = 1;
  std::vector<Page> pages_[2];  // coverage, colour
  std::unordered_map<GlyphKey, GlyphEntry, GlyphKeyHash> glyphs_;
  std::map<std::pair<bool, std::string>, Entry> pictures_;
  std::map<std::tuple<std::string, int, int>, Entry> icons_;
  std::size_t picture_bytes_ = 0;
  std::size_t icon_bytes_ = 0;
};

}  // namespace toolkit::gl
