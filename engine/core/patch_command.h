#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Path and command tests behind the automatic answers of the auto session mode. They read no
// files and follow no links; a doubtful input gives false.
namespace kestrov_ide_engine::core {

// Lexical normalisation: "." goes, ".." removes the name before it (or stays when there is
// none to remove), repeated "/" count as one, no trailing "/" except the root itself.
// "/a/./b/../c" -> "/a/c", "a/../.." -> "..", "/.." -> "/..".
std::string normalize_path(std::string_view path);

// Whether `path` lies at or below `folder`, compared name by name after normalising both; a
// relative path is taken relative to the folder. An absolute path never lies within a
// relative folder, nor the other way round.
bool path_within(std::string_view path, std::string_view folder);

// A small shell-style word splitter: white space separates words, single quotes keep
// everything, double quotes and backslashes keep the next character. An unclosed quote is no
// error: its characters belong to the last word.
std::vector<std::string> split_shell_words(std::string_view text);

// The text before and after the first "<<", or none when the text has none.
std::optional<std::pair<std::string_view, std::string_view>> split_at_heredoc_marker(
    std::string_view text);

// Whether the command only feeds a patch to `apply_patch` through a here-document and every
// file the patch names lies inside the thread's folder. The command is either the script
// itself or a plain `bash -lc '<script>'` (also sh, dash, zsh). The script is accepted only
// when the shell would read every line of it as that one command and its patch text: no
// here-string, no redirection or second command on the marker line, a marker whose quotes
// match, nothing but blank lines after the end marker, and, for an unquoted marker, no text
// the shell would expand. Everything else goes to the user.
bool is_workspace_patch_command(std::string_view command,
                                std::optional<std::string_view> thread_folder,
                                std::optional<std::string_view> request_folder);

}  // namespace kestrov_ide_engine::core
