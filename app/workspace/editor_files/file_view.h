#pragma once

#include "app/workspace/editor_files/open_file.h"
#include "toolkit/forward.h"

namespace kestrov_ide::workspace::editor_files {

// The desk's view of an open file: a header with its title and marks ("Read-only",
// "Unsaved"), then its editor filling the rest.
toolkit::AnyElement render_file_view(const OpenFile& file, const toolkit::App& app);

}  // namespace kestrov_ide::workspace::editor_files
