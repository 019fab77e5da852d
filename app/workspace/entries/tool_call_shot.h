#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/timeline/timeline_item.h"

// The screenshot a tool call left, and the address it is opened at.
namespace kestrov_ide::workspace::entries {

// The image the call returned, when it names one; for a preview screenshot without one,
// the saved screenshot of the call's key once it is on disk.
std::optional<std::string> tool_call_shot_path(
    const kestrov_ide_engine::timeline::TimelineItem::Tool& call, std::string_view entry_key);
// The "file://" address of `path` when it is an absolute path of an existing regular file
// with an image name; none otherwise, so nothing else a tool reports is ever opened.
std::optional<std::string> shot_open_address(std::string_view path);

}  // namespace kestrov_ide::workspace::entries
