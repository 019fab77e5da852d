#pragma once

#include <optional>
#include <string>

namespace kestrov_ide::workspace::remote {

// Another computer whose core this app drives, as the link to it stands.
struct RemoteTarget {
  std::string name;
  // Why the link to the other computer dropped.
  std::optional<std::string> link_error;
  // The other computer refused this app's key: it must be paired again.
  bool key_refused = false;
  bool link_up = false;
  // The other computer is present on the link.
  bool online = false;
  bool away = false;
  // What the other computer granted: "full", "approve", "chat" or "view".
  std::optional<std::string> access_scope;

  bool operator==(const RemoteTarget&) const = default;
};

}  // namespace kestrov_ide::workspace::remote
