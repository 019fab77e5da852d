// The model, effort and fast-mode choice remembered per session, at most 300 of them.

#include <algorithm>

#include "app/settings/persisted_ui_state.h"
#include "kernel/text.h"

namespace kestrov_ide::settings {
namespace {

constexpr std::size_t MAX_SESSION_PREFS = 300;

std::optional<std::string> trimmed(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  std::string_view t = kestrov_kernel::trim_unicode(*text);
  if (t.empty()) return std::nullopt;
  return std::string(t);
}

void forget_order(StringList& order, const std::string& key) {
  std::erase(order, key);
}

}  // namespace

bool is_real_session_key(std::string_view key) {
  return !key.empty() && key != "__local_context__" && !key.starts_with("__starting__:");
}

void PersistedUiState::update_session_prefs(const std::string& key, SessionPref pref) {
  if (!is_real_session_key(key)) return;
  pref.model = trimmed(pref.model);
  pref.effort = trimmed(pref.effort);
  if (pref.effort) pref.effort = kestrov_kernel::ascii_lower(*pref.effort);

  forget_order(session_prefs_order, key);
  if (!pref.model && !pref.effort && !pref.fast) {
    session_prefs.erase(key);
    return;
  }
  session_prefs.insert_or_assign(key, std::move(pref));
  session_prefs_order.push_back(key);

  while (session_prefs.size() > MAX_SESSION_PREFS) {
    if (session_prefs_order.empty()) {
      session_prefs.erase(session_prefs.begin());
      continue;
    }
    session_prefs.erase(session_prefs_order.front());
    session_prefs_order.erase(session_prefs_order.begin());
  }
  if (session_prefs_order.size() > MAX_SESSION_PREFS) {
    std::erase_if(session_prefs_order,
                  [&](const std::string& k) { return !session_prefs.contains(k); });
  }
}

bool PersistedUiState::move_session_prefs(const std::string& from, const std::string& to) {
  if (!is_real_session_key(from) || !is_real_session_key(to)) return false;
  auto it = session_prefs.find(from);
  if (it == session_prefs.end()) return false;
  SessionPref pref = std::move(it->second);
  session_prefs.erase(it);
  forget_order(session_prefs_order, from);
  update_session_prefs(to, std::move(pref));
  return true;
}

void PersistedUiState::remove_session_prefs(const std::string& key) {
  session_prefs.erase(key);
  forget_order(session_prefs_order, key);
}

const SessionPref* PersistedUiState::session_prefs_for(const std::string& key) const {
  if (!is_real_session_key(key)) return nullptr;
  auto it = session_prefs.find(key);
  return it == session_prefs.end() ? nullptr : &it->second;
}

}  // namespace kestrov_ide::settings
