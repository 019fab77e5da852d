#pragma once

// The content blocks of a prompt sent to the Roverar agent.

#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "engine/records/turn_input.h"
#include "kernel/fs.h"
#include "kernel/json_fwd.h"

namespace kestrov_ide_engine::mapping {

// One block per input part, in order: texts as they are, files as links, images read and
// embedded, skills as a sentence that names them. An image that cannot be read fails the
// whole prompt with "could not read {path}: {reason}".
std::expected<std::vector<kestrov_kernel::Json>, kestrov_kernel::FileError> build_prompt_blocks(
    const std::vector<records::TurnInputItem>& items);

// "file://" and the absolute path, percent-encoded except for letters, digits, "-._~",
// "/" and spaces, so that "#", "?" and "%" in a name stay part of the path.
std::string file_uri(std::string_view path);

// The MIME type of an image by its extension: image/jpeg, image/gif, image/webp, else
// image/png.
std::string_view image_mime_type(std::string_view path);

}  // namespace kestrov_ide_engine::mapping
