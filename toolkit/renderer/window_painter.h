#pragma once

#include <expected>
#include <optional>

#include "toolkit/app/app.h"
#include "toolkit/platform_sdl/sdl_window.h"
#include "toolkit/renderer/renderer.h"
#include "toolkit/renderer/renderer_error.h"

namespace toolkit::gl {

// Makes a desktop window show what its frames paint: a renderer of its own (made in the
// window's context on the first frame) draws the display list the window presented last
// at the window's scale factor. It draws anew only where the list differs from the one
// drawn before (everything when the size, the scale or the appearance changed): straight
// into the window where it keeps its pixels between frames, else onto a picture of the
// window it keeps and copies whole into the cleared window. The
// app's windows share one cache of glyphs, pictures and icons. Fails for a window
// that is not a desktop window.
std::expected<void, RendererError> paint_with_renderer(App& app, AnyWindowHandle window);

// The frames of one desktop window, each drawn anew only where its list paints differently
// from the last one drawn, as the window's painter draws them: straight into the drawable
// when it keeps its pixels, else over the renderer's kept picture. Where the renderer can
// copy within what it draws into, a scrolled container's pixels are copied and only what
// scrolled into view is drawn. For painters set with SdlWindow::set_keeping_painter.
class DamagedFrames {
 public:
  // Draws `list`; everywhere on the first frame and when `everything` (a new background).
  void draw(Renderer& renderer, const DisplayList& list, Size pixel_size, float scale,
            const sdl::SdlWindow::Drawable& drawable, bool everything = false);

 private:
  // What the window shows now.
  std::optional<DisplayList> drawn_;
};

}  // namespace toolkit::gl
