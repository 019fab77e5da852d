#pragma once

#include <cstdint>
#include <string>

#include "app/workspace/frame/frame_slots.h"
#include "app/workspace/frame/status_bar.h"
#include "app/workspace/frame/workbench_fit.h"
#include "toolkit/element/div.h"
#include "toolkit/element/interactivity.h"
#include "toolkit/forward.h"
#include "widgets/resize_handle.h"

// The main window's frame, top to bottom: the 44-px title bar, the body (sidebar, desk
// centre, workbench), a terminal docked at the bottom (or, hidden, its bar), the status
// bar; then the layers over it in OVERLAY_ORDER, the notice, and the window's prompts on
// top.
namespace kestrov_ide::workspace::frame {

inline constexpr float TITLE_BAR_HEIGHT = 44;

// Everything the frame reads, taken from the window's state for one frame.
struct FrameInputs {
  WorkbenchView layout;
  std::uint8_t desk_overlay = 0;
  StatusBarInputs status;
  std::uint8_t notice_kind = 0;
  std::string notice_text;  // empty: no notice
};

// What the frame's own controls do.
struct FrameHandlers {
  widgets::ResizeHandler set_side_width;  // the sidebar's divider, clamped
  toolkit::ClickHandler toggle_workbench;
  toolkit::ClickHandler dismiss_notice;
  toolkit::ClickHandler restart_core;  // the status bar's engine state
};

// The widths the sidebar's divider allows in a window `window_width` wide: 200 px up to a
// third of the window.
float clamp_side_width(float width, float window_width);

// The frame's root ("workspace"); the window adds its key context and handlers to it.
toolkit::Div& render_frame(const FrameInputs& inputs, FrameSlots& slots,
                           const FrameHandlers& handlers, toolkit::Window& window,
                           toolkit::App& app);

}  // namespace kestrov_ide::workspace::frame
