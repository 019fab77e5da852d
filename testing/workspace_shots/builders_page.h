#pragma once

#include "toolkit/elements.h"

// The Workspace's small builders side by side: run rows of each status, stat tiles, notes,
// Today rows and notices, Git file rows, the sign-in feature lines, the context
// categories' colours and the command tag.
namespace kestrov_workspace_shots {

toolkit::AnyElement builders_page(toolkit::Window& window, toolkit::App& app);

}  // namespace kestrov_workspace_shots
