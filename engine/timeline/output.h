#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/timeline/timeline_item.h"

namespace kestrov_ide_engine::timeline {

// The most bytes of a command's output that an entry keeps (256 KiB).
inline constexpr std::size_t COMMAND_OUTPUT_LIMIT = 262'144;

// Keeps only the last COMMAND_OUTPUT_LIMIT bytes of a longer output, starting on a
// character boundary, so the kept text is never longer and never splits a character.
void keep_output_tail(std::string& output);

// Makes `changes` an element-by-element copy of `received`.
void replace_changes(std::vector<FileChange>& changes, const std::vector<FileChange>& received);

}  // namespace kestrov_ide_engine::timeline
