#include "app/workbench/files/file_view_kind.h"

#include <string>

#include "kernel/text.h"

namespace kestrov_ide::workbench::files {
namespace {

// The last normal component: separators, trailing ones included, and "." pieces
// do not count; ".." is no file name.
std::optional<std::string_view> file_name(std::string_view path) {
  while (!path.empty()) {
    std::size_t slash = path.find_last_of('/');
    std::string_view piece = slash == std::string_view::npos ? path : path.substr(slash + 1);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
    if (piece.empty() || piece == ".") continue;
    if (piece == "..") return std::nullopt;
    return piece;
  }
  return std::nullopt;
}

}  // namespace

std::string_view file_view_kind_name(FileViewKind kind) {
  switch (kind) {
    case FileViewKind::Markdown:
      return "markdown";
    case FileViewKind::Csv:
      return "csv";
    case FileViewKind::Tsv:
      return "tsv";
    case FileViewKind::Svg:
      return "svg";
    case FileViewKind::Html:
      return "html";
  }
  return "";
}

std::optional<FileViewKind> file_view_kind(const std::filesystem::path& path) {
  auto name = file_name(path.native());
  if (!name) return std::nullopt;
  std::size_t dot = name->rfind('.');
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  std::string ext = kestrov_kernel::ascii_lower(name->substr(dot + 1));
  if (ext == "md" || ext == "mdx" || ext == "markdown") return FileViewKind::Markdown;
  if (ext == "csv") return FileViewKind::Csv;
  if (ext == "tsv" || ext == "tab") return FileViewKind::Tsv;
  if (ext == "svg") return FileViewKind::Svg;
  if (ext == "htm" || ext == "html") return FileViewKind::Html;
  return std::nullopt;
}

}  // namespace kestrov_ide::workbench::files
