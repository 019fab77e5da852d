#include "app/workspace/frame/workbench_fit.h"

#include <algorithm>

namespace kestrov_ide::workspace::frame {

float sidebar_width(const PanelWidths& widths, float window_width) {
  if (widths.side_hidden) return HIDDEN_SIDEBAR_WIDTH;
  const float cap = std::max(window_width / 3, SIDEBAR_CAP_FLOOR);
  return std::min(widths.side_width.value_or(DEFAULT_SIDEBAR_WIDTH), cap);
}

float workbench_width(const PanelWidths& widths) {
  return std::clamp(widths.right_split_width.value_or(DEFAULT_WORKBENCH_WIDTH), MIN_WORKBENCH_WIDTH,
                    MAX_WORKBENCH_WIDTH);
}

float chat_width_beside_workbench(const PanelWidths& widths, float window_width) {
  return window_width - sidebar_width(widths, window_width) - workbench_width(widths) -
         WORKBENCH_GAP;
}

bool workbench_fits(const PanelWidths& widths, float window_width) {
  return chat_width_beside_workbench(widths, window_width) >= MIN_CHAT_WIDTH;
}

bool page_hides_workbench(std::uint8_t desk_page) {
  switch (desk_page) {
    case 3:
    case 4:
    case 5:
    case 7:
    case 8:
    case 11:
      return true;
    default:
      return false;
  }
}

namespace {

bool workbench_shown(const WorkbenchView& view, float window_width) {
  if (!view.desk_split && !view.editor_file_open && page_hides_workbench(view.desk_page))
    return false;
  // A terminal at the side or a docked preview gives the workbench something to show
  // even without project tools.
  const bool side_content = (view.terminal_shown && !view.terminal_docked_bottom) ||
                            (view.preview_docked && view.desk_page != PREVIEW_PAGE);
  if ((view.chat_engine || !view.project_open) && !side_content) return false;
  if (view.right_hidden) return false;
  if (view.workbench_forced) return true;
  return workbench_fits(view.widths, window_width);
}

}  // namespace

WorkbenchFit workbench_fits_beside_chat(const WorkbenchView& view, float window_width) {
  WorkbenchFit fit;
  const float side = sidebar_width(view.widths, window_width);
  fit.shown = workbench_shown(view, window_width);
  fit.floating = fit.shown && !workbench_fits(view.widths, window_width);
  fit.chat_width = window_width - side;
  if (fit.shown && !fit.floating)
    fit.chat_width -= docked_workbench_width(view.widths, window_width) + WORKBENCH_GAP;
  return fit;
}

float docked_workbench_width(const PanelWidths& widths, float window_width) {
  return std::min(workbench_width(widths), std::max(MIN_WORKBENCH_PANEL, window_width - 72));
}

float floating_workbench_width(const PanelWidths& widths, float window_width) {
  return std::max(MIN_WORKBENCH_PANEL,
                  window_width - sidebar_width(widths, window_width) - WORKBENCH_GAP);
}

}  // namespace kestrov_ide::workspace::frame
