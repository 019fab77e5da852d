#include "kernel/paths.h"

#include <cstdlib>

namespace kestrov_kernel {

std::optional<std::filesystem::path> ide_data_dir() {
  if (const char* home = std::getenv("KESTROV_HOME"); home && *home)
    return std::filesystem::path(home) / "ide";
  // An empty HOME counts as set: the data folder is then the relative .kestrov/ide.
  if (const char* home = std::getenv("HOME"))
    return std::filesystem::path(home) / ".kestrov" / "ide";
  if (const char* home = std::getenv("USERPROFILE"))
    return std::filesystem::path(home) / ".kestrov" / "ide";
  return std::nullopt;
}

std::optional<std::filesystem::path> named_account_dir(std::string_view name) {
  if (name == "main") return std::nullopt;
  auto data = ide_data_dir();
  if (!data) return std::nullopt;
  std::filesystem::path accounts = *data / "accounts";
  if (name.empty()) return accounts;
  return accounts / std::filesystem::path(name);
}

std::optional<std::filesystem::path> account_data_dir(std::string_view name) {
  if (!name.empty() && name != "main") return named_account_dir(name);
  auto data = ide_data_dir();
  if (!data || !data->has_parent_path()) return std::nullopt;
  return data->parent_path();
}

}  // namespace kestrov_kernel
