#include "app/launch_options.h"

#include <string_view>
#include <system_error>

#include "engine/binary/utf8_lossy.h"
#include "kernel/text.h"

namespace kestrov_ide {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> prompt_from(std::string_view value) {
  std::string text = kestrov_ide_engine::binary::utf8_lossy(value);
  if (kestrov_kernel::trim_unicode(text).empty()) return std::nullopt;
  return text;
}

// The nearest folder from `start` upwards that holds an entry ".git", else `start`.
fs::path project_folder_of(const fs::path& start) {
  std::error_code ec;
  for (fs::path dir = start; !dir.empty(); dir = dir.parent_path()) {
    if (fs::exists(dir / ".git", ec)) return dir;
    if (dir == dir.parent_path()) break;
  }
  return start;
}

}  // namespace

CommandLine read_command_line(const std::vector<std::string>& args) {
  CommandLine line;
  LaunchOptions& options = line.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    bool has_value = i + 1 < args.size();
    if (arg == "-p" || arg == "--prompt") {
      options.prompt = has_value ? prompt_from(args[++i]) : std::nullopt;
    } else if (arg == "--plugin-hot") {
      options.plugin_hot = true;
    } else if (arg == "--plugin-dir") {
      options.plugin_dir = has_value ? std::optional<fs::path>(args[++i]) : std::nullopt;
    } else if (!line.candidate) {
      line.candidate = fs::path(arg);
    }
  }
  return line;
}

void resolve_launch_folder(LaunchOptions& options, const std::optional<fs::path>& candidate,
                           const std::vector<std::string>& recent) {
  std::error_code ec;
  options.folder.reset();
  options.file.reset();
  if (!candidate) {
    if (!recent.empty() && fs::is_directory(recent.front(), ec))
      options.folder = fs::path(recent.front());
    return;
  }
  auto status = fs::status(*candidate, ec);
  if (fs::is_directory(status)) {
    options.folder = *candidate;
    return;
  }
  if (!fs::is_regular_file(status)) return;
  fs::path file = fs::canonical(*candidate, ec);
  if (ec) file = *candidate;
  options.file = file;
  fs::path folder = project_folder_of(file.parent_path());
  if (fs::is_directory(folder, ec)) options.folder = std::move(folder);
}

}  // namespace kestrov_ide
