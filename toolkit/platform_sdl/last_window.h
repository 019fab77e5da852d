#pragma once

#include "toolkit/app/app.h"

namespace toolkit::sdl {

// The desktop program's rule: the app quits (running its quit handlers) once its last
// window has closed. Holds while the subscription lives.
Subscription quit_when_last_window_closes(App& cx);

}  // namespace toolkit::sdl
