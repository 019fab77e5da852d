#include "engine/binary/core_executable.h"

#include "engine/binary/child_env.h"
#include "engine/binary/path_compare.h"
#include "engine/binary/utf8_lossy.h"
#include "kernel/text.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <cstdlib>
#include <set>
#include <vector>

namespace kestrov_ide_engine::binary {

std::string CoreLocateError::text() const {
  switch (kind) {
    case Kind::NotAbsolute:
      return fmt::format("the core path must be absolute: {}", path);
    case Kind::WrongName:
      return fmt::format("the core binary must be named {}: {}", CORE_EXECUTABLE_NAME, path);
    case Kind::NotExecutable:
      return fmt::format("no executable file at {}", path);
    case Kind::NotInstalled:
      break;
  }
  return fmt::format("KESTROV CLI is not installed (looked in {} places)", places);
}

namespace {

bool is_executable_file(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return false;
  return S_ISREG(info.st_mode) && (info.st_mode & 0111) != 0;
}

// "~", "~/x" and "~\x" name the home folder; the separators after "~" are skipped.
std::string expand_home(std::string_view path, const std::optional<std::string>& home) {
  if (!home || !path.starts_with('~')) return std::string(path);
  std::string_view rest = path.substr(1);
  if (!rest.empty() && rest.front() != '/' && rest.front() != '\\') return std::string(path);
  while (!rest.empty() && (rest.front() == '/' || rest.front() == '\\')) rest.remove_prefix(1);
  if (rest.empty()) return *home;
  return (std::filesystem::path(*home) / std::string(rest)).string();
}

std::expected<CoreLocation, CoreLocateError> check_configured(
    std::string_view configured, const std::optional<std::string>& home) {
  std::string expanded = expand_home(configured, home);
  std::string shown = utf8_lossy(expanded);
  using Kind = CoreLocateError::Kind;
  if (!expanded.starts_with('/')) return std::unexpected(CoreLocateError{Kind::NotAbsolute, shown});
  std::filesystem::path path(expanded);
  // The name test reads the last component as written, so "/opt/kestrov/" names "kestrov".
  std::filesystem::path last = std::filesystem::path(path_key(expanded)).filename();
  std::string stem = kestrov_kernel::ascii_lower(last.stem().string());
  if (!stem.starts_with(CORE_EXECUTABLE_NAME)) {
    return std::unexpected(CoreLocateError{Kind::WrongName, shown});
  }
  if (!is_executable_file(path))
    return std::unexpected(CoreLocateError{Kind::NotExecutable, shown});
  return CoreLocation{path, 0};
}

}  // namespace

CoreSearchPlaces current_core_search_places() {
  CoreSearchPlaces places;
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) places.app_dir = exe.parent_path();
  places.path_list = augmented_path();
  if (places.path_list.empty()) {
    const char* own = std::getenv("PATH");
    places.path_list = own ? own : "";
  }
  places.home = home_folder();
  return places;
}

std::expected<CoreLocation, CoreLocateError> locate_core_executable(
    std::string_view configured, const CoreSearchPlaces& places) {
  std::string_view trimmed = kestrov_kernel::trim_unicode(configured);
  if (!trimmed.empty()) return check_configured(trimmed, places.home);

  std::vector<std::pair<std::filesystem::path, std::uint8_t>> candidates;
  const std::string name(CORE_EXECUTABLE_NAME);
  if (places.app_dir) candidates.emplace_back(*places.app_dir / name, 1);
  std::string_view list = places.path_list;
  for (std::size_t pos = 0; pos <= list.size();) {
    std::size_t colon = list.find(':', pos);
    if (colon == std::string_view::npos) colon = list.size();
    std::string_view entry = list.substr(pos, colon - pos);
    if (entry.starts_with('/')) candidates.emplace_back(std::filesystem::path(entry) / name, 2);
    pos = colon + 1;
  }
  auto home_entry = [&](const char* folder) {
    if (places.home)
      candidates.emplace_back(std::filesystem::path(*places.home) / folder / name, 3);
  };
  home_entry(".local/bin");
  candidates.emplace_back(std::filesystem::path("/opt/homebrew/bin") / name, 3);
  candidates.emplace_back(std::filesystem::path("/usr/local/bin") / name, 3);
  home_entry(".cargo/bin");

  std::set<std::string> examined;
  for (const auto& [path, source] : candidates) {
    if (!examined.insert(path_key(path.string())).second) continue;
    if (is_executable_file(path)) return CoreLocation{path, source};
  }
  return std::unexpected(CoreLocateError{CoreLocateError::Kind::NotInstalled, {}, examined.size()});
}

std::expected<CoreLocation, CoreLocateError> locate_core_executable(std::string_view configured) {
  // A configured path needs only the home folder, not the login-shell capture.
  if (!kestrov_kernel::trim_unicode(configured).empty()) {
    return locate_core_executable(configured, CoreSearchPlaces{{}, {}, home_folder()});
  }
  return locate_core_executable(configured, current_core_search_places());
}

}  // namespace kestrov_ide_engine::binary
