#pragma once

#include <vector>

#include "kernel/json_fwd.h"

// The IDE's own tools offered to the local core with every new thread: two that fill the
// window's cards (a session proposal, the next steps) and six that act on the preview page.
namespace kestrov_ide_engine::app_tools {

// The eight tool specifications, in the order the core is given them; a fresh value each call.
kestrov_kernel::Json dynamic_tool_specs();

// The specifications of the six preview tools, in that order.
std::vector<kestrov_kernel::Json> preview_tool_specs();

// The page options shared by opening and taking a screenshot: `viewport` and `dark`.
kestrov_kernel::Json preview_page_properties();

}  // namespace kestrov_ide_engine::app_tools
