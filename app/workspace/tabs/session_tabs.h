#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/api/engine_kind.h"

namespace kestrov_ide::workspace::tabs {

// The engine byte of a tab that records no engine.
inline constexpr std::uint8_t NO_ENGINE = 255;
// The option byte of send preferences without a model.
inline constexpr std::uint8_t NO_OPTION = 2;

// The model, effort and option (0 standard, 1 Fast, 2 none) a tab's sends go with.
struct SendPrefs {
  std::optional<std::string> model;
  std::optional<std::string> effort;
  std::uint8_t option = NO_OPTION;

  bool empty() const { return !model && !effort && option == NO_OPTION; }
  bool operator==(const SendPrefs&) const = default;
};

// One centre tab: empty until a session is bound to it.
struct SessionTab {
  std::uint64_t id = 0;
  std::uint8_t engine = NO_ENGINE;
  std::optional<std::string> folder;
  std::optional<std::string> session;  // the session the tab shows
  std::optional<std::string> title;

  bool operator==(const SessionTab&) const = default;
};

// The session tabs of the main window and what each tab's sends need: the key its first
// prompt's session waits under, its send preferences and its unsent draft.
class SessionTabs {
 public:
  // Appends an empty tab for `kind` (tab ids count up from 1) and returns its id.
  std::uint64_t open_tab(kestrov_ide_engine::api::EngineKind kind,
                         std::optional<std::string> folder);
  void set_active(std::uint64_t tab);
  // The active tab; null when there is none.
  const SessionTab* active() const;
  const SessionTab* find(std::uint64_t tab) const;

  // Binds `key` to the tab; an empty key removes the tab's binding.
  void bind_key(std::uint64_t tab, const std::string& key);
  std::optional<std::string> bound_key(std::uint64_t tab) const;
  // "__starting__:{tab}", bound to the tab: the key a tab's first session waits under.
  std::string starting_session_key(std::uint64_t tab);
  // The engine byte of the tab that holds session `key`; `NO_ENGINE` when none does.
  std::uint8_t index_of(const std::string& key) const;

  // Records the tab's send preferences; empty ones remove the tab's entry.
  void set_send_prefs(std::uint64_t tab, SendPrefs prefs);
  const SendPrefs* send_prefs(std::uint64_t tab) const;

  // The tab's session started as `session`: the tab shows it from now on. True when the tab
  // is the active one.
  bool sync_with_sessions(std::uint64_t tab, const std::string& session,
                          kestrov_ide_engine::api::EngineKind kind,
                          std::optional<std::string> folder, std::optional<std::string> title);

  // Closes every tab that shows session `key`, with its key, preferences and draft. When the
  // active tab closed, no tab is active and the one to show next is returned: the tab after
  // it, else the one before.
  std::optional<std::uint64_t> close_session(const std::string& key);
  // The tab that shows session `key` (opened for it when none does) with this title, made
  // the active tab; returns its id.
  std::uint64_t reconcile(const std::string& key, kestrov_ide_engine::api::EngineKind kind,
                          std::optional<std::string> folder, std::optional<std::string> title);

  // The prompt kept for a tab the user left; an empty text removes it.
  void set_draft(std::uint64_t tab, std::string text);
  const std::string* draft(std::uint64_t tab) const;

  const std::vector<SessionTab>& tabs() const { return tabs_; }

 private:
  SessionTab* find_mut(std::uint64_t tab);

  std::vector<SessionTab> tabs_;
  std::optional<std::uint64_t> active_;
  std::uint64_t counter_ = 0;
  std::map<std::uint64_t, std::string> bound_keys_;
  std::map<std::uint64_t, SendPrefs> send_prefs_;
  std::map<std::uint64_t, std::string> drafts_;
};

}  // namespace kestrov_ide::workspace::tabs
