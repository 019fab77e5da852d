#pragma once

#include <string>
#include <string_view>

// The user-facing wording of errors from the local core, the model gateway and the cloud.
namespace kestrov_ide::workspace::sign_in {

// A raw error text the user can act on (a failed gateway login, a missing sign-in, model
// metadata not loaded yet, an empty wallet, no models) becomes a short instruction in the
// UI language; any other text comes back unchanged. Pure.
std::string friendly_core_error(std::string_view text);

}  // namespace kestrov_ide::workspace::sign_in
