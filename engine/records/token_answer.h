#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrov_ide_engine::records {

// The access token the CLI holds, with the address of the service that accepts it.
struct CoreCredentials {
  std::string token;
  // Without trailing "/".
  std::string base_url;
  bool operator==(const CoreCredentials&) const = default;
};

// Reads what `kestrov token --json` printed: one JSON object whose string members "token" (not
// blank) and "base_url" (beginning with "http") are taken trimmed; none when the output holds
// no usable token.
std::optional<CoreCredentials> parse_token_answer(std::string_view output);

}  // namespace kestrov_ide_engine::records
