#include "app/workspace/tabs/session_tabs.h"

#include <algorithm>
#include <utility>

namespace kestrov_ide::workspace::tabs {

using kestrov_ide_engine::api::EngineKind;

std::uint64_t SessionTabs::open_tab(EngineKind kind, std::optional<std::string> folder) {
  const std::uint64_t id = ++counter_;
  tabs_.push_back(SessionTab{.id = id,
                             .engine = static_cast<std::uint8_t>(kind),
                             .folder = std::move(folder),
                             .session = std::nullopt,
                             .title = std::nullopt});
  return id;
}

SessionTab* SessionTabs::find_mut(std::uint64_t tab) {
  auto it =
      std::find_if(tabs_.begin(), tabs_.end(), [&](const SessionTab& t) { return t.id == tab; });
  return it == tabs_.end() ? nullptr : &*it;
}

const SessionTab* SessionTabs::find(std::uint64_t tab) const {
  return const_cast<SessionTabs*>(this)->find_mut(tab);
}

void SessionTabs::set_active(std::uint64_t tab) {
  if (find(tab)) active_ = tab;
}

const SessionTab* SessionTabs::active() const {
  return active_ ? find(*active_) : nullptr;
}

void SessionTabs::bind_key(std::uint64_t tab, const std::string& key) {
  if (key.empty()) {
    bound_keys_.erase(tab);
  } else {
    bound_keys_[tab] = key;
  }
}

std::optional<std::string> SessionTabs::bound_key(std::uint64_t tab) const {
  auto it = bound_keys_.find(tab);
  if (it == bound_keys_.end()) return std::nullopt;
  return it->second;
}

std::string SessionTabs::starting_session_key(std::uint64_t tab) {
  std::string key = "__starting__:" + std::to_string(tab);
  bind_key(tab, key);
  return key;
}

std::uint8_t SessionTabs::index_of(const std::string& key) const {
  for (const SessionTab& tab : tabs_) {
    auto bound = bound_keys_.find(tab.id);
    if (tab.session == key || (bound != bound_keys_.end() && bound->second == key))
      return tab.engine;
  }
  return NO_ENGINE;
}

void SessionTabs::set_send_prefs(std::uint64_t tab, SendPrefs prefs) {
  if (prefs.empty()) {
    send_prefs_.erase(tab);
  } else {
    send_prefs_[tab] = std::move(prefs);
  }
}

const SendPrefs* SessionTabs::send_prefs(std::uint64_t tab) const {
  auto it = send_prefs_.find(tab);
  return it == send_prefs_.end() ? nullptr : &it->second;
}

bool SessionTabs::sync_with_sessions(std::uint64_t tab, const std::string& session, EngineKind kind,
                                     std::optional<std::string> folder,
                                     std::optional<std::string> title) {
  SessionTab* found = find_mut(tab);
  if (!found) return false;
  found->session = session;
  found->engine = static_cast<std::uint8_t>(kind);
  if (folder) found->folder = std::move(folder);
  found->title = std::move(title);
  bound_keys_.erase(tab);
  return active_ == tab;
}

std::optional<std::uint64_t> SessionTabs::close_session(const std::string& key) {
  std::optional<std::uint64_t> next;
  for (std::size_t i = 0; i < tabs_.size();) {
    const std::uint64_t id = tabs_[i].id;
    if (tabs_[i].session != key) {
      ++i;
      continue;
    }
    tabs_.erase(tabs_.begin() + static_cast<std::ptrdiff_t>(i));
    bound_keys_.erase(id);
    send_prefs_.erase(id);
    drafts_.erase(id);
    if (active_ != id) continue;
    active_.reset();
    if (i < tabs_.size()) {
      next = tabs_[i].id;
    } else if (i > 0) {
      next = tabs_[i - 1].id;
    }
  }
  // A later closed tab may have been the one proposed.
  if (next && !find(*next)) next.reset();
  return next;
}

std::uint64_t SessionTabs::reconcile(const std::string& key, EngineKind kind,
                                     std::optional<std::string> folder,
                                     std::optional<std::string> title) {
  auto shown = std::find_if(tabs_.begin(), tabs_.end(),
                            [&](const SessionTab& t) { return t.session == key; });
  const std::uint64_t id = shown == tabs_.end() ? open_tab(kind, folder) : shown->id;
  (void)sync_with_sessions(id, key, kind, std::move(folder), std::move(title));
  active_ = id;
  return id;
}

void SessionTabs::set_draft(std::uint64_t tab, std::string text) {
  if (text.empty()) {
    drafts_.erase(tab);
  } else {
    drafts_[tab] = std::move(text);
  }
}

const std::string* SessionTabs::draft(std::uint64_t tab) const {
  auto it = drafts_.find(tab);
  return it == drafts_.end() ? nullptr : &it->second;
}

}  // namespace kestrov_ide::workspace::tabs
