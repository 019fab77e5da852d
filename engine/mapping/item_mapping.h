#pragma once

// Every item of the core, from a notification or from a loaded turn, becomes the client's
// own bounded item record here before anything shows it.

#include <filesystem>
#include <string>

#include "engine/timeline/timeline_item.h"
#include "kernel/json_fwd.h"

namespace kestrov_ide_engine::mapping {

struct MappedItem {
  timeline::TimelineItem item;
  std::string id;         // the item's "id"; empty when it has none
  bool finished = false;  // the core will send no further change of the item

  bool operator==(const MappedItem&) const = default;
};

// Maps one item object of the core. Never fails: an item that does not read becomes an
// Unknown item named by its "type". Images that MCP tools return inline are saved into
// `image_folder` (a private folder, see mcp_images.h).
MappedItem map_thread_item(const kestrov_kernel::Json& value,
                           const std::filesystem::path& image_folder);
// The same, saving images into mcp_image_folder().
MappedItem map_thread_item(const kestrov_kernel::Json& value);

}  // namespace kestrov_ide_engine::mapping
