#pragma once

#include <string>

namespace toolkit::platform_linux {

// Why the desktop did not do what was asked (open an address or a file, show a
// notification or a file dialog), with a text a user can act on: "no desktop portal
// answers and xdg-open could not be started (…); install xdg-utils or xdg-desktop-portal".
struct DesktopError {
  std::string text;
  friend bool operator==(const DesktopError&, const DesktopError&) = default;
};

}  // namespace toolkit::platform_linux
