#include "app/settings/state_load.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "app/settings/unreadable_state.h"
#include "kernel/bilingual.h"
#include "kernel/fs.h"
#include "kernel/paths.h"
#include "kernel/text.h"

namespace kestrov_ide::settings {
namespace {

// The record in `path`, or the defaults. A file that is there but cannot be read
// as a whole is noted, so the first save keeps a copy before replacing it.
PersistedUiState read_state_file(const std::filesystem::path& path) {
  auto text = kestrov_kernel::read_file(path);
  if (!text) {
    std::error_code ec;
    note_state_file_readability(path,
                                std::filesystem::exists(std::filesystem::symlink_status(path, ec)));
    return {};
  }
  auto state = PersistedUiState::from_json(*text);
  note_state_file_readability(path, !state.has_value());
  return state ? std::move(*state) : PersistedUiState{};
}

}  // namespace

PersistedUiState PersistedUiState::load() {
  PersistedUiState state;
  if (auto dir = kestrov_kernel::ide_data_dir()) state = read_state_file(*dir / "state.json");
  // Projects always come first now; an old "off" takes its grouping with it.
  if (!state.side_projects_first) {
    state.side_projects_first = true;
    state.side_sort = "project";
  }
  return state;
}

void PersistedUiState::ensure_main_entry() {
  if (accounts.empty()) accounts.push_back(AccountEntry{.id = "main"});
  auto known = [&](const std::string& id) {
    return std::ranges::any_of(accounts, [&](const AccountEntry& a) { return a.id == id; });
  };
  const std::string& first = accounts.front().id;
  if (!known(account)) account = first;
  for (const std::string& project : projects) {
    auto [it, added] = project_accounts.try_emplace(project, first);
    if (!added && !known(it->second)) it->second = first;
  }
}

std::string PersistedUiState::next_account_id() const {
  for (std::uint64_t n = 2;; ++n) {
    std::string id = fmt::format("a{}", n);
    if (std::ranges::none_of(accounts, [&](const AccountEntry& a) { return a.id == id; }))
      return id;
  }
}

std::string system_locale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (!value) continue;
    std::string_view text(value);
    if (text.empty() || text == "C" || text == "POSIX" || kestrov_kernel::first_invalid_utf8(text))
      continue;
    return std::string(text);
  }
  return {};
}

bool locale_is_english(std::string_view locale) {
  std::string lower = kestrov_kernel::ascii_lower(kestrov_kernel::trim_unicode(locale));
  return lower.starts_with("en");
}

bool starts_in_english(const PersistedUiState& state) {
  if (state.language == "en") return true;
  if (state.language == "vi") return false;
  return locale_is_english(system_locale());
}

PersistedUiState load_state_at_start() {
  PersistedUiState state = PersistedUiState::load();
  state.ensure_main_entry();
  kestrov_kernel::UI_ENGLISH.store(starts_in_english(state));
  return state;
}

}  // namespace kestrov_ide::settings
