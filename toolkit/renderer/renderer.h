#pragma once

#include <expected>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/asset_source.h"
#include "toolkit/renderer/gl_program.h"
#include "toolkit/renderer/gpu_cache.h"
#include "toolkit/scene/display_list.h"
#include "toolkit/text/font_system.h"

namespace toolkit::gl {

// Draws display lists with OpenGL ES 3 into the current framebuffer. Made and used with
// the window's context current, on the UI thread.
//
// Rectangles of every kind (fills, gradients, borders, shadows, glyphs, images, icons)
// are instances of one box, drawn in batches that end only where a texture changes or a
// path comes. Clips are rounded rectangles tested per pixel: the rectangle all open clips
// share, with the corners of each rounded clip that still cuts into it. A translucent
// opacity layer is drawn into a texture of its own and then put onto what is below at
// its opacity, so items inside it that overlap do not show through each other. Paths
// are drawn multisampled into a texture of their own and put on like an icon, so their
// edges are smooth and their overlapping pieces do not add up.
//
// Glyphs, pictures and icons come from a cache that renderers of windows whose contexts
// share textures may share.
class Renderer {
 public:
  // `assets` (may be null) serves images and icons that name an asset path. The
  // renderer has a cache of its own.
  static std::expected<std::unique_ptr<Renderer>, std::string> create(FontSystem& fonts,
                                                                      const AssetSource* assets);
  static std::expected<std::unique_ptr<Renderer>, std::string> create(
      std::shared_ptr<GpuCache> cache);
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
  void finish_pictures() { cache_->finish_pictures(); }

 private:
  struct Instance {
    float rect[4];
    float radii[4];
    float borders[4];  // a gradient's stops in the first two
    float color0[4];
    float color1[4];
    // The kind, one value of its own, then the first and the count of further rounded
    // clip shapes in the clip table.
    float params[4];
    float extra[4];
    float clip[4];
    float clip_radii[4];
  };
  // Two texels of the clip table: the rectangle, then its corner radii.
  struct ClipShape {
    Bounds bounds;  // device pixels
    Corners<float> radii;
  };
  static_assert(sizeof(ClipShape) == 8 * sizeof(float));
  // The open clips: the rectangle they share, and their rounded shapes whose corners
  // cut into it: one on the rectangle itself (when its radii are not all 0), the others
  // in the clip table.
  struct Clip {
    Bounds bounds;
    Corners<float> radii;
    int table_first = 0, table_count = 0;
  };
  // An RGBA texture with a framebuffer drawing into it, kept across frames.
  struct RenderTarget {
    GLuint framebuffer = 0, texture = 0;
    int width = 0, height = 0;
    // Makes the texture this size (its pixels undefined), leaving the framebuffer bound.
    void allocate(int new_width, int new_height);
    void release();
  };

  Renderer(std::shared_ptr<GpuCache> cache, Program quads, Program paths);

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
  // How many of the open layers draw into a texture of their own.
  std::size_t offscreen_depth() const;
  GLuint target_framebuffer() const;
  // Whether a box (device pixels) lies wholly outside the clip or the framebuffer:
  // nothing of it would show.
  bool hidden(Bounds rect) const;

  // Clipped by `clip`, or by the innermost open clip when null.
  Instance& add_instance(int kind, Bounds device_rect, GLuint color_texture = 0,
                         GLuint mask_texture = 0, const Clip* clip = nullptr);
  void upload_clip_table();
  void flush();

  std::shared_ptr<GpuCache> cache_;
  Program quad_program_;
  Program path_program_;
  // Uniform locations, looked up once: the frame's batches set them again and again.
  GLint quad_viewport_;
  struct PathUniforms {
    GLint viewport, origin;
  } path_uniforms_;
  GLuint quad_vao_ = 0, quad_buffer_ = 0, path_vao_ = 0, path_buffer_ = 0;
  GLuint blank_texture_ = 0;
  // One for the layers open at each depth.
  std::vector<RenderTarget> layer_targets_;
  // Paths: drawn multisampled, then resolved into a texture.
  struct PathTarget {
    GLuint samples_framebuffer = 0, samples = 0;
    RenderTarget resolved;
  } path_target_;
  int path_samples_ = 0;
  // Rounded clip shapes beyond the first of each clip.
  GLuint clip_texture_ = 0;
  int clip_texture_rows_ = 0;
  std::vector<ClipShape> clip_table_;
  std::size_t clip_table_uploaded_ = 0;  // shapes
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
  GLuint batch_mask_ = 0;
  FrameStats stats_;
  std::function<void()> flush_callback_;
};

}  // namespace toolkit::gl
