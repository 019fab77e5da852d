#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "kernel/result.h"

// The check a link or a file of a timeline entry passes before the desktop opens it. Entries
// show what an engine reported, so a target is never trusted to be harmless.
namespace kestrov_ide::workspace::timeline_list {

struct OpenTargetError {
  // "Did not open {}: …", in the UI's language.
  std::string text;
};

// The address to hand the desktop: an http(s) address as it is (scheme in any letter case,
// a host, no white space, control character or backslash), or the file URI of an existing
// regular file named by a "file://" address or a path (a relative path lies under `base`).
// Anything else is refused.
kestrov_kernel::Result<std::string, OpenTargetError> checked_open_target(
    std::string_view target, const std::optional<std::filesystem::path>& base);

}  // namespace kestrov_ide::workspace::timeline_list
