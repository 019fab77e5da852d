#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What the command line asks of the main window, and the project folder it opens.
namespace kestrov_ide {

struct LaunchOptions {
  // The first prompt of the window; invalid UTF-8 was replaced by U+FFFD.
  std::optional<std::string> prompt;
  bool plugin_hot = false;
  // Kept as the system handed it over, never converted to text.
  std::optional<std::filesystem::path> plugin_dir;
  // An existing folder to open as the project.
  std::optional<std::filesystem::path> folder;
  // The absolute path of a file named on the command line.
  std::optional<std::filesystem::path> file;

  bool operator==(const LaunchOptions&) const = default;
};

// The command line read left to right: the options, and the first other argument as the
// folder candidate (later ones are ignored).
struct CommandLine {
  LaunchOptions options;
  std::optional<std::filesystem::path> candidate;
};

// Reads the arguments after the program name:
//   -p / --prompt TEXT   the first prompt (blank: none; a later one replaces it; last: none)
//   --plugin-hot         reload plugins as their files change
//   --plugin-dir DIR     the folder plugins are developed in (last: none)
//   anything else        the folder candidate, when none was taken yet
CommandLine read_command_line(const std::vector<std::string>& args);

// Fills `options.folder` and `options.file` from the candidate: a folder opens as it is; a
// file opens the nearest folder above it holding ".git" (else its own folder) and names the
// file. Without a candidate the first recent folder opens when it still exists; a candidate
// that names nothing usable opens nothing.
void resolve_launch_folder(LaunchOptions& options,
                           const std::optional<std::filesystem::path>& candidate,
                           const std::vector<std::string>& recent);

}  // namespace kestrov_ide
