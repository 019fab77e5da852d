#include "app/workspace/editor_files/editor_file_read.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>
#include <system_error>

#include "kernel/fs.h"
#include "kernel/text.h"
#include "widgets/editor/editor_state.h"

namespace kestrov_ide::workspace::editor_files {

EditorFileRead read_file_for_editor(const std::filesystem::path& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return EditorFileUnreadable{fmt::format("{}: {}", path.string(), error.message())};
  if (size > EDITOR_MAX_BYTES) return EditorFileTooLarge{size};
  auto content = kestrov_kernel::read_file(path);
  if (!content) return EditorFileUnreadable{std::move(content.error().text)};
  const std::string_view probe =
      std::string_view(*content).substr(0, std::min(content->size(), BINARY_PROBE_BYTES));
  if (probe.find('\0') != std::string_view::npos || kestrov_kernel::first_invalid_utf8(*content))
    return EditorFileBinary{};
  const bool large = content->size() > widgets::EDITABLE_BYTES;
  return EditorText{std::move(*content), large};
}

}  // namespace kestrov_ide::workspace::editor_files
