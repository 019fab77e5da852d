#include "toolkit/renderer/gles_renderer.h"

#include "toolkit/scene/damage.h"
#include "toolkit/scene/item_bounds.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <limits>
#include <variant>

#include <SDL2/SDL.h>

#include "toolkit/renderer/path_tessellation.h"
#include "toolkit/renderer/shaders.h"
#include "toolkit/scene/rect_ops.h"
#include "toolkit/scene/region_merge.h"

namespace toolkit::gl {
namespace {

constexpr int MAX_BATCH = 8192;
constexpr int INSTANCE_ATTRIBUTES = 9;
// The clip table's texture is this many texels wide (two per shape).
constexpr int CLIP_TABLE_WIDTH = 512;
// The share of a window's area beyond which its damaged regions are drawn as one.
constexpr float MOSTLY_DAMAGED = 0.6f;
// At most this many regions are drawn anew in a frame of a framebuffer that kept an
// older frame, and so many frames' regions are remembered for it.
constexpr std::size_t MAX_REGIONS = 4;
constexpr std::size_t REMEMBERED_FRAMES = 4;
// Samples per pixel for paths (fewer where the driver has fewer).
constexpr GLint PATH_SAMPLES = 4;
// A scroll's copy within a window's framebuffer takes at most this many bands of rows
// (each as tall as the shift); a shorter shift draws the viewport anew.
constexpr int MAX_STRAIGHT_BANDS = 16;
// A scroll's copy within the kept picture goes through a texture this many rows tall.
constexpr int SCRATCH_BAND_ROWS = 256;
// An opacity layer reaches this many device pixels past its items' boxes: what the
// renderer draws of them rounds to whole pixels and smooths edges a pixel further.
constexpr float LAYER_MARGIN = 2;

enum Kind {
  FILL = 0,
  GRADIENT = 1,
  SHADOW = 2,
  INSET_SHADOW = 3,
  MASK = 4,
  PICTURE = 5,
  TINTED = 6
};

struct Rgba {
  float r, g, b, a;
};

float hue_to_rgb(float p, float q, float t) {
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  if (t < 1.0f / 6) return p + (q - p) * 6 * t;
  if (t < 1.0f / 2) return q;
  if (t < 2.0f / 3) return p + (q - p) * (2.0f / 3 - t) * 6;
  return p;
}

Rgba to_rgba(Hsla c) {
  if (c.s <= 0) return {c.l, c.l, c.l, c.a};
  float q = c.l < 0.5f ? c.l * (1 + c.s) : c.l + c.s - c.l * c.s;
  float p = 2 * c.l - q;
  return {hue_to_rgb(p, q, c.h + 1.0f / 3), hue_to_rgb(p, q, c.h), hue_to_rgb(p, q, c.h - 1.0f / 3),
          c.a};
}

void put(float (&out)[4], float a, float b, float c, float d) {
  out[0] = a;
  out[1] = b;
  out[2] = c;
  out[3] = d;
}
void put(float (&out)[4], Rgba c, float opacity) {
  put(out, c.r, c.g, c.b, c.a * opacity);
}
void put(float (&out)[4], Corners<float> r) {
  put(out, r.top_left, r.top_right, r.bottom_right, r.bottom_left);
}
void put(float (&out)[4], Bounds b) {
  put(out, b.origin.x, b.origin.y, b.size.width, b.size.height);
}

Bounds scaled(Bounds b, float scale) {
  return {{b.origin.x * scale, b.origin.y * scale}, {b.size.width * scale, b.size.height * scale}};
}
Corners<float> scaled(const Corners<float>& r, float scale) {
  return {r.top_left * scale, r.top_right * scale, r.bottom_right * scale, r.bottom_left * scale};
}
Bounds inflate(Bounds b, float by) {
  return {{b.origin.x - by, b.origin.y - by}, {b.size.width + 2 * by, b.size.height + 2 * by}};
}
Corners<float> grow(Corners<float> r, float by) {
  auto g = [by](float v) { return std::max(0.0f, v + by); };
  return {g(r.top_left), g(r.top_right), g(r.bottom_right), g(r.bottom_left)};
}
bool is_empty(Bounds b) {
  return !(b.size.width > 0) || !(b.size.height > 0);
}

Bounds intersect(Bounds a, Bounds b) {
  float x0 = std::max(a.origin.x, b.origin.x), y0 = std::max(a.origin.y, b.origin.y);
  float x1 = std::min(a.origin.x + a.size.width, b.origin.x + b.size.width);
  float y1 = std::min(a.origin.y + a.size.height, b.origin.y + b.size.height);
  return {{x0, y0}, {std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)}};
}

// Whether a rounded shape holding `rect` takes anything from it: one of its rounded
// corners reaches into it.
bool cuts_into(const Corners<float>& radii, Bounds shape, Bounds rect) {
  float left = shape.origin.x, top = shape.origin.y;
  float right = left + shape.size.width, bottom = top + shape.size.height;
  auto reaches = [&](float r, float x, float y) {
    return r > 0 && !is_empty(intersect(Bounds{{x, y}, {r, r}}, rect));
  };
  return reaches(radii.top_left, left, top) ||
         reaches(radii.top_right, right - radii.top_right, top) ||
         reaches(radii.bottom_right, right - radii.bottom_right, bottom - radii.bottom_right) ||
         reaches(radii.bottom_left, left, bottom - radii.bottom_left);
}

bool is_rounded(const Corners<float>& r) {
  return r.top_left > 0 || r.top_right > 0 || r.bottom_right > 0 || r.bottom_left > 0;
}

// The instance attributes of the bound buffer, from the instance at byte `offset`.
void set_instance_attributes(std::size_t offset = 0) {
  constexpr GLsizei stride = INSTANCE_ATTRIBUTES * 4 * sizeof(float);
  for (GLuint i = 0; i < INSTANCE_ATTRIBUTES; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(
        i, 4, GL_FLOAT, GL_FALSE, stride,
        reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offset + i * 16)));
    glVertexAttribDivisor(i, 1);
  }
}

}  // namespace

