#pragma once

#include <string>

#include "kernel/result.h"

// Hands a checked address to the desktop's browser.
namespace kestrov_ide::workspace::sign_in {

struct BrowserOpenError {
  // "Could not open the browser: …", in the UI's language.
  std::string text;
};

// Runs `xdg-open` (found on PATH) with the address as its one argument and waits for it to
// end; blocks, so it belongs on a worker thread. Only addresses that passed
// `checked_sign_in_address` come here.
kestrov_kernel::Result<void, BrowserOpenError> open_in_browser(const std::string& address);

}  // namespace kestrov_ide::workspace::sign_in
