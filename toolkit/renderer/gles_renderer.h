#pragma once

// The renderer's OpenGL ES 3 implementation; included by its own .cpp files only, so
// that GL's headers stay out of the units that draw through a Renderer.
#include <GLES3/gl3.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "toolkit/renderer/gl_program.h"
#include "toolkit/renderer/gpu_cache.h"
#include "toolkit/renderer/renderer.h"
#include "toolkit/scene/display_list.h"

namespace toolkit::gl {

class GlesRenderer final : public Renderer {
 public:
  GlesRenderer(std::shared_ptr<GpuCache> cache, Program quads, Program paths);
  ~GlesRenderer() override;

  void draw(const DisplayList& list, Size pixel_size, float scale) override;
  void draw_damaged(const DisplayList& list, Size pixel_size, float scale,
                    std::span<const Bounds> damage,
                    std::optional<ScrollCopy> scroll = std::nullopt) override;
  void draw_into_kept(const DisplayList& list, Size pixel_size, float scale,
                      std::span<const Bounds> damage, const KeptFramebuffer& framebuffer,
                      std::optional<ScrollCopy> scroll = std::nullopt) override;
  const FrameStats& last_frame() const override { return stats_; }
  void finish_pictures() override { cache_->finish_pictures(); }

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

  // The fragment programs, by what their boxes need (see quad_variant).
  enum class Variant { PlainFill, GlyphMask, Textured, AnyShape, AnyShapeRoundedClip };
  static constexpr std::size_t VARIANTS = 5;
  static Variant quad_variant(const Instance& instance);
  struct QuadProgram {
    Program program;
    GLint viewport = -1;
    bool failed = false;  // cannot be built here: AnyShapeRoundedClip draws its boxes
  };
  // Built on first use, but for AnyShapeRoundedClip, which can draw every box.
  QuadProgram& quad_program(Variant variant);

  void begin_frame(Size pixel_size, float scale);
  // Draws the list's items, as far as they reach into `region` (device pixels), into the
  // framebuffer bound.
  void draw_items(const DisplayList& list, Bounds region);
  void end_frame();
  // The damaged regions in whole device pixels inside the framebuffer (pictures still
  // being decoded and `device_extra` included), or all of it when they cover most of it.
  std::vector<Bounds> device_regions(std::span<const Bounds> damage,
                                     std::span<const Bounds> device_extra = {}) const;
  // A scroll's copy in device pixels: the rows `from` go to `to`, of the same size.
  struct DeviceCopy {
    Bounds from, to;
  };
  // None when the offset is not a whole number of device pixels, or nothing the viewport
  // showed shows again. Only pixels wholly inside the viewport are copied: those on its
  // edges are partly clipped.
  std::optional<DeviceCopy> device_copy(const ScrollCopy& scroll) const;
  // The regions of a frame that scrolls: the damage, and what of the viewport `copy`
  // does not fill, with the pictures still being decoded where the copy takes them too;
  // without a copy, what the scroll would draw instead.
  std::vector<Bounds> scrolled_regions(std::span<const Bounds> damage, const ScrollCopy& scroll,
                                       const std::optional<DeviceCopy>& copy) const;
  // Moves a copy's pixels within `framebuffer` in bands no taller than the shift, which
  // never overlap where they land, so the driver copies memory where it can. False, with
  // nothing copied, when the driver refuses to copy within one framebuffer (OpenGL ES
  // lets it) or the shift is too short for few bands.
  bool copy_within(GLuint framebuffer, const DeviceCopy& copy);
  // Moves them through a band of texture of the kept picture's format, for the kept
  // picture. (From a window's framebuffer of another format the driver would convert
  // every pixel twice, which on a software rasteriser costs about what drawing them does.)
  void copy_through_band(GLuint framebuffer, const DeviceCopy& copy);
  std::vector<Bounds> whole_when_mostly_damaged(std::vector<Bounds> regions) const;
  // Draws the list's items into each region of the bound framebuffer, scissored to it,
  // after `prepare` readied what is under the region (x, y, w, h, GL's rows from the
  // bottom).
  void draw_regions(const DisplayList& list, std::span<const Bounds> regions,
                    const std::function<void(int, int, int, int)>& prepare);
  void draw_quad(const QuadItem& item);
  void draw_shadow(const ShadowItem& item);
  void draw_glyphs(const GlyphRunItem& item);
  void draw_underline(const UnderlineItem& item);
  void draw_image(const ImageItem& item);
  void draw_svg(const SvgItem& item);
  void draw_path(const PathItem& item);
  void push_clip(const PushClipItem& item);
  // What an opacity group holds: the box (logical pixels) its items paint, and whether
  // it pops a clip pushed before it, so that the clip open at its start does not bound it.
  struct GroupSpan {
    Bounds painted;
    bool leaves_clip = false;
  };
  // Every opacity group of the list, in the order they open: one pass over the items.
  static std::vector<GroupSpan> group_spans(const DisplayList& list);
  // The device pixels a group's layer needs: its items' box rounded out, within the
  // open clip and the region drawn. Empty when nothing of it would show.
  Bounds layer_area(const GroupSpan& span) const;
  void push_layer(float opacity, const GroupSpan& span);
  void pop_layer();
  // Bounds the scissor test to `device` (whole device pixels) in the bound framebuffer.
  void scissor_to(Bounds device) const;
  // Back to the region drawn, or no scissor when the frame draws all of it.
  void restore_scissor() const;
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
  std::array<QuadProgram, VARIANTS> quad_programs_;
  Program path_program_;
  // Uniform locations, looked up once: the frame's batches set them again and again.
  struct PathUniforms {
    GLint viewport, origin;
  } path_uniforms_;
  GLuint quad_vao_ = 0, quad_buffer_ = 0, path_vao_ = 0, path_buffer_ = 0;
  GLuint blank_texture_ = 0;
  // One for the layers open at each depth.
  std::vector<RenderTarget> layer_targets_;
  // What draw_damaged drew, kept between frames: the window's picture and its scale.
  RenderTarget kept_;
  float kept_scale_ = 0;
  // Rows of pixels on their way in a scroll's copy.
  RenderTarget scroll_band_;
  // Whether the driver copies rows within a window's framebuffer, till it refuses.
  bool copies_within_ = true;
  // What draw_into_kept drew in its last frames (device pixels), the latest first: a
  // framebuffer that is some frames old lacks what they drew. They go with a new size,
  // scale or background.
  std::vector<std::vector<Bounds>> drawn_frames_;
  Size drawn_size_;
  float drawn_scale_ = 0;
  std::array<float, 4> drawn_background_{};
  // Pictures that were still being decoded where they are (device pixels): drawn anew
  // with the next damaged frame.
  std::vector<Bounds> pending_pictures_;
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
  // What is drawn (device pixels): the items wholly outside are passed over.
  Bounds region_;
  // Whether the scissor test bounds the frame to the region.
  bool scissored_ = false;
  std::vector<Clip> clips_;
  // Alpha applied to items directly (0 inside a fully transparent layer, else 1).
  std::vector<float> opacities_;
  struct Layer {
    bool offscreen = false;
    float opacity = 1;
    // Where an offscreen layer's texture was cleared, and what goes back from it.
    Bounds area;
  };
  std::vector<Layer> layers_;
  std::vector<GroupSpan> group_spans_;
  std::size_t next_group_ = 0;
  GLuint base_framebuffer_ = 0;
  std::vector<Instance> batch_;
  GLuint batch_texture_ = 0;
  GLuint batch_mask_ = 0;
  FrameStats stats_;
  std::function<void()> flush_callback_;
};

}  // namespace toolkit::gl
