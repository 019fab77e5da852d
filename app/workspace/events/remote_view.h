#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kestrov_ide::workspace::events {

// What the remote-control panel shows.
enum class RemoteView : std::uint8_t {
  None = 0,
  Disabled = 1,
  Connecting = 2,
  Connected = 3,
  Errored = 4,
};

// The panel's kind for a status word of the remote link; none for a word it does not know,
// which changes nothing.
std::optional<RemoteView> remote_view_for(std::string_view status);

}  // namespace kestrov_ide::workspace::events
