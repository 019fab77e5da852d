#pragma once

#include "toolkit/elements.h"

// The parts over the session page and the chat area side by side: the three banners, the
// plan strip expanded, the editing bar, the voice bar while listening and transcribing,
// and the Roverar page with its set-up stub.
namespace kestrov_workspace_shots {

toolkit::AnyElement session_parts_page(toolkit::Window& window, toolkit::App& app);

}  // namespace kestrov_workspace_shots
