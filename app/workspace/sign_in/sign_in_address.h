#pragma once

#include <string>
#include <string_view>

#include "kernel/result.h"

// The check a sign-in address passes before the browser opens it. The address comes from a
// core, possibly one on another computer, so it is never trusted to be a web page.
namespace kestrov_ide::workspace::sign_in {

struct SignInAddressError {
  // "Did not open the sign-in address {}: …", in the UI's language.
  std::string text;
};

// The address itself when it is https to any host, or http to this computer ("localhost",
// 127.0.0.0/8 written as four decimal numbers, or [::1]); the scheme is matched ignoring ASCII
// case. Anything else is refused: other schemes, no host, a malformed port, and any white
// space, control character or backslash, which browsers and openers read in differing ways.
kestrov_kernel::Result<std::string, SignInAddressError> checked_sign_in_address(
    std::string_view address);

}  // namespace kestrov_ide::workspace::sign_in