std::expected<std::unique_ptr<Renderer>, RendererError> Renderer::create(
    FontSystem& fonts, const AssetSource* assets) {
  return create(std::make_shared<GpuCache>(fonts, assets));
}

std::expected<std::unique_ptr<Renderer>, RendererError> Renderer::create(
    std::shared_ptr<GpuCache> cache) {
  auto quads =
      Program::build(QUAD_VERTEX_SHADER, quad_fragment_shader(QuadShading::Any, true).c_str());
  if (!quads) return std::unexpected(quads.error());
  auto paths = Program::build(PATH_VERTEX_SHADER, PATH_FRAGMENT_SHADER);
  if (!paths) return std::unexpected(paths.error());
  return std::make_unique<GlesRenderer>(std::move(cache), std::move(*quads), std::move(*paths));
}

GlesRenderer::GlesRenderer(std::shared_ptr<GpuCache> cache, Program quads, Program paths)
    : cache_(std::move(cache)),
      path_program_(std::move(paths)),
      path_uniforms_{path_program_.uniform("u_viewport"), path_program_.uniform("u_origin")},
      context_(SDL_GL_GetCurrentContext()),
      flush_callback_([this] { flush(); }) {
  glGenVertexArrays(1, &quad_vao_);
  glGenBuffers(1, &quad_buffer_);
  glBindVertexArray(quad_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, quad_buffer_);
  set_instance_attributes();
  glGenVertexArrays(1, &path_vao_);
  glGenBuffers(1, &path_buffer_);
  glBindVertexArray(path_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, path_buffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Point), nullptr);
  glBindVertexArray(0);
  quad_programs_[static_cast<std::size_t>(Variant::AnyShapeRoundedClip)].program = std::move(quads);
  (void)quad_program(Variant::AnyShapeRoundedClip);
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &blank_texture_);
  glBindTexture(GL_TEXTURE_2D, blank_texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  GLint max_samples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &max_samples);
  path_samples_ = std::min(PATH_SAMPLES, max_samples);
  check_errors("setting up the renderer");
}

GlesRenderer::~GlesRenderer() {
  // The names below belong to the context the renderer was made in; when that one is
  // no longer current (its window closed), they went with it, and so did the shared
  // textures if no other renderer still uses them.
  if (SDL_GL_GetCurrentContext() != context_) {
    if (cache_.use_count() == 1) cache_->forget();
    return;
  }
  glDeleteVertexArrays(1, &quad_vao_);
  glDeleteVertexArrays(1, &path_vao_);
  glDeleteBuffers(1, &quad_buffer_);
  glDeleteBuffers(1, &path_buffer_);
  glDeleteTextures(1, &blank_texture_);
  if (clip_texture_) glDeleteTextures(1, &clip_texture_);
  for (RenderTarget& target : layer_targets_) target.release();
  kept_.release();
  scroll_band_.release();
  path_target_.resolved.release();
  glDeleteFramebuffers(1, &path_target_.samples_framebuffer);
  glDeleteRenderbuffers(1, &path_target_.samples);
}

void GlesRenderer::RenderTarget::allocate(int new_width, int new_height) {
  if (!texture) glGenTextures(1, &texture);
  if (!framebuffer) glGenFramebuffers(1, &framebuffer);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, new_width, new_height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  width = new_width;
  height = new_height;
}

// Names that are 0 (never made) are passed over by GL.
void GlesRenderer::RenderTarget::release() {
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteTextures(1, &texture);
  *this = {};
}

GlesRenderer::Variant GlesRenderer::quad_variant(const Instance& instance) {
  auto any = [](const float(&v)[4]) { return v[0] != 0 || v[1] != 0 || v[2] != 0 || v[3] != 0; };
  if (any(instance.clip_radii) || instance.params[3] > 0) return Variant::AnyShapeRoundedClip;
  bool rounded = any(instance.radii);
  switch (static_cast<int>(instance.params[0])) {
    case FILL:
      return rounded || any(instance.borders) ? Variant::AnyShape : Variant::PlainFill;
    case MASK:
      return Variant::GlyphMask;
    case PICTURE:
      return rounded ? Variant::AnyShape : Variant::Textured;
    case TINTED:
      return Variant::Textured;
    default:
      return Variant::AnyShape;
  }
}

GlesRenderer::QuadProgram& GlesRenderer::quad_program(Variant variant) {
  QuadProgram& made = quad_programs_[static_cast<std::size_t>(variant)];
  if (made.failed) return quad_program(Variant::AnyShapeRoundedClip);
  if (!made.program.id()) {
    static constexpr QuadShading SHADINGS[VARIANTS] = {QuadShading::Solid, QuadShading::Mask,
                                                       QuadShading::Texture, QuadShading::Any,
                                                       QuadShading::Any};
    auto built = Program::build(QUAD_VERTEX_SHADER,
                                quad_fragment_shader(SHADINGS[static_cast<std::size_t>(variant)],
                                                     variant == Variant::AnyShapeRoundedClip)
                                    .c_str());
    if (!built) {
      made.failed = true;
      return quad_program(Variant::AnyShapeRoundedClip);
    }
    made.program = std::move(*built);
  }
  if (made.viewport < 0) {
    // The texture units it samples, the same for every batch.
    glUseProgram(made.program.id());
    glUniform1i(made.program.uniform("u_mask_atlas"), 0);
    glUniform1i(made.program.uniform("u_color_texture"), 1);
    glUniform1i(made.program.uniform("u_clip_shapes"), 2);
    made.viewport = made.program.uniform("u_viewport");
  }
  return made;
}

