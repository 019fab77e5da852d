#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What the window says about the files it opens, saves and closes, in the UI language.
namespace kestrov_ide::workspace::editor_files {

std::string could_not_open_file(std::string_view reason);
// `size` in bytes, shown in whole MiB rounded down.
std::string file_too_large(std::uintmax_t size);
std::string binary_file_refused();
std::string file_outside_folder(std::string_view path);
std::string could_not_save(std::string_view reason);
// The close prompt's question and its answers: save, don't save, cancel.
std::string save_changes_question(std::string_view title);
std::vector<std::string> save_changes_answers();

}  // namespace kestrov_ide::workspace::editor_files
