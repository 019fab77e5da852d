#include "toolkit/renderer/renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <functional>

#include <SDL2/SDL.h>

#include "kernel/fs.h"
#include "kernel/log.h"
#include "toolkit/renderer/image_decode.h"
#include "toolkit/renderer/path_tessellation.h"
#include "toolkit/renderer/shaders.h"

namespace toolkit::gl {
namespace {

constexpr std::string_view kTarget = "renderer";
constexpr int kAtlasSize = 1024;
// Glyph sizes are kept in quarter device pixels.
constexpr float kSizeSteps = 4;
constexpr int kMaxBatch = 8192;

enum Kind {
  kFill = 0,
  kGradient = 1,
  kShadow = 2,
  kInsetShadow = 3,
  kMask = 4,
  kPicture = 5,
  kTinted = 6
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
void put(float (&out)[4], Corners<float> r, float scale) {
  put(out, r.top_left * scale, r.top_right * scale, r.bottom_right * scale, r.bottom_left * scale);
}
void put(float (&out)[4], Bounds b) {
  put(out, b.origin.x, b.origin.y, b.size.width, b.size.height);
}

Bounds scaled(Bounds b, float scale) {
  return {{b.origin.x * scale, b.origin.y * scale}, {b.size.width * scale, b.size.height * scale}};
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

std::expected<std::string, std::string> read_file(const std::string& path) {
  auto bytes = kestrov_kernel::read_file(path);
  if (!bytes) return std::unexpected(std::move(bytes.error().text));
  return std::move(*bytes);
}

void set_instance_attributes() {
  constexpr GLsizei stride = 9 * 4 * sizeof(float);
  for (GLuint i = 0; i < 9; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(static_cast<std::uintptr_t>(i * 16)));
    glVertexAttribDivisor(i, 1);
  }
}

}  // namespace

std::expected<std::unique_ptr<Renderer>, std::string> Renderer::create(FontSystem& fonts,
                                                                       const AssetSource* assets) {
  auto quads = Program::build(kQuadVertexShader, kQuadFragmentShader);
  if (!quads) return std::unexpected(quads.error());
  auto paths = Program::build(kPathVertexShader, kPathFragmentShader);
  if (!paths) return std::unexpected(paths.error());
  return std::unique_ptr<Renderer>(
      new Renderer(fonts, assets, std::move(*quads), std::move(*paths)));  // NOLINT: private
}

Renderer::Renderer(FontSystem& fonts, const AssetSource* assets, Program quads, Program paths)
    : fonts_(fonts),
      assets_(assets),
      quad_program_(std::move(quads)),
      path_program_(std::move(paths)),
      quad_uniforms_{quad_program_.uniform("u_viewport"), quad_program_.uniform("u_mask_atlas"),
                     quad_program_.uniform("u_color_texture")},
      path_uniforms_{path_program_.uniform("u_viewport"), path_program_.uniform("u_color"),
                     path_program_.uniform("u_clip"), path_program_.uniform("u_clip_radii")},
      mask_atlas_(kAtlasSize, false),
      color_atlas_(kAtlasSize, true),
      context_(SDL_GL_GetCurrentContext()) {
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
  const std::uint8_t white[4] = {255, 255, 255, 255};
  blank_texture_ = upload(std::vector<std::uint8_t>(white, white + 4), 1, 1).id;
  check_errors("setting up the renderer");
}

Renderer::~Renderer() {
  // The names below belong to the context the renderer was made in; when that one is
  // no longer current (its window closed), they went with it.
  if (SDL_GL_GetCurrentContext() != context_) {
    mask_atlas_.forget();
    color_atlas_.forget();
    return;
  }
  glDeleteVertexArrays(1, &quad_vao_);
  glDeleteVertexArrays(1, &path_vao_);
  glDeleteBuffers(1, &quad_buffer_);
  glDeleteBuffers(1, &path_buffer_);
  glDeleteTextures(1, &blank_texture_);
  for (const LayerTarget& target : layer_targets_) {
    glDeleteFramebuffers(1, &target.framebuffer);
    glDeleteTextures(1, &target.texture);
  }
  for (auto& [key, picture] : images_) {
    if (picture.texture && *picture.texture) glDeleteTextures(1, &(*picture.texture)->id);
  }
  for (auto& [key, texture] : svgs_) {
    if (texture) glDeleteTextures(1, &texture->id);
  }
}

void Renderer::draw(const DisplayList& list, Size pixel_size, float scale) {
  scale_ = scale > 0 ? scale : 1;
  viewport_ = pixel_size;
  stats_ = {};
  clips_.assign(1, Clip{{{-1e6f, -1e6f}, {2e6f, 2e6f}}, {}});
  opacities_.assign(1, 1.0f);
  layers_.clear();
  GLint framebuffer = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
  base_framebuffer_ = static_cast<GLuint>(framebuffer);
  glViewport(0, 0, static_cast<GLsizei>(pixel_size.width), static_cast<GLsizei>(pixel_size.height));
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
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
            push_layer(it.opacity);
          } else if constexpr (std::is_same_v<T, PopOpacityItem>) {
            pop_layer();
          }
        },
        item);
  }
  while (!layers_.empty()) pop_layer();
  flush();
  glBindVertexArray(0);
  stats_.gl_errors += check_errors("drawing a frame");
}

