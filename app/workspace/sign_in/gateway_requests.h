#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kernel/json_text.h"

// The local core's own sign-in (its model gateway's OAuth flow): the requests the window
// sends to the core and the status answer it reads back.
namespace kestrov_ide::workspace::sign_in {

inline constexpr std::string_view GATEWAY_LOGIN_METHOD = "account/gatewayOAuth/login";
inline constexpr std::string_view GATEWAY_READ_METHOD = "account/gatewayOAuth/read";
inline constexpr std::string_view GATEWAY_CANCEL_METHOD = "account/gatewayOAuth/cancel";

// {"deviceAuth": false}: the core opens the browser flow, not the device-code one.
kestrov_kernel::Json gateway_login_params();
// {}
kestrov_kernel::Json gateway_read_params();
// null
kestrov_kernel::Json gateway_cancel_params();

// The answer of the status read.
struct GatewayOAuthStatus {
  std::string provider_name;
  std::optional<std::string> error;
  bool required = false;
  // Nothing is left to do: no sign-in is required, or the required one has succeeded.
  bool done = true;

  bool operator==(const GatewayOAuthStatus&) const = default;
};

// Reads "providerName" (text, else empty), "error" (text, else none), "required" (boolean,
// else false) and "status": a required sign-in is done only when "status" is exactly
// "succeeded". A member of another type counts as absent; an answer that is no object reads
// as an empty one.
GatewayOAuthStatus parse_gateway_oauth_status(const kestrov_kernel::Json& answer);

}  // namespace kestrov_ide::workspace::sign_in
