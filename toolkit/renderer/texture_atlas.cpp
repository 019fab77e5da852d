#include "toolkit/renderer/texture_atlas.h"

#include <GLES3/gl3.h>

#include <type_traits>

namespace toolkit::gl {

static_assert(std::is_same_v<TextureId, GLuint>);

namespace {
// Empty texels around each bitmap so linear sampling never bleeds into a neighbour.
constexpr int PADDING = 1;
}  // namespace

TextureAtlas::TextureAtlas(int size, bool color) : size_(size), color_(color) {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, color ? GL_RGBA8 : GL_R8, size, size, 0, color ? GL_RGBA : GL_RED,
               GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

TextureAtlas::~TextureAtlas() {
  if (texture_) glDeleteTextures(1, &texture_);
}

std::optional<AtlasSlot> TextureAtlas::add(int width, int height, const std::uint8_t* pixels) {
  int w = width + 2 * PADDING, h = height + 2 * PADDING;
  if (w > size_ || h > size_) return std::nullopt;
  if (cursor_x_ + w > size_) {
    shelf_y_ += shelf_height_;
    shelf_height_ = 0;
    cursor_x_ = 0;
  }
  if (shelf_y_ + h > size_) return std::nullopt;
  AtlasSlot slot{cursor_x_ + PADDING, shelf_y_ + PADDING, width, height};
  cursor_x_ += w;
  if (h > shelf_height_) shelf_height_ = h;
  if (width > 0 && height > 0) {
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, slot.x, slot.y, width, height, color_ ? GL_RGBA : GL_RED,
                    GL_UNSIGNED_BYTE, pixels);
  }
  return slot;
}

void TextureAtlas::clear() {
  shelf_y_ = 0;
  shelf_height_ = 0;
  cursor_x_ = 0;
}

}  // namespace toolkit::gl