void GlesRenderer::begin_frame(Size pixel_size, float scale) {
  scale_ = scale > 0 ? scale : 1;
  viewport_ = pixel_size;
  stats_ = {};
  cache_->begin_frame();
  glViewport(0, 0, static_cast<GLsizei>(pixel_size.width), static_cast<GLsizei>(pixel_size.height));
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GlesRenderer::end_frame() {
  glBindVertexArray(0);
  // What no frame has used for a while goes, once this frame no longer needs it.
  cache_->end_frame();
  stats_.gl_errors += check_errors("drawing a frame");
}

void GlesRenderer::draw(const DisplayList& list, Size pixel_size, float scale) {
  begin_frame(pixel_size, scale);
  GLint framebuffer = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
  base_framebuffer_ = static_cast<GLuint>(framebuffer);
  scissored_ = false;
  draw_items(list, {{0, 0}, pixel_size});
  pending_pictures_.clear();
  end_frame();
}

std::vector<Bounds> GlesRenderer::device_regions(std::span<const Bounds> damage,
                                                 std::span<const Bounds> device_extra) const {
  float width = viewport_.width, height = viewport_.height;
  // Whole device pixels: a region's edge pixels are drawn whole.
  std::vector<Bounds> regions;
  auto add = [&](Bounds device) {
    float x0 = std::clamp(std::floor(device.origin.x), 0.0f, width);
    float y0 = std::clamp(std::floor(device.origin.y), 0.0f, height);
    float x1 = std::clamp(std::ceil(device.origin.x + device.size.width), 0.0f, width);
    float y1 = std::clamp(std::ceil(device.origin.y + device.size.height), 0.0f, height);
    if (x1 > x0 && y1 > y0) regions.push_back({{x0, y0}, {x1 - x0, y1 - y0}});
  };
  for (const Bounds& area : damage) add(scaled(area, scale_));
  for (const Bounds& area : pending_pictures_) add(area);
  for (const Bounds& area : device_extra) add(area);
  return whole_when_mostly_damaged(std::move(regions));
}

std::optional<GlesRenderer::DeviceCopy> GlesRenderer::device_copy(const ScrollCopy& scroll) const {
  float shift = scroll.dy * scale_, rows = std::round(shift);
  if (std::abs(shift - rows) > 1e-3f) return std::nullopt;
  Bounds viewport = scaled(scroll.viewport, scale_);
  float x0 = std::max(std::ceil(viewport.origin.x), 0.0f);
  float y0 = std::max(std::ceil(viewport.origin.y), 0.0f);
  float x1 = std::min(std::floor(viewport.origin.x + viewport.size.width), viewport_.width);
  float y1 = std::min(std::floor(viewport.origin.y + viewport.size.height), viewport_.height);
  // The rows that show again, where they were.
  float from_y0 = std::max(y0, y0 - rows), from_y1 = std::min(y1, y1 - rows);
  if (x1 <= x0 || from_y1 <= from_y0) return std::nullopt;
  Size size{x1 - x0, from_y1 - from_y0};
  return DeviceCopy{{{x0, from_y0}, size}, {{x0, from_y0 + rows}, size}};
}

std::vector<Bounds> GlesRenderer::scrolled_regions(std::span<const Bounds> damage,
                                                   const ScrollCopy& scroll,
                                                   const std::optional<DeviceCopy>& copy) const {
  // Antialiased clip edges reach a pixel further, as the damage has it.
  Bounds viewport = scaled(inflate(scroll.viewport, 1), scale_);
  if (!copy) return device_regions(scroll.instead);
  std::vector<Bounds> extra = rect_ops::minus(viewport, copy->to);
  float rows = copy->to.origin.y - copy->from.origin.y;
  for (const Bounds& picture : pending_pictures_) {
    Bounds there = intersect(picture, copy->from);
    there.origin.y += rows;
    extra.push_back(there);
  }
  return device_regions(damage, extra);
}

namespace {

// A copy's rows in GL's terms, counted from the bottom.
struct GlRows {
  int x = 0, width = 0, rows = 0, from = 0, to = 0;
  // Rows moving up are copied from the top down, and the other way round, so no band
  // reads rows an earlier band wrote.
  int band_offset(int done, int count) const { return to > from ? rows - done - count : done; }
};

GlRows gl_rows(const Bounds& from, const Bounds& to, float framebuffer_height) {
  int height = static_cast<int>(framebuffer_height);
  int rows = static_cast<int>(from.size.height);
  return {static_cast<int>(from.origin.x), static_cast<int>(from.size.width), rows,
          height - static_cast<int>(from.origin.y) - rows,
          height - static_cast<int>(to.origin.y) - rows};
}

void blit_rows(GLuint read, int read_x, int read_y, GLuint draw, int draw_x, int draw_y, int width,
               int count) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, read);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, draw);
  glBlitFramebuffer(read_x, read_y, read_x + width, read_y + count, draw_x, draw_y, draw_x + width,
                    draw_y + count, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

}  // namespace

