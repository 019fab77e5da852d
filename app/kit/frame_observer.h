#pragma once

#include "toolkit/forward.h"

// How animations get their frames: no ticker wakes the window. After each frame of the
// main window the observer clears `animation_drawn`; when something moved in that frame
// and motion is not still, it asks for one more frame, which the platform draws at the
// next display refresh. Once the last animated element is gone, or the window is
// inactive, or motion is reduced, the window rests.
namespace kestrov_ide::kit {

// The step run after every frame of `window`.
void frame_observer(toolkit::Window& window);

// Runs `frame_observer` after every frame `window` draws from now on. Install it once,
// on the main window.
void install_frame_observer(toolkit::Window& window);

}  // namespace kestrov_ide::kit
