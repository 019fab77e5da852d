#pragma once

#include <array>
#include <cstddef>
#include <expected>
#include <memory>
#include <optional>
#include <span>

#include "toolkit/geometry.h"
#include "toolkit/renderer/renderer_error.h"
#include "toolkit/scene/scroll_copy.h"

namespace toolkit {
class AssetSource;
class DisplayList;
class FontSystem;
}  // namespace toolkit

namespace toolkit::gl {

class GpuCache;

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
  static std::expected<std::unique_ptr<Renderer>, RendererError> create(FontSystem& fonts,
                                                                        const AssetSource* assets);
  static std::expected<std::unique_ptr<Renderer>, RendererError> create(
      std::shared_ptr<GpuCache> cache);
  virtual ~Renderer() = default;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws `list` over the framebuffer's contents; `pixel_size` is the framebuffer's
  // size in device pixels, `scale` device pixels per logical pixel.
  virtual void draw(const DisplayList& list, Size pixel_size, float scale) = 0;
  // Draws `list` into a picture of the window the renderer keeps between frames, then
  // copies that picture whole onto the framebuffer (so a window the desktop uncovered
  // shows everything). Only the `damage` regions (logical pixels) are drawn anew, each
  // over what the framebuffer holds there (the window's background, just cleared); the
  // rest keeps what earlier frames drew. All of it is drawn anew on the first frame and
  // when the size or the scale changed; pictures that were still being decoded are
  // drawn again where they are. With `scroll`, the kept pixels of its viewport are first
  // copied by its offset, and what of the viewport the copy does not fill is drawn anew
  // too; when the offset is not a whole number of device pixels, the scroll's `instead`
  // is drawn in place of the damage.
  virtual void draw_damaged(const DisplayList& list, Size pixel_size, float scale,
                            std::span<const Bounds> damage,
                            std::optional<ScrollCopy> scroll = std::nullopt) = 0;

  // A window's framebuffer that keeps its pixels from frame to frame.
  struct KeptFramebuffer {
    // How many frames of this renderer ago its pixels were drawn: 1 for the last frame,
    // 0 when they are undefined.
    int age = 0;
    // What is under everything drawn: premultiplied RGBA, components 0 to 1.
    std::array<float, 4> background{1, 1, 1, 1};
  };
  // Draws `list` straight into a framebuffer that still holds an earlier frame, copying
  // nothing: only the `damage` regions (logical pixels) and what changed since the frame
  // the framebuffer holds are cleared to the background and drawn anew. All of it is
  // drawn anew when the age is 0 or older than the frames the renderer remembers, on the
  // first frame and when the size, the scale or the background changed; pictures that
  // were still being decoded are drawn again where they are. A `scroll` is copied as
  // draw_damaged copies it when the framebuffer holds the last frame and the driver
  // copies within it; else its `instead` is drawn in place of the damage.
  virtual void draw_into_kept(const DisplayList& list, Size pixel_size, float scale,
                              std::span<const Bounds> damage, const KeptFramebuffer& framebuffer,
                              std::optional<ScrollCopy> scroll = std::nullopt) = 0;

  struct FrameStats {
    std::size_t draw_calls = 0;
    std::size_t instances = 0;
    std::size_t gl_errors = 0;  // counted in debug builds
    // Pictures left out because they are still being decoded: draw again later.
    std::size_t pictures_pending = 0;
    // Device pixels that translucent layers cleared and blended back.
    std::size_t layer_pixels = 0;
  };
  virtual const FrameStats& last_frame() const = 0;
  // Waits until the pictures being decoded are ready (for a picture of a window that
  // must show everything, like a screenshot); the next frame draws them.
  virtual void finish_pictures() = 0;

 protected:
  Renderer() = default;
};

}  // namespace toolkit::gl
