#pragma once

#include <cstdint>
#include <optional>

// The window's layout rule: the sidebar on the left, the chat in the middle, the
// workbench on the right, and the chat never narrower than 520 px beside the workbench.
// When the window is too narrow, the workbench either folds away or, forced open by
// the user, floats over the chat.
namespace kestrov_ide::workspace::frame {

inline constexpr float MIN_CHAT_WIDTH = 520;
inline constexpr float HIDDEN_SIDEBAR_WIDTH = 8;
inline constexpr float DEFAULT_SIDEBAR_WIDTH = 280;
inline constexpr float SIDEBAR_CAP_FLOOR = 200;
inline constexpr float DEFAULT_WORKBENCH_WIDTH = 400;
inline constexpr float MIN_WORKBENCH_WIDTH = 320;
inline constexpr float MAX_WORKBENCH_WIDTH = 720;
inline constexpr float WORKBENCH_GAP = 16;
// The narrowest a workbench panel is drawn, docked or floating.
inline constexpr float MIN_WORKBENCH_PANEL = 280;

// The stored widths and folds of the side panels.
struct PanelWidths {
  std::optional<float> side_width;
  bool side_hidden = false;
  std::optional<float> right_split_width;
};

// The sidebar's width in a window `window_width` wide: the strip when hidden, else the
// stored width (280 by default) but at most a third of the window (never capped below
// 200). A stored width below 200 is used as it is.
float sidebar_width(const PanelWidths& widths, float window_width);
// The workbench's width: the stored width (400 by default) within 320..720.
float workbench_width(const PanelWidths& widths);
// What the chat keeps beside a docked workbench; may be negative.
float chat_width_beside_workbench(const PanelWidths& widths, float window_width);
// Whether the chat keeps at least 520 px beside a docked workbench.
bool workbench_fits(const PanelWidths& widths, float window_width);

// Desk pages that fill the centre and leave no room for the workbench: scheduled tasks,
// the inbox, Remote Control, settings, the board and usage.
bool page_hides_workbench(std::uint8_t desk_page);
// The web preview's own desk page: a docked preview gives the workbench nothing to show
// while the preview fills the centre.
inline constexpr std::uint8_t PREVIEW_PAGE = 6;

// What decides whether the workbench shows.
struct WorkbenchView {
  std::uint8_t desk_page = 0;
  bool desk_split = false;        // the desk shows its page beside the session
  bool editor_file_open = false;  // a file fills the centre in the editor
  bool chat_engine = false;       // Chat AI is the active engine: no project tools
  bool project_open = false;
  bool terminal_shown = false;
  bool terminal_docked_bottom = false;
  bool preview_docked = false;
  bool right_hidden = false;      // the user folded the workbench (persisted)
  bool workbench_forced = false;  // the user opened it in a window too narrow for it
  PanelWidths widths;
};

// Whether the workbench shows in a window `window_width` wide, and the width left for
// the chat (the desk centre) in the layout drawn.
struct WorkbenchFit {
  bool shown = false;
  bool floating = false;  // shown over the chat: forced open where it does not fit
  float chat_width = 0;
  bool operator==(const WorkbenchFit&) const = default;
};
WorkbenchFit workbench_fits_beside_chat(const WorkbenchView& view, float window_width);

// The panel's width when docked beside the chat and when floating over it.
float docked_workbench_width(const PanelWidths& widths, float window_width);
float floating_workbench_width(const PanelWidths& widths, float window_width);

}  // namespace kestrov_ide::workspace::frame