bool GlesRenderer::copy_within(GLuint framebuffer, const DeviceCopy& copy) {
  GlRows r = gl_rows(copy.from, copy.to, viewport_.height);
  int shift = std::abs(r.to - r.from);
  if (!copies_within_ || shift == 0 || (r.rows + shift - 1) / shift > MAX_STRAIGHT_BANDS) {
    return false;
  }
  // Errors of earlier calls are counted first, so that a refusal is told apart.
  stats_.gl_errors += check_errors("drawing a frame");
  for (int done = 0; done < r.rows;) {
    int count = std::min(shift, r.rows - done);
    int offset = r.band_offset(done, count);
    blit_rows(framebuffer, r.x, r.from + offset, framebuffer, r.x, r.to + offset, r.width, count);
    if (done == 0 && glGetError() != GL_NO_ERROR) {
      // Refused, and nothing copied: so it stays for this renderer.
      copies_within_ = false;
      glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
      return false;
    }
    done += count;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  return true;
}

void GlesRenderer::copy_through_band(GLuint framebuffer, const DeviceCopy& copy) {
  GlRows r = gl_rows(copy.from, copy.to, viewport_.height);
  int band = std::min(r.rows, SCRATCH_BAND_ROWS);
  if (scroll_band_.width != r.width || scroll_band_.height != band) {
    scroll_band_.allocate(r.width, band);
  }
  for (int done = 0; done < r.rows; done += band) {
    int count = std::min(band, r.rows - done);
    int offset = r.band_offset(done, count);
    blit_rows(framebuffer, r.x, r.from + offset, scroll_band_.framebuffer, 0, 0, r.width, count);
    blit_rows(scroll_band_.framebuffer, 0, 0, framebuffer, r.x, r.to + offset, r.width, count);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

std::vector<Bounds> GlesRenderer::whole_when_mostly_damaged(std::vector<Bounds> regions) const {
  // Regions covering most of the window cost more in passes over the list than they save.
  float damaged = 0;
  for (const Bounds& region : regions) damaged += region.size.width * region.size.height;
  if (regions.size() > 1 && damaged > MOSTLY_DAMAGED * viewport_.width * viewport_.height) {
    regions.assign(1, {{0, 0}, viewport_});
  }
  return regions;
}

void GlesRenderer::draw_regions(const DisplayList& list, std::span<const Bounds> regions,
                                const std::function<void(int, int, int, int)>& prepare) {
  int height = static_cast<int>(viewport_.height);
  for (const Bounds& region : regions) {
    // GL counts rows from the bottom.
    int x = static_cast<int>(region.origin.x), w = static_cast<int>(region.size.width);
    int h = static_cast<int>(region.size.height);
    int y = height - static_cast<int>(region.origin.y) - h;
    glDisable(GL_SCISSOR_TEST);
    prepare(x, y, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, base_framebuffer_);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    scissored_ = true;
    draw_items(list, region);
  }
  glDisable(GL_SCISSOR_TEST);
  scissored_ = false;
}

void GlesRenderer::draw_damaged(const DisplayList& list, Size pixel_size, float scale,
                                std::span<const Bounds> damage, std::optional<ScrollCopy> scroll) {
  begin_frame(pixel_size, scale);
  GLint bound = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  GLuint window = static_cast<GLuint>(bound);
  int width = static_cast<int>(pixel_size.width), height = static_cast<int>(pixel_size.height);
  // Frames drawn straight into the window are not in the kept picture.
  drawn_frames_.clear();
  std::vector<Bounds> regions;
  if (kept_.width != width || kept_.height != height || kept_scale_ != scale_) {
    kept_.allocate(width, height);
    kept_scale_ = scale_;
    regions = device_regions({&EVERYWHERE, 1});
  } else if (scroll) {
    auto copy = device_copy(*scroll);
    regions = scrolled_regions(damage, *scroll, copy);
    // The driver refuses to copy within a texture's framebuffer; the band has its format.
    if (copy) copy_through_band(kept_.framebuffer, *copy);
  } else {
    regions = device_regions(damage);
  }
  pending_pictures_.clear();
  base_framebuffer_ = kept_.framebuffer;
  draw_regions(list, regions, [&](int x, int y, int w, int h) {
    // What is under the region: the window's background.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, window);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, kept_.framebuffer);
    glBlitFramebuffer(x, y, x + w, y + h, x, y, x + w, y + h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  });
  glBindFramebuffer(GL_READ_FRAMEBUFFER, kept_.framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, window);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, window);
  base_framebuffer_ = window;
  end_frame();
}

void GlesRenderer::draw_into_kept(const DisplayList& list, Size pixel_size, float scale,
                                  std::span<const Bounds> damage,
                                  const KeptFramebuffer& framebuffer,
                                  std::optional<ScrollCopy> scroll) {
  begin_frame(pixel_size, scale);
  GLint bound = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  base_framebuffer_ = static_cast<GLuint>(bound);
  // The kept picture is of no more use while the window keeps its own.
  kept_.release();
  kept_scale_ = 0;
  bool same_frame = drawn_size_ == pixel_size && drawn_scale_ == scale_ &&
                    drawn_background_ == framebuffer.background;
  auto age = static_cast<std::size_t>(std::max(framebuffer.age, 0));
  std::vector<Bounds> regions;
  // What this frame changes in the framebuffer beyond the regions.
  std::optional<DeviceCopy> copy;
  if (same_frame && age >= 1 && age - 1 <= drawn_frames_.size()) {
    // Only the last frame's pixels are where the offset expects them. Where the driver
    // cannot copy within the window, drawing the viewport anew costs no more than taking
    // its pixels out to a texture and back.
    if (scroll && age == 1) copy = device_copy(*scroll);
    if (copy && !copy_within(base_framebuffer_, *copy)) copy.reset();
    regions = scroll ? scrolled_regions(damage, *scroll, copy) : device_regions(damage);
    // What the frames since the one the framebuffer holds drew, it lacks.
    std::vector<Bounds> missing = regions;
    for (std::size_t i = 0; i + 1 < age; ++i) {
      missing.insert(missing.end(), drawn_frames_[i].begin(), drawn_frames_[i].end());
    }
    if (age > 1) regions = whole_when_mostly_damaged(merge_regions(missing, MAX_REGIONS));
  } else {
    regions.assign(1, {{0, 0}, pixel_size});
  }
  pending_pictures_.clear();
  drawn_frames_.insert(drawn_frames_.begin(), regions);
  if (copy) drawn_frames_.front().push_back(copy->to);
  if (drawn_frames_.size() > REMEMBERED_FRAMES) drawn_frames_.pop_back();
  drawn_size_ = pixel_size;
  drawn_scale_ = scale_;
  drawn_background_ = framebuffer.background;
  const auto& [r, g, b, a] = framebuffer.background;
  draw_regions(list, regions, [&](int x, int y, int w, int h) {
    glBindFramebuffer(GL_FRAMEBUFFER, base_framebuffer_);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT);
  });
  end_frame();
}

void GlesRenderer::draw_items(const DisplayList& list, Bounds region) {
  region_ = region;
  clips_.assign(1, Clip{{{-1e6f, -1e6f}, {2e6f, 2e6f}}});
  clip_table_.clear();
  clip_table_uploaded_ = 0;
  opacities_.assign(1, 1.0f);
  layers_.clear();
  group_spans_ = group_spans(list);
  next_group_ = 0;
  for (const DisplayItem& item : list.items()) {
    std::visit(
        [this](const auto& it) {
          using T = std::decay_t<decltype(it)>;
          if constexpr (std::is_same_v<T, QuadItem>)
            draw_quad(it);
          else if constexpr (std::is_same_v<T, ShadowItem>)
            draw_shadow(it);
          else if constexpr (std::is_same_v<T, GlyphRunItem>)
            draw_glyphs(it);
          else if constexpr (std::is_same_v<T, UnderlineItem>)
            draw_underline(it);
          else if constexpr (std::is_same_v<T, ImageItem>)
            draw_image(it);
          else if constexpr (std::is_same_v<T, SvgItem>)
            draw_svg(it);
          else if constexpr (std::is_same_v<T, PathItem>)
            draw_path(it);
          else if constexpr (std::is_same_v<T, PushClipItem>)
            push_clip(it);
          else if constexpr (std::is_same_v<T, PopClipItem>) {
            if (clips_.size() > 1) clips_.pop_back();
          } else if constexpr (std::is_same_v<T, PushOpacityItem>) {
            push_layer(it.opacity, group_spans_[next_group_++]);
          } else if constexpr (std::is_same_v<T, PopOpacityItem>) {
            pop_layer();
          }
        },
        item);
  }
  while (!layers_.empty()) pop_layer();
  flush();
}

GlesRenderer::Instance& GlesRenderer::add_instance(int kind, Bounds rect, GLuint color_texture,
                                                   GLuint mask_texture, const Clip* clip) {
  if (color_texture && batch_texture_ && color_texture != batch_texture_) flush();
  if (mask_texture && batch_mask_ && mask_texture != batch_mask_) flush();
  if (batch_.size() >= MAX_BATCH) flush();
  if (color_texture) batch_texture_ = color_texture;
  if (mask_texture) batch_mask_ = mask_texture;
  Instance& instance = batch_.emplace_back();
  std::memset(&instance, 0, sizeof instance);
  put(instance.rect, rect);
  instance.params[0] = static_cast<float>(kind);
  if (!clip) clip = &clips_.back();
  put(instance.clip, clip->bounds);
  put(instance.clip_radii, clip->radii);
  instance.params[2] = static_cast<float>(clip->table_first);
  instance.params[3] = static_cast<float>(clip->table_count);
  return instance;
}

std::size_t GlesRenderer::offscreen_depth() const {
  return static_cast<std::size_t>(
      std::count_if(layers_.begin(), layers_.end(), [](const Layer& l) { return l.offscreen; }));
}

GLuint GlesRenderer::target_framebuffer() const {
  std::size_t depth = offscreen_depth();
  return depth == 0 ? base_framebuffer_ : layer_targets_[depth - 1].framebuffer;
}

std::vector<GlesRenderer::GroupSpan> GlesRenderer::group_spans(const DisplayList& list) {
  std::vector<GroupSpan> spans;
  // The groups open, by their index in `spans`, with the clips open when each began.
  struct Open {
    std::size_t span;
    std::size_t clip_depth;
  };
  std::vector<Open> open;
  std::size_t clip_depth = 0;
  for (const DisplayItem& item : list.items()) {
    if (std::holds_alternative<PushOpacityItem>(item)) {
      open.push_back({spans.size(), clip_depth});
      spans.emplace_back();
    } else if (std::holds_alternative<PopOpacityItem>(item)) {
      if (open.empty()) continue;
      const GroupSpan& inner = spans[open.back().span];
      open.pop_back();
      // What an inner group holds, its outer one holds too.
      if (!open.empty()) {
        GroupSpan& outer = spans[open.back().span];
        outer.painted = rect_ops::union_of(outer.painted, inner.painted);
      }
    } else if (std::holds_alternative<PushClipItem>(item)) {
      ++clip_depth;
    } else if (std::holds_alternative<PopClipItem>(item)) {
      if (clip_depth == 0) continue;
      --clip_depth;
      for (auto it = open.rbegin(); it != open.rend() && it->clip_depth > clip_depth; ++it) {
        spans[it->span].leaves_clip = true;
      }
    } else if (!open.empty()) {
      if (std::optional<Bounds> painted = painted_bounds(item)) {
        GroupSpan& span = spans[open.back().span];
        span.painted = rect_ops::union_of(span.painted, *painted);
      }
    }
  }
  return spans;
}

Bounds GlesRenderer::layer_area(const GroupSpan& span) const {
  if (is_empty(span.painted)) return {};
  Bounds area = inflate(scaled(span.painted, scale_), LAYER_MARGIN);
  if (!span.leaves_clip) area = intersect(area, clips_.back().bounds);
  float x0 = std::floor(area.origin.x), y0 = std::floor(area.origin.y);
  float x1 = std::ceil(area.origin.x + area.size.width);
  float y1 = std::ceil(area.origin.y + area.size.height);
  // The region is whole pixels inside the framebuffer.
  return intersect({{x0, y0}, {x1 - x0, y1 - y0}}, region_);
}

void GlesRenderer::scissor_to(Bounds device) const {
  int x = static_cast<int>(device.origin.x), w = static_cast<int>(device.size.width);
  int h = static_cast<int>(device.size.height);
  // GL counts rows from the bottom.
  int y = static_cast<int>(viewport_.height) - static_cast<int>(device.origin.y) - h;
  glScissor(x, y, w, h);
}

void GlesRenderer::restore_scissor() const {
  scissor_to(region_);
  if (!scissored_) glDisable(GL_SCISSOR_TEST);
}

void GlesRenderer::push_layer(float opacity, const GroupSpan& span) {
  opacity = std::clamp(opacity, 0.0f, 1.0f);
  // Fully opaque: nothing to flatten. Fully transparent: nothing drawn at all.
  if (opacity >= 1 || opacity <= 0 || opacities_.back() <= 0) {
    layers_.push_back({false, opacity});
    opacities_.push_back(opacities_.back() * opacity);
    return;
  }
  Bounds area = layer_area(span);
  if (is_empty(area)) {
    // Nothing it holds shows: its items are passed over as in a transparent one.
    layers_.push_back({false, opacity});
    opacities_.push_back(0);
    return;
  }
  flush();
  std::size_t depth = offscreen_depth();
  if (layer_targets_.size() <= depth) layer_targets_.emplace_back();
  RenderTarget& target = layer_targets_[depth];
  // As large as the framebuffer, so that the items draw at the same pixels in it; only
  // the layer's area is cleared and goes back.
  int width = static_cast<int>(viewport_.width), height = static_cast<int>(viewport_.height);
  if (target.width != width || target.height != height) target.allocate(width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glEnable(GL_SCISSOR_TEST);
  scissor_to(area);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  restore_scissor();
  layers_.push_back({true, opacity, area});
  stats_.layer_pixels += static_cast<std::size_t>(area.size.width * area.size.height);
  opacities_.push_back(opacities_.back());
}

void GlesRenderer::pop_layer() {
  if (layers_.empty()) return;
  Layer layer = layers_.back();
  layers_.pop_back();
  opacities_.pop_back();
  if (!layer.offscreen) return;
  // Everything the layer holds is in its texture; it goes onto what is below at once,
  // at the layer's opacity.
  flush();
  std::size_t depth = offscreen_depth();
  glBindFramebuffer(GL_FRAMEBUFFER, target_framebuffer());
  // The items in the layer were clipped already: the root clip lets all of it through.
  // The box reaches a pixel past the area, so that no edge of it smooths the area's
  // pixels, and the scissor keeps what lies beyond the area, which was not cleared.
  Bounds box = inflate(layer.area, 1);
  Instance& composite =
      add_instance(PICTURE, box, layer_targets_[depth].texture, 0, &clips_.front());
  // The texture's rows go from the bottom up.
  float width = viewport_.width, height = viewport_.height;
  put(composite.extra, box.origin.x / width, 1 - box.origin.y / height,
      (box.origin.x + box.size.width) / width, 1 - (box.origin.y + box.size.height) / height);
  put(composite.color0, 1, 1, 1, layer.opacity * opacities_.back());
  glEnable(GL_SCISSOR_TEST);
  scissor_to(layer.area);
  flush();
  restore_scissor();
}

void GlesRenderer::push_clip(const PushClipItem& item) {
  Bounds bounds = scaled(item.bounds, scale_);
  const Clip& outer = clips_.back();
  Clip clip;
  clip.bounds = intersect(outer.bounds, bounds);
  clip.table_first = static_cast<int>(clip_table_.size());
  bool has_own = false;
  // Only rounded shapes whose corners reach into the shared rectangle matter; the
  // others hold all of it. A shape that is the rectangle itself rides on it; the rest
  // go to the clip table.
  auto keep = [&](const ClipShape& shape) {
    if (!cuts_into(shape.radii, shape.bounds, clip.bounds)) return;
    if (!has_own && shape.bounds == clip.bounds) {
      clip.radii = shape.radii;
      has_own = true;
      return;
    }
    clip_table_.push_back(shape);
    ++clip.table_count;
  };
  if (is_rounded(outer.radii)) keep({outer.bounds, outer.radii});
  for (int i = 0; i < outer.table_count; ++i) {
    // Copied: keeping a shape may grow the table.
    keep(ClipShape(clip_table_[static_cast<std::size_t>(outer.table_first + i)]));
  }
  Corners<float> radii = scaled(item.corner_radii, scale_);
  if (is_rounded(radii)) keep({bounds, radii});
  clips_.push_back(clip);
}

void GlesRenderer::upload_clip_table() {
  std::size_t shapes = clip_table_.size();
  if (shapes <= clip_table_uploaded_) return;
  constexpr std::size_t ROW_SHAPES = CLIP_TABLE_WIDTH / 2;
  int rows = static_cast<int>((shapes + ROW_SHAPES - 1) / ROW_SHAPES);
  if (!clip_texture_) {
    glGenTextures(1, &clip_texture_);
    glBindTexture(GL_TEXTURE_2D, clip_texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  glBindTexture(GL_TEXTURE_2D, clip_texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Rows already sent stay as they are, unless the texture is made anew.
  std::size_t first_row = clip_table_uploaded_ / ROW_SHAPES;
  if (rows > clip_texture_rows_) {
    clip_texture_rows_ = std::max(rows, 2 * clip_texture_rows_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, CLIP_TABLE_WIDTH, clip_texture_rows_, 0, GL_RGBA,
                 GL_FLOAT, nullptr);
    first_row = 0;
  }
  // The full rows, then what there is of the last one.
  auto send = [&](std::size_t row, std::size_t row_count, std::size_t shapes_wide) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, static_cast<GLint>(row),
                    static_cast<GLsizei>(2 * shapes_wide), static_cast<GLsizei>(row_count), GL_RGBA,
                    GL_FLOAT, &clip_table_[row * ROW_SHAPES]);
  };
  std::size_t full_rows = shapes / ROW_SHAPES;
  if (full_rows > first_row) send(first_row, full_rows - first_row, ROW_SHAPES);
  if (shapes % ROW_SHAPES) send(full_rows, 1, shapes % ROW_SHAPES);
  clip_table_uploaded_ = shapes;
}

bool GlesRenderer::hidden(Bounds rect) const {
  Bounds shown = intersect(clips_.back().bounds, region_);
  // Clips that do not meet leave a line of no height, whose smoothed edges would still
  // show.
  if (is_empty(shown)) return true;
  return rect.origin.x >= shown.origin.x + shown.size.width ||
         rect.origin.y >= shown.origin.y + shown.size.height ||
         rect.origin.x + rect.size.width <= shown.origin.x ||
         rect.origin.y + rect.size.height <= shown.origin.y;
}

void GlesRenderer::draw_quad(const QuadItem& item) {
  Bounds rect = scaled(item.bounds, scale_);
  if (is_empty(rect) || hidden(rect)) return;
  float opacity = opacities_.back();
  const Edges<float>& b = item.border_widths;
  bool has_border = (b.top > 0 || b.right > 0 || b.bottom > 0 || b.left > 0) &&
                    !item.border_color.is_transparent();
  if (item.background.gradient) {
    const LinearGradient& g = *item.background.gradient;
    Instance& fill = add_instance(GRADIENT, rect);
    put(fill.radii, scaled(item.corner_radii, scale_));
    put(fill.color0, to_rgba(g.from.color), opacity);
    put(fill.color1, to_rgba(g.to.color), opacity);
    fill.params[1] = g.angle;
    fill.borders[0] = g.from.position;
    fill.borders[1] = g.to.position;
    if (!has_border) return;
  } else if (!item.background.is_visible() && !has_border) {
    return;
  }
  Instance& quad = add_instance(FILL, rect);
  put(quad.radii, scaled(item.corner_radii, scale_));
  put(quad.borders, b.top * scale_, b.right * scale_, b.bottom * scale_, b.left * scale_);
  if (!item.background.gradient) put(quad.color0, to_rgba(item.background.color), opacity);
  put(quad.color1, to_rgba(item.border_color), opacity);
  quad.params[1] = item.border_style == BorderStyle::Dashed ? 1.0f : 0.0f;
}

void GlesRenderer::draw_shadow(const ShadowItem& item) {
  if (item.color.is_transparent()) return;
  float sigma = std::max(0.0f, item.blur) * scale_ / 2;
  Bounds box = scaled(item.bounds, scale_);
  Point offset{item.offset.x * scale_, item.offset.y * scale_};
  float spread = item.spread * scale_;
  Corners<float> radii = scaled(item.corner_radii, scale_);
  if (item.inset) {
    Bounds hole = inflate(box, -spread);
    hole.origin.x += offset.x;
    hole.origin.y += offset.y;
    Instance& shadow = add_instance(INSET_SHADOW, box);
    put(shadow.radii, radii);
    put(shadow.borders, grow(radii, -spread));
    put(shadow.extra, hole);
    put(shadow.color0, to_rgba(item.color), opacities_.back());
    shadow.params[1] = sigma;
    return;
  }
  Bounds shape = inflate(box, spread);
  shape.origin.x += offset.x;
  shape.origin.y += offset.y;
  if (is_empty(shape)) return;
  Instance& shadow = add_instance(SHADOW, inflate(shape, 3 * sigma + 1));
  put(shadow.radii, grow(radii, spread));
  put(shadow.extra, shape);
  put(shadow.color0, to_rgba(item.color), opacities_.back());
  shadow.params[1] = sigma;
}

void GlesRenderer::draw_glyphs(const GlyphRunItem& item) {
  if (item.color.is_transparent() || !(item.font_size > 0)) return;
  float opacity = opacities_.back();
  Rgba color = to_rgba(item.color);
  float atlas = static_cast<float>(cache_->atlas_size());
  float pixel_size = item.font_size * scale_;
  for (const Glyph& g : item.glyphs) {
    const GpuCache::Glyph& entry =
        cache_->glyph(g.font, g.id, pixel_size, item.synthetic_italic, flush_callback_);
    if (!entry.present || entry.slot.width == 0) continue;
    // Whole device pixels keep the coverage crisp.
    float x = std::round(g.origin.x * scale_) + static_cast<float>(entry.left);
    float y = std::round(g.origin.y * scale_) - static_cast<float>(entry.top);
    Bounds rect{{x, y},
                {static_cast<float>(entry.slot.width), static_cast<float>(entry.slot.height)}};
    if (hidden(rect)) continue;
    Instance& instance =
        add_instance(entry.color ? PICTURE : MASK, rect, entry.color ? entry.texture : 0,
                     entry.color ? 0 : entry.texture);
    put(instance.extra, entry.slot.x / atlas, entry.slot.y / atlas,
        (entry.slot.x + entry.slot.width) / atlas, (entry.slot.y + entry.slot.height) / atlas);
    put(instance.color0, color, opacity);
  }
}

void GlesRenderer::draw_underline(const UnderlineItem& item) {
  if (item.color.is_transparent() || !(item.width > 0)) return;
  float thickness = std::max(1.0f, std::round(item.thickness * scale_));
  Bounds rect{{item.origin.x * scale_, std::round(item.origin.y * scale_)},
              {item.width * scale_, thickness}};
  Instance& line = add_instance(FILL, rect);
  put(line.color0, to_rgba(item.color), opacities_.back());
}

void GlesRenderer::draw_image(const ImageItem& item) {
  Bounds bounds = scaled(item.bounds, scale_);
  if (is_empty(bounds) || hidden(bounds)) return;
  bool pending = false;
  const GpuTexture* texture = cache_->picture(item.source, item.asset, pending);
  if (pending) {
    ++stats_.pictures_pending;
    pending_pictures_.push_back(bounds);
  }
  if (!texture || texture->width == 0 || texture->height == 0) return;
  float w = static_cast<float>(texture->width), h = static_cast<float>(texture->height);
  Bounds rect = bounds;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  if (item.fit == ObjectFit::Contain) {
    float s = std::min(bounds.size.width / w, bounds.size.height / h);
    rect = Bounds::centered_in(bounds, {w * s, h * s});
  } else if (item.fit == ObjectFit::Cover) {
    float s = std::max(bounds.size.width / w, bounds.size.height / h);
    float du = (1 - bounds.size.width / (w * s)) / 2, dv = (1 - bounds.size.height / (h * s)) / 2;
    u0 = du, u1 = 1 - du, v0 = dv, v1 = 1 - dv;
  }
  Instance& instance = add_instance(PICTURE, rect, texture->id);
  put(instance.radii, scaled(item.corner_radii, scale_));
  put(instance.extra, u0, v0, u1, v1);
  put(instance.color0, 1, 1, 1, opacities_.back());
}

void GlesRenderer::draw_svg(const SvgItem& item) {
  if (item.color.is_transparent()) return;
  const Transform& t = item.transform;
  Bounds logical = item.bounds;
  // Scaled about the centre, then moved; the rotation turns the drawn box.
  Point centre{logical.origin.x + logical.size.width / 2 + t.translation.x,
               logical.origin.y + logical.size.height / 2 + t.translation.y};
  Size size{logical.size.width * t.scale.x, logical.size.height * t.scale.y};
  Bounds rect = scaled({{centre.x - size.width / 2, centre.y - size.height / 2}, size}, scale_);
  if (is_empty(rect)) return;
  // Rasterised at the size of its box, not of the transform: an icon whose scale is
  // animated is drawn from one texture instead of a new one every frame.
  Bounds box = scaled(logical, scale_);
  if (is_empty(box)) return;
  int width = static_cast<int>(std::ceil(box.size.width));
  int height = static_cast<int>(std::ceil(box.size.height));
  const GpuTexture* texture = cache_->icon(item.path, width, height);
  if (!texture) return;
  Instance& instance = add_instance(TINTED, rect, texture->id);
  put(instance.extra, 0, 0, 1, 1);
  put(instance.color0, to_rgba(item.color), opacities_.back());
  instance.params[1] = t.rotation;
}

void GlesRenderer::draw_path(const PathItem& item) {
  if (item.color.is_transparent()) return;
  std::vector<Point> triangles = item.stroke ? stroke_triangles(item.verbs, *item.stroke, scale_)
                                             : fill_triangles(item.verbs, scale_);
  if (triangles.empty()) return;
  float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  for (Point p : triangles) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  // Whole device pixels around the path (a pixel more for the smoothed edge), as far as
  // the clip and the framebuffer show it.
  Bounds area{{std::floor(x0) - 1, std::floor(y0) - 1},
              {std::ceil(x1) - std::floor(x0) + 2, std::ceil(y1) - std::floor(y0) + 2}};
  area = intersect(area, intersect(clips_.back().bounds, region_));
  area = {{std::floor(area.origin.x), std::floor(area.origin.y)},
          {std::ceil(area.size.width), std::ceil(area.size.height)}};
  if (is_empty(area)) return;
  int width = static_cast<int>(area.size.width), height = static_cast<int>(area.size.height);
  flush();
  // The path's own texture is drawn whole.
  if (scissored_) glDisable(GL_SCISSOR_TEST);
  PathTarget& target = path_target_;
  RenderTarget& resolved = target.resolved;
  if (width > resolved.width || height > resolved.height) {
    int new_width = std::max(width, resolved.width), new_height = std::max(height, resolved.height);
    if (!target.samples_framebuffer) {
      glGenFramebuffers(1, &target.samples_framebuffer);
      glGenRenderbuffers(1, &target.samples);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, target.samples);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, path_samples_, GL_RGBA8, new_width,
                                     new_height);
    glBindFramebuffer(GL_FRAMEBUFFER, target.samples_framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              target.samples);
    resolved.allocate(new_width, new_height);
  }
  // The path's coverage: every piece opaque, so overlapping pieces count once.
  glBindFramebuffer(GL_FRAMEBUFFER, target.samples_framebuffer);
  glViewport(0, 0, width, height);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  glUseProgram(path_program_.id());
  glUniform2f(path_uniforms_.viewport, area.size.width, area.size.height);
  glUniform2f(path_uniforms_.origin, area.origin.x, area.origin.y);
  glBindVertexArray(path_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, path_buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(Point)),
               triangles.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles.size()));
  ++stats_.draw_calls;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target.samples_framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved.framebuffer);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, target_framebuffer());
  glViewport(0, 0, static_cast<GLsizei>(viewport_.width), static_cast<GLsizei>(viewport_.height));
  if (scissored_) glEnable(GL_SCISSOR_TEST);
  // Then filled with the colour where it covers, clipped like any box. The texture's
  // rows go from the bottom up.
  Instance& fill = add_instance(TINTED, area, resolved.texture);
  put(fill.extra, 0, area.size.height / static_cast<float>(resolved.height),
      area.size.width / static_cast<float>(resolved.width), 0);
  put(fill.color0, to_rgba(item.color), opacities_.back());
}

