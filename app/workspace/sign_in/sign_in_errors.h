#pragma once

#include <string>
#include <string_view>

// How the window recognises and words a failed sign-in.
namespace kestrov_ide::workspace::sign_in {

// True when an error text (of a turn, a notice or a request) asks the user to sign in: it
// holds, ignoring ASCII case, "not signed in", "authentication required", "sign in or
// reconnect", "gateway sign-in required" or "gateway oauth authentication failed".
bool is_sign_in_error(std::string_view text);

// "The sign-in did not go through: {text}", in the UI's language.
std::string sign_in_failed_message(std::string_view text);

}  // namespace kestrov_ide::workspace::sign_in
