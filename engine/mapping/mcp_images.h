#pragma once

// Images that MCP tools return inline are saved as files so that the timeline can show
// them by path. They go into a folder only this user can enter, and a file is created
// exclusively, so nobody else can plant a file or a link under the name we use.

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

#include "kernel/fs.h"

namespace kestrov_ide_engine::mapping {

// "kestrov-ide-mcp-images-{uid}" in the temporary folder (TMPDIR, else /tmp).
std::filesystem::path mcp_image_folder();

// Creates `folder` (mode 0700) when it is missing, and checks that it is a real folder
// (not a link) owned by this user that nobody else may enter.
std::expected<void, kestrov_kernel::FileError> ensure_private_folder(
    const std::filesystem::path& folder);

// The file extension for an image's MIME type: jpg, gif, webp, svg, else png.
std::string_view image_extension(std::string_view mime_type);

// Saves `bytes` as `name` inside the private `folder` and returns the file's path. A
// complete regular file of that name that is already there (one that an earlier call
// saved) is taken as it is. The file is written under a temporary name and then linked
// to `name`, so a half-written file never shows under it.
std::expected<std::filesystem::path, kestrov_kernel::FileError> save_image_file(
    const std::filesystem::path& folder, std::string_view name, std::string_view bytes);

}  // namespace kestrov_ide_engine::mapping