void GlesRenderer::flush() {
  if (batch_.empty()) return;
  upload_clip_table();
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, clip_texture_ ? clip_texture_ : blank_texture_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, batch_mask_ ? batch_mask_ : blank_texture_);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, batch_texture_ ? batch_texture_ : blank_texture_);
  glBindVertexArray(quad_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, quad_buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(Instance)),
               batch_.data(), GL_STREAM_DRAW);
  // One draw for each run of boxes that one program shades, from its place in the buffer.
  for (std::size_t first = 0; first < batch_.size();) {
    Variant variant = quad_variant(batch_[first]);
    std::size_t end = first + 1;
    while (end < batch_.size() && quad_variant(batch_[end]) == variant) ++end;
    QuadProgram& program = quad_program(variant);
    glUseProgram(program.program.id());
    glUniform2f(program.viewport, viewport_.width, viewport_.height);
    set_instance_attributes(first * sizeof(Instance));
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(end - first));
    ++stats_.draw_calls;
    first = end;
  }
  glActiveTexture(GL_TEXTURE0);
  stats_.instances += batch_.size();
  batch_.clear();
  batch_texture_ = 0;
  batch_mask_ = 0;
  stats_.gl_errors += check_errors("drawing a batch of boxes");
}

}  // namespace toolkit::gl
