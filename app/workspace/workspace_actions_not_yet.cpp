// Actions whose work belongs to parts of the window that have not come yet: each says so in
// the notice. A part that comes moves its actions out of this list into its own file.
#include "app/workspace/workspace_actions.h"

namespace kestrov_ide::workspace {

#define KESTROV_NOT_YET(Action)                                             \
  template <>                                                               \
  void Workspace::on_root_action(const Action&, toolkit::Window&, Cx& cx) { \
    show_not_available_yet(cx);                                             \
  }

// Pages and sheets: Extensions, the board, the web preview, the computer-use permissions.
KESTROV_NOT_YET(ShowExtensions)
KESTROV_NOT_YET(ShowBoard)
KESTROV_NOT_YET(ShowPreview)
KESTROV_NOT_YET(ShowPermissions)
// The project folder picker.
KESTROV_NOT_YET(OpenFolder)
// The account's site pages and the sign-out question.
KESTROV_NOT_YET(OpenDashboard)
KESTROV_NOT_YET(OpenTopUp)
KESTROV_NOT_YET(ChatSignOut)
KESTROV_NOT_YET(SignOutAccount)
// Plugins.
KESTROV_NOT_YET(OpenPluginTips)
KESTROV_NOT_YET(OpenPluginUsage)
KESTROV_NOT_YET(OpenPluginPrompts)
// The tab strip's new, reopened and closed tabs.
KESTROV_NOT_YET(NewTab)
KESTROV_NOT_YET(ReopenTab)
KESTROV_NOT_YET(CloseTab)
// The split view, the terminal panel, the Roverar and the suggestion models.
KESTROV_NOT_YET(ToggleSplit)
KESTROV_NOT_YET(ToggleTerminal)
KESTROV_NOT_YET(ToggleHarness)
KESTROV_NOT_YET(PickSuggestModel)
// Compacting a session.
KESTROV_NOT_YET(kestrov_menu::CompactSession)

#undef KESTROV_NOT_YET

}  // namespace kestrov_ide::workspace
