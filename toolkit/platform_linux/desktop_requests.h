#pragma once

#include <cstdint>
#include <string>

#include "toolkit/platform_linux/desktop_services.h"

namespace toolkit::platform_linux {

// A file dialog shown by the portal, until its Response signal arrives.
struct DesktopServices::ChooserRequest {
  FileDialogRequest request;
  // The request object's path the Response comes from.
  std::string handle;
  std::uint32_t subscription = 0;
  Done<PathsResult> done;
};

}  // namespace toolkit::platform_linux
