#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace kestrov_ide::workbench::files {

// The kinds of file the viewer can show in a view of its own besides the text.
enum class FileViewKind { Markdown, Csv, Tsv, Svg, Html };

// The kind's name: "markdown", "csv", "tsv", "svg" or "html".
std::string_view file_view_kind_name(FileViewKind kind);

// The kind of a file from its extension (any case): md, mdx and markdown; csv; tsv and
// tab; svg; htm and html. None for other extensions and for names without one
// (".bashrc" has none).
std::optional<FileViewKind> file_view_kind(const std::filesystem::path& path);

}  // namespace kestrov_ide::workbench::files
