#include "app/workspace/frame/workbench_moves.h"

namespace kestrov_ide::workspace::frame {

namespace {

LayoutChange unchanged(const WorkbenchView& view) {
  return {.right_hidden = view.right_hidden, .workbench_forced = view.workbench_forced};
}

}  // namespace

LayoutChange toggle_workbench(const WorkbenchView& view, float window_width) {
  if (!workbench_fits_beside_chat(view, window_width).shown)
    return show_workbench(view, window_width);
  LayoutChange change = unchanged(view);
  if (!workbench_fits(view.widths, window_width)) {
    change.workbench_forced = false;
  } else {
    change.right_hidden = true;
    change.save_state = !view.right_hidden;
  }
  return change;
}

LayoutChange show_workbench(const WorkbenchView& view, float window_width) {
  LayoutChange change = unchanged(view);
  change.right_hidden = false;
  change.save_state = view.right_hidden;
  if (!workbench_fits(view.widths, window_width)) change.workbench_forced = true;
  return change;
}

bool settle_workbench_forced(const WorkbenchView& view, float window_width) {
  return view.workbench_forced && !workbench_fits(view.widths, window_width);
}

bool tab_toggle_folds(const WorkbenchView& view, float window_width, WorkbenchTab current,
                      WorkbenchTab asked) {
  return asked != WorkbenchTab::Terminal && current == asked &&
         workbench_fits_beside_chat(view, window_width).shown;
}

}  // namespace kestrov_ide::workspace::frame
