#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "kernel/result.h"

// The project's AGENTS.md, where the user keeps what every agent should remember.
namespace kestrov_ide::workspace::memory {

// The heading of the section remembered messages go under.
inline constexpr std::string_view REMEMBER_HEADING = "## Remember";

// `agents_md` with `text` added as the last item of its Remember section; the section is
// added at the end when the file has none. A text of several lines stays one item: its
// later lines are indented under the first.
std::string add_to_remember_section(std::string_view agents_md, std::string_view text);

// Adds `text` to the AGENTS.md at `path` (created when missing), written atomically so the
// file is never left half written; the error is a text for the user. Blocks on the disk.
kestrov_kernel::Result<void, std::string> remember_in_file(const std::filesystem::path& path,
                                                           std::string_view text);

}  // namespace kestrov_ide::workspace::memory