Renderer::Instance& Renderer::add_instance(int kind, Bounds rect, GLuint color_texture) {
  if (color_texture && batch_texture_ && color_texture != batch_texture_) flush();
  if (batch_.size() >= kMaxBatch) flush();
  if (color_texture) batch_texture_ = color_texture;
  Instance& instance = batch_.emplace_back();
  std::memset(&instance, 0, sizeof instance);
  put(instance.rect, rect);
  instance.params[0] = static_cast<float>(kind);
  put(instance.clip, clips_.back().bounds);
  put(instance.clip_radii, clips_.back().radii, 1);
  return instance;
}

void Renderer::push_layer(float opacity) {
  opacity = std::clamp(opacity, 0.0f, 1.0f);
  // Fully opaque: nothing to flatten. Fully transparent: nothing drawn at all.
  if (opacity >= 1 || opacity <= 0 || opacities_.back() <= 0) {
    layers_.push_back({false, opacity});
    opacities_.push_back(opacities_.back() * opacity);
    return;
  }
  flush();
  std::size_t depth = static_cast<std::size_t>(
      std::count_if(layers_.begin(), layers_.end(), [](const Layer& l) { return l.offscreen; }));
  if (layer_targets_.size() <= depth) layer_targets_.emplace_back();
  LayerTarget& target = layer_targets_[depth];
  int width = static_cast<int>(viewport_.width), height = static_cast<int>(viewport_.height);
  if (target.width != width || target.height != height) {
    if (!target.texture) glGenTextures(1, &target.texture);
    if (!target.framebuffer) glGenFramebuffers(1, &target.framebuffer);
    glBindTexture(GL_TEXTURE_2D, target.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.texture, 0);
    target.width = width;
    target.height = height;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  layers_.push_back({true, opacity});
  opacities_.push_back(opacities_.back());
}

void Renderer::pop_layer() {
  if (layers_.empty()) return;
  Layer layer = layers_.back();
  layers_.pop_back();
  opacities_.pop_back();
  if (!layer.offscreen) return;
  // Everything the layer holds is in its texture; it goes onto what is below at once,
  // at the layer's opacity.
  flush();
  std::size_t depth = static_cast<std::size_t>(
      std::count_if(layers_.begin(), layers_.end(), [](const Layer& l) { return l.offscreen; }));
  glBindFramebuffer(GL_FRAMEBUFFER,
                    depth == 0 ? base_framebuffer_ : layer_targets_[depth - 1].framebuffer);
  Instance& composite = add_instance(kPicture, {{0, 0}, viewport_}, layer_targets_[depth].texture);
  composite.clip[0] = -1e6f;
  composite.clip[1] = -1e6f;
  composite.clip[2] = 2e6f;
  composite.clip[3] = 2e6f;
  composite.clip_radii[0] = composite.clip_radii[1] = composite.clip_radii[2] =
      composite.clip_radii[3] = 0;
  // The texture's rows go from the bottom up.
  put(composite.extra, 0, 1, 1, 0);
  put(composite.color0, 1, 1, 1, layer.opacity * opacities_.back());
  flush();
}

void Renderer::push_clip(const PushClipItem& item) {
  Bounds bounds = scaled(item.bounds, scale_);
  const Clip& outer = clips_.back();
  Bounds inside = intersect(outer.bounds, bounds);
  // The innermost clip's corners, unless it reaches past the outer one (whose corners
  // then matter more where they cut).
  bool within = inside == bounds;
  clips_.push_back({inside, within ? Corners<float>{item.corner_radii.top_left * scale_,
                                                    item.corner_radii.top_right * scale_,
                                                    item.corner_radii.bottom_right * scale_,
                                                    item.corner_radii.bottom_left * scale_}
                                   : outer.radii});
}

void Renderer::draw_quad(const QuadItem& item) {
  Bounds rect = scaled(item.bounds, scale_);
  if (is_empty(rect)) return;
  float opacity = opacities_.back();
  const Edges<float>& b = item.border_widths;
  bool has_border = (b.top > 0 || b.right > 0 || b.bottom > 0 || b.left > 0) &&
                    !item.border_color.is_transparent();
  if (item.background.gradient) {
    const LinearGradient& g = *item.background.gradient;
    Instance& fill = add_instance(kGradient, rect);
    put(fill.radii, item.corner_radii, scale_);
    put(fill.color0, to_rgba(g.from.color), opacity);
    put(fill.color1, to_rgba(g.to.color), opacity);
    put(fill.params, kGradient, g.angle, g.from.position, g.to.position);
    if (!has_border) return;
  } else if (!item.background.is_visible() && !has_border) {
    return;
  }
  Instance& quad = add_instance(kFill, rect);
  put(quad.radii, item.corner_radii, scale_);
  put(quad.borders, b.top * scale_, b.right * scale_, b.bottom * scale_, b.left * scale_);
  if (!item.background.gradient) put(quad.color0, to_rgba(item.background.color), opacity);
  put(quad.color1, to_rgba(item.border_color), opacity);
  quad.params[1] = item.border_style == BorderStyle::Dashed ? 1.0f : 0.0f;
}

void Renderer::draw_shadow(const ShadowItem& item) {
  if (item.color.is_transparent()) return;
  float sigma = std::max(0.0f, item.blur) * scale_ / 2;
  Bounds box = scaled(item.bounds, scale_);
  Point offset{item.offset.x * scale_, item.offset.y * scale_};
  float spread = item.spread * scale_;
  Corners<float> radii{item.corner_radii.top_left * scale_, item.corner_radii.top_right * scale_,
                       item.corner_radii.bottom_right * scale_,
                       item.corner_radii.bottom_left * scale_};
  if (item.inset) {
    Bounds hole = inflate(box, -spread);
    hole.origin.x += offset.x;
    hole.origin.y += offset.y;
    Instance& shadow = add_instance(kInsetShadow, box);
    put(shadow.radii, radii, 1);
    put(shadow.borders, grow(radii, -spread), 1);
    put(shadow.extra, hole);
    put(shadow.color0, to_rgba(item.color), opacities_.back());
    shadow.params[1] = sigma;
    return;
  }
  Bounds shape = inflate(box, spread);
  shape.origin.x += offset.x;
  shape.origin.y += offset.y;
  if (is_empty(shape)) return;
  Instance& shadow = add_instance(kShadow, inflate(shape, 3 * sigma + 1));
  put(shadow.radii, grow(radii, spread), 1);
  put(shadow.extra, shape);
  put(shadow.color0, to_rgba(item.color), opacities_.back());
  shadow.params[1] = sigma;
}

const Renderer::GlyphEntry& Renderer::glyph(FontId font, std::uint32_t id, float pixel_size) {
  int size_key = static_cast<int>(std::lround(pixel_size * kSizeSteps));
  GlyphKey key{font, id, size_key};
  if (auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
  GlyphEntry entry;
  if (auto bitmap = fonts_.rasterize_glyph(font, id, size_key / kSizeSteps)) {
    TextureAtlas& atlas = bitmap->color ? color_atlas_ : mask_atlas_;
    auto slot = atlas.add(bitmap->width, bitmap->height, bitmap->pixels.data());
    if (!slot) {
      // The atlas is full: draw what uses it, then start it again with this glyph.
      flush();
      atlas.clear();
      std::erase_if(glyphs_, [&](const auto& g) { return g.second.color == bitmap->color; });
      slot = atlas.add(bitmap->width, bitmap->height, bitmap->pixels.data());
    }
    if (slot) entry = {true, bitmap->color, *slot, bitmap->left, bitmap->top};
  }
  return glyphs_.emplace(key, entry).first->second;
}

void Renderer::draw_glyphs(const GlyphRunItem& item) {
  if (item.color.is_transparent() || !(item.font_size > 0)) return;
  float opacity = opacities_.back();
  Rgba color = to_rgba(item.color);
  float atlas = static_cast<float>(kAtlasSize);
  for (const Glyph& g : item.glyphs) {
    const GlyphEntry& entry = glyph(g.font, g.id, item.font_size * scale_);
    if (!entry.present || entry.slot.width == 0) continue;
    // Whole device pixels keep the coverage crisp.
    float x = std::round(g.origin.x * scale_) + static_cast<float>(entry.left);
    float y = std::round(g.origin.y * scale_) - static_cast<float>(entry.top);
    Bounds rect{{x, y},
                {static_cast<float>(entry.slot.width), static_cast<float>(entry.slot.height)}};
    Instance& instance = add_instance(entry.color ? kPicture : kMask, rect,
                                      entry.color ? color_atlas_.texture() : 0);
    put(instance.extra, entry.slot.x / atlas, entry.slot.y / atlas,
        (entry.slot.x + entry.slot.width) / atlas, (entry.slot.y + entry.slot.height) / atlas);
    put(instance.color0, color, opacity);
  }
}

void Renderer::draw_underline(const UnderlineItem& item) {
  if (item.color.is_transparent() || !(item.width > 0)) return;
  float thickness = std::max(1.0f, std::round(item.thickness * scale_));
  Bounds rect{{item.origin.x * scale_, std::round(item.origin.y * scale_)},
              {item.width * scale_, thickness}};
  Instance& line = add_instance(kFill, rect);
  put(line.color0, to_rgba(item.color), opacities_.back());
}

std::expected<std::string, std::string> Renderer::load_bytes(const std::string& source,
                                                             bool asset) const {
  if (!asset) return read_file(source);
  if (!assets_) return std::unexpected("no assets to load \"" + source + "\" from");
  auto loaded = assets_->load(source);
  if (!loaded) return std::unexpected(loaded.error().text);
  if (!*loaded) return std::unexpected("the asset \"" + source + "\" does not exist");
  return std::string((*loaded)->view());
}

Renderer::Texture Renderer::upload(const std::vector<std::uint8_t>& rgba, int width, int height) {
  Texture texture{0, width, height};
  glGenTextures(1, &texture.id);
  glBindTexture(GL_TEXTURE_2D, texture.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               rgba.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

std::expected<Renderer::Texture, std::string> Renderer::load_texture(
    const std::string& source, bool asset,
    const std::function<std::expected<Pixels, std::string>(std::string_view)>& decode) {
  auto bytes = load_bytes(source, asset);
  if (!bytes) return std::unexpected(bytes.error());
  auto pixels = decode(*bytes);
  if (!pixels) return std::unexpected(pixels.error());
  return upload(pixels->rgba, pixels->width, pixels->height);
}

const Renderer::Texture* Renderer::image_texture(const ImageItem& item) {
  auto [found, inserted] = images_.try_emplace(std::make_pair(item.asset, item.source));
  Picture& picture = found->second;
  if (inserted) {
    // Read and decoded on a thread of its own; a later frame shows it. Assets are in
    // memory and read here.
    if (!item.asset) {
      picture.decoding = std::async(std::launch::async,
                                    [path = item.source]() -> std::expected<Pixels, std::string> {
                                      auto bytes = read_file(path);
                                      if (!bytes) return std::unexpected(bytes.error());
                                      return decode_image(*bytes);
                                    });
    } else if (auto bytes = load_bytes(item.source, true)) {
      picture.decoding = std::async(std::launch::async,
                                    [bytes = std::move(*bytes)] { return decode_image(bytes); });
    } else {
      picture.texture = std::unexpected(bytes.error());
      kestrov_kernel::log::warn(kTarget, "{}", bytes.error());
    }
    if (picture.decoding.valid()) {
      ++stats_.pictures_pending;
      return nullptr;
    }
  }
  if (picture.decoding.valid()) {
    if (picture.decoding.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ++stats_.pictures_pending;
      return nullptr;
    }
    auto pixels = picture.decoding.get();
    if (pixels) {
      picture.texture = upload(pixels->rgba, pixels->width, pixels->height);
    } else {
      // Logged once: a picture that cannot be shown is remembered as such.
      kestrov_kernel::log::warn(kTarget, "{}", pixels.error());
      picture.texture = std::unexpected(pixels.error());
    }
  }
  return picture.texture && *picture.texture ? &**picture.texture : nullptr;
}

void Renderer::finish_pictures() {
  for (auto& [key, picture] : images_) {
    if (picture.decoding.valid()) picture.decoding.wait();
  }
}

void Renderer::draw_image(const ImageItem& item) {
  Bounds bounds = scaled(item.bounds, scale_);
  if (is_empty(bounds)) return;
  const Texture* texture = image_texture(item);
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
  Instance& instance = add_instance(kPicture, rect, texture->id);
  put(instance.radii, item.corner_radii, scale_);
  put(instance.extra, u0, v0, u1, v1);
  put(instance.color0, 1, 1, 1, opacities_.back());
}

const Renderer::Texture* Renderer::svg_texture(const SvgItem& item, int width, int height) {
  auto key = std::make_tuple(item.path, width, height);
  auto found = svgs_.find(key);
  if (found == svgs_.end()) {
    auto texture = load_texture(item.path, true, [&](std::string_view bytes) {
      return rasterize_svg(bytes, width, height);
    });
    if (!texture) kestrov_kernel::log::warn(kTarget, "{}", texture.error());
    found = svgs_.emplace(key, std::move(texture)).first;
  }
  return found->second ? &*found->second : nullptr;
}

void Renderer::draw_svg(const SvgItem& item) {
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
  const Texture* texture = svg_texture(item, width, height);
  if (!texture) return;
  Instance& instance = add_instance(kTinted, rect, texture->id);
  put(instance.extra, 0, 0, 1, 1);
  put(instance.color0, to_rgba(item.color), opacities_.back());
  instance.params[1] = t.rotation;
}

void Renderer::draw_path(const PathItem& item) {
  if (item.color.is_transparent()) return;
  std::vector<Point> triangles = item.stroke ? stroke_triangles(item.verbs, *item.stroke, scale_)
                                             : fill_triangles(item.verbs, scale_);
  if (triangles.empty()) return;
  flush();
  glUseProgram(path_program_.id());
  glUniform2f(path_uniforms_.viewport, viewport_.width, viewport_.height);
  Rgba c = to_rgba(item.color);
  glUniform4f(path_uniforms_.color, c.r, c.g, c.b, c.a * opacities_.back());
  const Clip& clip = clips_.back();
  glUniform4f(path_uniforms_.clip, clip.bounds.origin.x, clip.bounds.origin.y,
              clip.bounds.size.width, clip.bounds.size.height);
  glUniform4f(path_uniforms_.clip_radii, clip.radii.top_left, clip.radii.top_right,
              clip.radii.bottom_right, clip.radii.bottom_left);
  glBindVertexArray(path_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, path_buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(Point)),
               triangles.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles.size()));
  ++stats_.draw_calls;
}

void Renderer::flush() {
  if (batch_.empty()) return;
  glUseProgram(quad_program_.id());
  glUniform2f(quad_uniforms_.viewport, viewport_.width, viewport_.height);
  glUniform1i(quad_uniforms_.mask_atlas, 0);
  glUniform1i(quad_uniforms_.color_texture, 1);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, mask_atlas_.texture());
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, batch_texture_ ? batch_texture_ : blank_texture_);
  glBindVertexArray(quad_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, quad_buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(Instance)),
               batch_.data(), GL_STREAM_DRAW);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(batch_.size()));
  glActiveTexture(GL_TEXTURE0);
  ++stats_.draw_calls;
  stats_.instances += batch_.size();
  batch_.clear();
  batch_texture_ = 0;
  stats_.gl_errors += check_errors("drawing a batch of boxes");
}

}  // namespace toolkit::gl
