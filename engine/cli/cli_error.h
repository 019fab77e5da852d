#pragma once

#include <string>
#include <string_view>

namespace kestrov_ide_engine::cli {

// True when a failure text (an error message, an HTTP error body, a command's error output)
// reads as "not signed in" or "no longer signed in": it holds, ignoring ASCII case, one of
// "401", "403", "unauthorized", "forbidden", "not signed in", "not logged in", "gateway
// sign-in required", "gateway oauth authentication failed", "authentication required",
// "invalid token", "token expired", "revoked", "no token" or "sign in".
bool classify_auth_error(std::string_view text);

// The one line of a failed command-line run that the user sees: the first line of the trimmed
// error output, without the CLI's "Lỗi: " and then "Error: " labels in front.
std::string clean_cli_error(std::string_view text);

}  // namespace kestrov_ide_engine::cli
