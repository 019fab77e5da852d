#pragma once

#include <array>
#include <cstdint>

#include "toolkit/element/element.h"
#include "toolkit/forward.h"

// What the window frame leaves to the rest of the window: the regions it lays out and
// the layers it stacks, each filled by the part of the window that owns it. An empty
// element leaves a region empty and a layer out.
namespace kestrov_ide::workspace::frame {

// The layers over the window's content, bottom to top.
enum class OverlayLayer : std::uint8_t {
  DeskSheets,     // sheets sliding over the desk
  Palette,        // the command palette
  Overlays,       // the window's popover pages
  AgentsCentre,   // the agents centre
  RenameDialog,   // renaming a session
  Dialogs,        // update, sign-in and commit dialogs
  PluginSurface,  // an open plugin surface
  Lightbox,       // an image over everything else
};
inline constexpr std::array<OverlayLayer, 8> OVERLAY_ORDER = {
    OverlayLayer::DeskSheets,    OverlayLayer::Palette,      OverlayLayer::Overlays,
    OverlayLayer::AgentsCentre,  OverlayLayer::RenameDialog, OverlayLayer::Dialogs,
    OverlayLayer::PluginSurface, OverlayLayer::Lightbox,
};

// What shows in the desk centre.
enum class DeskCentre : std::uint8_t {
  Overlay,  // a full page covering the desk
  File,     // a file in the editor
  Session,  // the session
  Page,     // a desk page
  Split,    // the session beside a desk page
};
DeskCentre desk_centre(std::uint8_t desk_overlay, std::uint8_t desk_page, bool desk_split,
                       bool editor_file_open);

// The hooks the frame calls while it builds one frame, in its order. Each runs on the
// UI thread inside the window's render.
class FrameSlots {
 public:
  virtual ~FrameSlots() = default;

  // Runs first, before any element is built: the desk settles what it will show.
  virtual void prepare_desk(toolkit::Window&, toolkit::App&) {}
  // The title bar's row; by default the product label.
  virtual toolkit::AnyElement title_bar_content(toolkit::Window& window, toolkit::App& app,
                                                bool workbench_shown, float window_width);
  virtual toolkit::AnyElement sidebar(toolkit::Window&, toolkit::App&, float /*window_width*/) {
    return {};
  }
  virtual toolkit::AnyElement session_view(toolkit::Window&, toolkit::App&) { return {}; }
  virtual toolkit::AnyElement desk_page(toolkit::Window&, toolkit::App&, std::uint8_t /*page*/) {
    return {};
  }
  virtual toolkit::AnyElement desk_overlay(toolkit::Window&, toolkit::App&, std::uint8_t /*kind*/) {
    return {};
  }
  virtual toolkit::AnyElement file_view(toolkit::Window&, toolkit::App&) { return {}; }
  virtual toolkit::AnyElement workbench(toolkit::Window&, toolkit::App&, float /*width*/,
                                        bool /*floating*/) {
    return {};
  }
  virtual toolkit::AnyElement terminal_panel(toolkit::Window&, toolkit::App&) { return {}; }
  // Under the desk while the bottom terminal is hidden in a project: the bar that opens it.
  virtual toolkit::AnyElement terminal_bar(toolkit::Window&, toolkit::App&) { return {}; }
  // Items of the status bar after the engine's state.
  virtual toolkit::AnyElement status_items(toolkit::Window&, toolkit::App&) { return {}; }
  // The performance overlay, under every other layer.
  virtual toolkit::AnyElement perf_overlay(toolkit::Window&, toolkit::App&) { return {}; }
  virtual toolkit::AnyElement overlay(toolkit::Window&, toolkit::App&, OverlayLayer) { return {}; }
};

// The title bar's default row: the product mark and "KESTROV".
toolkit::AnyElement product_label(const toolkit::App& app);

}  // namespace kestrov_ide::workspace::frame
