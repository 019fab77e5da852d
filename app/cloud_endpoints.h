#pragma once

#include <string>
#include <string_view>

#include "engine/chat_ai/chat_client.h"

// Where the Chat AI service and the product site are, and who is calling them.
namespace kestrov_ide {

// The service's own hosts, fixed when the program is built; KESTROV_API and KESTROV_SITE
// point a run elsewhere.
inline constexpr std::string_view DEFAULT_API_BASE = "https://api.kestrov.ai";
inline constexpr std::string_view DEFAULT_SITE_BASE = "https://kestrov.ai";
// The application's version, as the core and the service are told.
inline constexpr std::string_view APP_VERSION = "1.0.32";

// The variable's value when it is set, valid UTF-8 and not blank (returned untrimmed), else
// the default.
std::string env_or_default(const char* name, std::string_view fallback);

// Whether an API address may carry the account's tokens: any address but plain http:// to
// a host other than 127.0.0.1, localhost or [::1] (a local test server).
bool api_base_is_safe(std::string_view address);

// This computer's name: COMPUTERNAME when set (even blank), else what `hostname` prints,
// else "Computer".
std::string device_name();

// Reads the environment afresh on every call (nothing is cached). An http:// KESTROV_API
// to a remote host would send tokens in clear: it is logged and the default is used.
kestrov_ide_engine::chat_ai::ChatClientConfig read_cloud_endpoints();

}  // namespace kestrov_ide
