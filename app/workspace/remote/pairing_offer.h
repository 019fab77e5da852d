#pragma once

#include <optional>
#include <string>

// The offer another computer uses to pair with this one, while it is shown.
namespace kestrov_ide::workspace::remote {

struct PairingOffer {
  std::string pairing_code;
  std::string pairing_link;
  // The code to type by hand, when the relay gives one.
  std::optional<std::string> manual_code;
  // When the offer runs out, as the relay wrote it.
  std::string expires_at;
  bool has_key = false;
  bool operator==(const PairingOffer&) const = default;
};

}  // namespace kestrov_ide::workspace::remote
