#pragma once

#include <cstdint>
#include <optional>

namespace toolkit::gl {

// A texture's name in its GL context: GL's GLuint, spelt out so that this header and
// the ones built on it need not include GL.
using TextureId = unsigned int;

// A place in an atlas, in texels.
struct AtlasSlot {
  int x = 0, y = 0, width = 0, height = 0;
};

// One square texture filled shelf by shelf with small bitmaps (one byte per texel for
// coverage, four for colour). When full it is emptied by its owner and filled again.
class TextureAtlas {
 public:
  TextureAtlas(int size, bool color);
  ~TextureAtlas();
  TextureAtlas(const TextureAtlas&) = delete;
  TextureAtlas& operator=(const TextureAtlas&) = delete;

  // Copies the rows (tightly packed) into a free place; nothing when there is none.
  std::optional<AtlasSlot> add(int width, int height, const std::uint8_t* pixels);
  // Forgets every place (the texels stay until overwritten).
  void clear();
  // Lets go of the texture without deleting it (its context is gone).
  void forget() { texture_ = 0; }

  TextureId texture() const { return texture_; }
  int size() const { return size_; }

 private:
  int size_;
  bool color_;
  TextureId texture_ = 0;
  int shelf_y_ = 0;
  int shelf_height_ = 0;
  int cursor_x_ = 0;
};

}  // namespace toolkit::gl
