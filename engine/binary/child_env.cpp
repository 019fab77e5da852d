#include "engine/binary/child_env.h"

#include "engine/binary/path_compare.h"
#include "engine/binary/utf8_lossy.h"

#include <cstdlib>
#include <set>
#include <string_view>
#include <vector>

namespace kestrov_ide_engine::binary {

namespace {

constexpr std::string_view HOME_TOOL_FOLDERS[] = {
    ".local/bin",       ".cargo/bin",      "go/bin",
    ".bun/bin",         ".npm-global/bin", ".volta/bin",
    ".pyenv/shims",     ".asdf/shims",     ".local/share/mise/shims",
    ".fnm/current/bin",
};

constexpr std::string_view FIXED_FOLDERS[] = {"/opt/homebrew/bin", "/opt/homebrew/sbin",
                                              "/usr/local/bin"};

void append_pieces(std::vector<std::string>& out, std::string_view path) {
  std::size_t pos = 0;
  for (;;) {
    std::size_t colon = path.find(':', pos);
    out.emplace_back(path.substr(pos, colon == std::string_view::npos ? path.npos : colon - pos));
    if (colon == std::string_view::npos) return;
    pos = colon + 1;
  }
}

}  // namespace

std::optional<std::string> home_folder() {
  if (const char* home = std::getenv("HOME")) return std::string(home);
  if (const char* profile = std::getenv("USERPROFILE")) return std::string(profile);
  return std::nullopt;
}

std::string build_augmented_path(const std::optional<EnvMap>& login_env,
                                 const std::optional<std::string>& own_path,
                                 const std::optional<std::string>& home) {
  std::vector<std::string> entries;
  if (login_env) {
    if (auto path = login_env->find("PATH"); path != login_env->end()) {
      append_pieces(entries, path->second);
    }
  }
  if (own_path) append_pieces(entries, *own_path);
  if (home) {
    for (std::string_view folder : HOME_TOOL_FOLDERS) {
      std::string entry = *home;
      if (!entry.empty() && entry.back() != '/') entry += '/';
      entries.push_back(entry + std::string(folder));
    }
  }
  for (std::string_view folder : FIXED_FOLDERS) entries.emplace_back(folder);

  std::set<std::string> seen;
  std::string joined;
  bool first = true;
  for (const auto& entry : entries) {
    if (!seen.insert(path_key(entry)).second) continue;
    if (entry.find(':') != std::string::npos) return "";
    if (!first) joined += ':';
    joined += entry;
    first = false;
  }
  return utf8_lossy(joined);
}

EnvMap build_child_env(const std::optional<EnvMap>& login_env, const std::string& path) {
  EnvMap env = login_env.value_or(EnvMap{});
  if (!path.empty()) env["PATH"] = path;
  return env;
}

const std::string& augmented_path() {
  static const std::string value = [] {
    const char* own = std::getenv("PATH");
    return build_augmented_path(
        login_shell_env(), own ? std::optional<std::string>(own) : std::nullopt, home_folder());
  }();
  return value;
}

EnvMap child_env() {
  static const EnvMap value = build_child_env(login_shell_env(), augmented_path());
  return value;
}

}  // namespace kestrov_ide_engine::binary
