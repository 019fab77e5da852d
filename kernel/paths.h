#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

// Where the system keeps its own files. These only compute paths; nothing is
// cached and nothing touches the file system, so a change of KESTROV_HOME during
// the run counts from the next call.
namespace kestrov_kernel {

// KESTROV_HOME/ide, else HOME/.kestrov/ide, else USERPROFILE/.kestrov/ide.
std::optional<std::filesystem::path> ide_data_dir();

// The folder of a named account: <data folder>/accounts/<name>; none for "main".
std::optional<std::filesystem::path> named_account_dir(std::string_view name);

// The home folder of any account: the parent of the data folder for "main" (or
// the empty name), the named folder otherwise.
std::optional<std::filesystem::path> account_data_dir(std::string_view name);

}  // namespace kestrov_kernel
