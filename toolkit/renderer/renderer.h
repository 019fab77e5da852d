#pragma once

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

#include "toolkit/asset_source.h"
#include "toolkit/renderer/gl_program.h"
#include "toolkit/renderer/image_decode.h"
#include "toolkit/renderer/texture_atlas.h"
#include "toolkit/scene/display_list.h"
#include "toolkit/text/font_system.h"

namespace toolkit::gl {

// Draws display lists with OpenGL ES 3 into the current framebuffer. Made and used with
// the window's context current, on the UI thread.
//
// Rectangles of every kind (fills, gradients, borders, shadows, glyphs, images, icons)
// are instances of one box, drawn in batches that end only where the picture texture
// changes or a path comes. Clips are rounded rectangles tested per pixel (nested clips
// are intersected; the innermost one's corners are kept). A translucent opacity layer
// is drawn into a texture of its own and then put onto what is below at its opacity, so
// items inside it that overlap do not show through each other.
class Renderer {
 public:
  // `assets` (may be null) serves images and icons that name an asset path.
  static std::expected<std::unique_ptr<Renderer>, std::string> create(FontSystem& fonts,
                                                                      const AssetSource* assets);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws `list` over the framebuffer's contents; `pixel_size` is the framebuffer's
  // size in device pixels, `scale` device pixels per logical pixel.
  void draw(const DisplayList& list, Size pixel_size, float scale);

  struct FrameStats {
    std::size_t draw_calls = 0;
    std::size_t instances = 0;
    std::size_t gl_errors = 0;  // counted in debug builds
    // Pictures left out because they are still being decoded: draw again later.
    std::size_t pictures_pending = 0;
  };
  const FrameStats& last_frame() const { return stats_; }
  // Waits until the pictures being decoded are ready (for a picture of a window that
  // must show everything, like a screenshot); the next frame draws them.
  void finish_pictures();

 private:
  struct Instance {
    float rect[4];
    float radii[4];
    float borders[4];
    float color0[4];
    float color1[4];
    float params[4];
    float extra[4];
    float clip[4];
    float clip_radii[4];
  };
  struct Clip {
    Bounds bounds;  // device pixels
    Corners<float> radii;
  };
  struct GlyphEntry {
    bool present = false;
    bool color = false;
    AtlasSlot slot;
    int left = 0, top = 0;
  };
  // A texture with a framebuffer for the layers open at one depth, kept across frames.
  struct LayerTarget {
    GLuint framebuffer = 0, texture = 0;
    int width = 0, height = 0;
  };
  struct Texture {
    GLuint id = 0;
    int width = 0, height = 0;
  };

  Renderer(FontSystem& fonts, const AssetSource* assets, Program quads, Program paths);

  void draw_quad(const QuadItem& item);
  void draw_shadow(const ShadowItem& item);
  void draw_glyphs(const GlyphRunItem& item);
  void draw_underline(const UnderlineItem& item);
  void draw_image(const ImageItem& item);
  void draw_svg(const SvgItem& item);
  void draw_path(const PathItem& item);
  void push_clip(const PushClipItem& item);
  void push_layer(float opacity);
  void pop_layer();

  Instance& add_instance(int kind, Bounds device_rect, GLuint color_texture = 0);
  const GlyphEntry& glyph(FontId font, std::uint32_t id, float pixel_size);
  const Texture* image_texture(const ImageItem& item);
  const Texture* svg_texture(const SvgItem& item, int width, int height);
  // Reads a picture's bytes, decodes them and makes a texture of them.
  std::expected<Texture, std::string> load_texture(
      const std::string& source, bool asset,
      const std::function<std::expected<Pixels, std::string>(std::string_view)>& decode);
  std::expected<std::string, std::string> load_bytes(const std::string& source, bool asset) const;
  Texture upload(const std::vector<std::uint8_t>& rgba, int width, int height);
  void flush();

  FontSystem& fonts_;
  const AssetSource* assets_;
  Program quad_program_;
  Program path_program_;
  // Uniform locations, looked up once: the frame's batches set them again and again.
  struct QuadUniforms {
    GLint viewport, mask_atlas, color_texture;
  } quad_uniforms_;
  struct PathUniforms {
    GLint viewport, color, clip, clip_radii;
  } path_uniforms_;
  GLuint quad_vao_ = 0, quad_buffer_ = 0, path_vao_ = 0, path_buffer_ = 0;
  TextureAtlas mask_atlas_;
  TextureAtlas color_atlas_;
  GLuint blank_texture_ = 0;
  std::vector<LayerTarget> layer_targets_;
  void* context_;

  // Per frame.
  float scale_ = 1;
  Size viewport_;
  std::vector<Clip> clips_;
  // Alpha applied to items directly (0 inside a fully transparent layer, else 1).
  std::vector<float> opacities_;
  struct Layer {
    bool offscreen = false;
    float opacity = 1;
  };
  std::vector<Layer> layers_;
  GLuint base_framebuffer_ = 0;
  std::vector<Instance> batch_;
  GLuint batch_texture_ = 0;
  FrameStats stats_;

  // Kept across frames.
  struct GlyphKey {
    FontId font;
    std::uint32_t id;
    int size;  // quarter device pixels
    friend bool operator==(const GlyphKey&, const GlyphKey&) = default;
  };
  struct GlyphKeyHash {
    std::size_t operator()(const GlyphKey& k) const {
      return (static_cast<std::size_t>(k.font) * 0x9e3779b97f4a7c15ULL) ^
             (static_cast<std::size_t>(k.id) << 20) ^ static_cast<std::size_t>(k.size);
    }
  };
  std::unordered_map<GlyphKey, GlyphEntry, GlyphKeyHash> glyphs_;
  struct Picture {
    std::future<std::expected<Pixels, std::string>> decoding;  // valid until it is taken
    std::optional<std::expected<Texture, std::string>> texture;
  };
  std::map<std::pair<bool, std::string>, Picture> images_;
  std::map<std::tuple<std::string, int, int>, std::expected<Texture, std::string>> svgs_;
};

}  // namespace toolkit::gl
