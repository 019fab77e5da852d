#include "toolkit/renderer/gpu_cache.h"

#include <GLES3/gl3.h>
#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "kernel/fs.h"
#include "kernel/log.h"

namespace toolkit::gl {
namespace {

constexpr std::string_view TARGET = "renderer";
// Glyph sizes are kept in quarter device pixels.
constexpr float SIZE_STEPS = 4;
// What an entry without pixels (one that failed) counts against its budget, so that
// many failures are bounded too.
constexpr std::size_t ENTRY_COST = 256;
constexpr std::uint64_t IDLE_CHECK_FRAMES = 16;

std::expected<std::string, ImageError> read_file(const std::string& path) {
  auto bytes = kestrov_kernel::read_file(path);
  if (!bytes) return std::unexpected(ImageError{std::move(bytes.error().text)});
  return std::move(*bytes);
}

GpuTexture upload(const RgbaImage& image) {
  GpuTexture texture{0, image.width, image.height};
  glGenTextures(1, &texture.id);
  glBindTexture(GL_TEXTURE_2D, texture.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

std::size_t cost(const std::expected<GpuTexture, ImageError>& texture) {
  if (!texture) return ENTRY_COST;
  return std::max(ENTRY_COST, static_cast<std::size_t>(texture->width) *
                                  static_cast<std::size_t>(texture->height) * 4);
}

}  // namespace

GpuCache::GpuCache(FontSystem& fonts, const AssetSource* assets, CacheLimits limits)
    : fonts_(fonts), assets_(assets), limits_(limits) {}

template <class F>
void GpuCache::for_each_entry(F f) {
  for (auto& [key, entry] : pictures_) f(entry);
  for (auto& [key, entry] : icons_) f(entry);
}

GpuCache::~GpuCache() {
  finish_pictures();
  for_each_entry([](Entry& entry) {
    if (entry.texture && *entry.texture) glDeleteTextures(1, &(*entry.texture)->id);
  });
}

void GpuCache::forget() {
  for (auto& pages : pages_) {
    for (Page& page : pages) {
      if (page.atlas) page.atlas->forget();
    }
  }
  for_each_entry([](Entry& entry) {
    if (entry.texture && *entry.texture) (*entry.texture)->id = 0;
  });
}

std::optional<AtlasSlot> GpuCache::place(bool color, const GlyphBitmap& bitmap, int& page,
                                         const std::function<void()>& before_reuse) {
  // Bitmaps keep a texel of padding on each side.
  if (bitmap.width + 2 > limits_.atlas_size || bitmap.height + 2 > limits_.atlas_size) {
    return std::nullopt;
  }
  std::vector<Page>& pages = pages_[color];
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (!pages[i].atlas) continue;
    if (auto slot = pages[i].atlas->add(bitmap.width, bitmap.height, bitmap.pixels.data())) {
      page = static_cast<int>(i);
      return slot;
    }
  }
  auto live =
      std::count_if(pages.begin(), pages.end(), [](const Page& p) { return p.atlas != nullptr; });
  if (live < std::max(1, limits_.glyph_pages)) {
    auto free = std::find_if(pages.begin(), pages.end(), [](const Page& p) { return !p.atlas; });
    if (free == pages.end()) free = pages.insert(pages.end(), Page{});
    free->atlas = std::make_unique<TextureAtlas>(limits_.atlas_size, color);
    page = static_cast<int>(free - pages.begin());
  } else {
    // Every page is full: the one used least recently starts again with this glyph.
    auto oldest = std::min_element(pages.begin(), pages.end(), [](const Page& a, const Page& b) {
      if (!a.atlas || !b.atlas) return a.atlas != nullptr;
      return a.last_used < b.last_used;
    });
    page = static_cast<int>(oldest - pages.begin());
    before_reuse();
    oldest->atlas->clear();
    forget_glyphs_on(color, page);
  }
  return pages[static_cast<std::size_t>(page)].atlas->add(bitmap.width, bitmap.height,
                                                          bitmap.pixels.data());
}

const GpuCache::Glyph& GpuCache::glyph(FontId font, std::uint32_t id, float pixel_size,
                                       bool slanted, const std::function<void()>& before_reuse) {
  int size_key = static_cast<int>(std::lround(pixel_size * SIZE_STEPS));
  GlyphKey key{font, id, size_key, slanted};
  if (auto found = glyphs_.find(key); found != glyphs_.end()) {
    const GlyphEntry& cached = found->second;
    if (cached.page >= 0) {
      pages_[cached.glyph.color][static_cast<std::size_t>(cached.page)].last_used = frame_;
    }
    return cached.glyph;
  }
  GlyphEntry entry;
  if (auto bitmap =
          fonts_.rasterize_glyph(font, id, static_cast<float>(size_key) / SIZE_STEPS, slanted)) {
    int page = -1;
    if (auto slot = place(bitmap->color, *bitmap, page, before_reuse)) {
      Page& used = pages_[bitmap->color][static_cast<std::size_t>(page)];
      used.last_used = frame_;
      entry = {{true, bitmap->color, used.atlas->texture(), *slot, bitmap->left, bitmap->top},
               page};
    }
  }
  return glyphs_.emplace(key, entry).first->second.glyph;
}

void GpuCache::release_page(bool color, int page) {
  pages_[color][static_cast<std::size_t>(page)].atlas.reset();
  forget_glyphs_on(color, page);
}

void GpuCache::forget_glyphs_on(bool color, int page) {
  std::erase_if(glyphs_, [&](const auto& g) {
    return g.second.glyph.color == color && g.second.page == page;
  });
}

std::expected<std::string, ImageError> GpuCache::load_bytes(const std::string& source,
                                                            bool asset) const {
  if (!asset) return read_file(source);
  if (!assets_) return std::unexpected(ImageError{"no assets to load \"" + source + "\" from"});
  auto loaded = assets_->load(source);
  if (!loaded) return std::unexpected(ImageError{loaded.error().text});
  if (!*loaded) return std::unexpected(ImageError{"the asset \"" + source + "\" does not exist"});
  return std::string((*loaded)->view());
}

void GpuCache::settle(Entry& entry, const std::expected<RgbaImage, ImageError>& pixels,
                      std::size_t& bytes) {
  if (pixels) {
    entry.texture = upload(*pixels);
  } else {
    // Logged once: what cannot be shown is remembered as such.
    kestrov_kernel::log::warn(TARGET, "{}", pixels.error().text);
    entry.texture = std::unexpected(pixels.error());
  }
  entry.bytes = cost(*entry.texture);
  bytes += entry.bytes;
}

const GpuTexture* GpuCache::picture(const std::string& source, bool asset, bool& pending) {
  auto [found, inserted] = pictures_.try_emplace(std::make_pair(asset, source));
  Entry& entry = found->second;
  entry.last_used = frame_;
  if (inserted) {
    // Read and decoded on a thread of its own; a later frame shows it. Assets are in
    // memory and read here.
    if (!asset) {
      entry.decoding =
          std::async(std::launch::async, [path = source]() -> std::expected<RgbaImage, ImageError> {
            ::pthread_setname_np(::pthread_self(), "kestrov-picture");
            auto bytes = read_file(path);
            if (!bytes) return std::unexpected(bytes.error());
            return decode_image(*bytes);
          });
    } else if (auto bytes = load_bytes(source, true)) {
      entry.decoding = std::async(std::launch::async, [bytes = std::move(*bytes)] {
        ::pthread_setname_np(::pthread_self(), "kestrov-picture");
        return decode_image(bytes);
      });
    } else {
      settle(entry, std::unexpected(bytes.error()), picture_bytes_);
    }
  }
  if (entry.decoding.valid()) {
    if (entry.decoding.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      pending = true;
      return nullptr;
    }
    settle(entry, entry.decoding.get(), picture_bytes_);
  }
  return entry.made();
}

void GpuCache::finish_pictures() {
  for (auto& [key, entry] : pictures_) {
    if (entry.decoding.valid()) entry.decoding.wait();
  }
}

const GpuTexture* GpuCache::icon(const std::string& path, int width, int height) {
  auto [found, inserted] = icons_.try_emplace(std::make_tuple(path, width, height));
  Entry& entry = found->second;
  entry.last_used = frame_;
  if (inserted) {
    auto bytes = load_bytes(path, true);
    settle(entry, bytes ? rasterize_svg(*bytes, width, height) : std::unexpected(bytes.error()),
           icon_bytes_);
  }
  return entry.made();
}

template <class Map>
void GpuCache::evict(Map& map, std::size_t& bytes, std::size_t budget) {
  // Idle entries go; then, while over budget, the least recently used ones not drawn in
  // this frame. Pictures still being decoded stay (waiting for them would block).
  std::vector<typename Map::iterator> candidates;
  for (auto it = map.begin(); it != map.end(); ++it) {
    if (it->second.decoding.valid() || it->second.last_used >= frame_) continue;
    candidates.push_back(it);
  }
  std::sort(candidates.begin(), candidates.end(),
            [](auto a, auto b) { return a->second.last_used < b->second.last_used; });
  for (auto it : candidates) {
    bool idle = it->second.last_used + limits_.idle_frames < frame_;
    if (!idle && bytes <= budget) break;
    if (const GpuTexture* texture = it->second.made()) glDeleteTextures(1, &texture->id);
    bytes -= it->second.bytes;
    map.erase(it);
  }
}

void GpuCache::end_frame() {
  // Looking for idle things is done now and then; over a budget, at once.
  bool look_for_idle = frame_ % IDLE_CHECK_FRAMES == 0;
  if (look_for_idle || picture_bytes_ > limits_.picture_bytes) {
    evict(pictures_, picture_bytes_, limits_.picture_bytes);
  }
  if (look_for_idle || icon_bytes_ > limits_.icon_bytes) {
    evict(icons_, icon_bytes_, limits_.icon_bytes);
  }
  if (!look_for_idle) return;
  for (bool color : {false, true}) {
    for (std::size_t i = 0; i < pages_[color].size(); ++i) {
      const Page& page = pages_[color][i];
      if (page.atlas && page.last_used + limits_.idle_frames < frame_) {
        release_page(color, static_cast<int>(i));
      }
    }
  }
}

GpuCache::Stats GpuCache::stats() const {
  Stats stats;
  for (const auto& pages : pages_) {
    stats.glyph_pages += static_cast<std::size_t>(std::count_if(
        pages.begin(), pages.end(), [](const Page& p) { return p.atlas != nullptr; }));
  }
  stats.glyphs = glyphs_.size();
  stats.pictures = pictures_.size();
  stats.picture_bytes = picture_bytes_;
  stats.icons = icons_.size();
  stats.icon_bytes = icon_bytes_;
  return stats;
}

}  // namespace toolkit::gl
