#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "kernel/result.h"
#include "widgets/diff/diff_file.h"
#include "widgets/error.h"

// A changed file's diff, read for the desk's diff page.
namespace kestrov_ide::workspace::git_jobs {

// The desk page that shows the diff of the file picked in the Git tab's stage strip.
inline constexpr std::uint8_t FILE_DIFF_PAGE = 2;

// The diff view's files for git's diff text, each coloured in the language of its path:
// the parser's refusal for text that is no diff, and no file for a blank text (a side
// without changes).
kestrov_kernel::Result<std::vector<widgets::DiffFile>, widgets::WidgetError> file_diff_view_files(
    std::string_view diff_text);

}  // namespace kestrov_ide::workspace::git_jobs
