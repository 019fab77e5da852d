#pragma once

#include "app/workspace/frame/workbench_fit.h"
#include "app/workspace/frame/workbench_tab.h"

// What the workbench's layout operations do to the two flags behind it: `right_hidden`
// (the user folded it; kept in state.json) and `workbench_forced` (opened in a window
// too narrow for it, so it floats over the chat; never kept). Pure decisions: the
// window applies them, saves the state when asked and redraws.
namespace kestrov_ide::workspace::frame {

struct LayoutChange {
  bool right_hidden = false;
  bool workbench_forced = false;
  bool save_state = false;  // `right_hidden` changed: write state.json
  bool operator==(const LayoutChange&) const = default;
};

// The workbench's show/hide toggle (the title bar's and the status bar's button, the
// key). Shown beside the chat: folds it and remembers that. Floating over a narrow
// window: folds it for now only. Hidden: shows it, floating when it does not fit.
LayoutChange toggle_workbench(const WorkbenchView& view, float window_width);

// Shows the workbench: forgets a fold (saving), and forces it open over the chat when
// the chat would keep less than 520 px. Never hides it. Opening a tab and re-checking
// the chat's width after a page change both come down to this.
LayoutChange show_workbench(const WorkbenchView& view, float window_width);

// What a frame does on its own: a window grown wide enough drops the force, so the
// workbench simply stands beside the chat.
bool settle_workbench_forced(const WorkbenchView& view, float window_width);

// Whether toggling `asked` folds the workbench: it shows that tab already. The
// terminal's tab never folds it: toggling it then only focuses the terminal.
bool tab_toggle_folds(const WorkbenchView& view, float window_width, WorkbenchTab current,
                      WorkbenchTab asked);

}  // namespace kestrov_ide::workspace::frame
