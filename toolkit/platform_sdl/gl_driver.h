#pragma once

namespace toolkit::sdl {

// Keeps Mesa's EGL and its software driver loaded for the life of the process. SDL
// unloads the GL driver with the last window; the next window would load it again,
// and Mesa leaves memory held in its globals, which leak checkers then report.
// Returns whether the driver was found.
bool keep_gl_driver_loaded();

}  // namespace toolkit::sdl
