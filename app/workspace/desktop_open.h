#pragma once

#include <string>

#include "toolkit/forward.h"

namespace kestrov_ide::workspace {

class Workspace;

// Hands an address that passed its check to the desktop, off the UI thread; when the
// desktop cannot open it, the window shows why as an error notice.
void open_checked_address(std::string address, toolkit::Context<Workspace>& cx);

}  // namespace kestrov_ide::workspace
