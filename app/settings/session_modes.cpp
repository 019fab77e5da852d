#include "app/settings/session_modes.h"

#include "kernel/text.h"

namespace kestrov_ide::settings {
namespace {

constexpr std::string_view LOCAL_CONTEXT_KEY = "__local_context__";

}  // namespace

std::string_view session_mode_word(SessionMode mode) {
  switch (mode) {
    case SessionMode::Ask:
      return "ask";
    case SessionMode::Plan:
      return "plan";
    case SessionMode::Auto:
      return "auto";
    case SessionMode::FullAccess:
      break;
  }
  return "full";
}

std::optional<SessionMode> parse_session_mode(std::string_view word) {
  const std::string lower = kestrov_kernel::ascii_lower(kestrov_kernel::trim_unicode(word));
  if (lower == "ask") return SessionMode::Ask;
  if (lower == "plan") return SessionMode::Plan;
  if (lower == "auto") return SessionMode::Auto;
  if (lower == "full" || lower == "full-access" || lower == "full_access") {
    return SessionMode::FullAccess;
  }
  return std::nullopt;
}

void remember_session_mode(PersistedUiState& state, const std::string& key, SessionMode mode) {
  if (key.empty() || key == LOCAL_CONTEXT_KEY) return;
  if (mode == DEFAULT_SESSION_MODE) {
    state.session_modes.erase(key);
    return;
  }
  state.session_modes.insert_or_assign(key, std::string(session_mode_word(mode)));
}

SessionMode stored_session_mode(const PersistedUiState& state, const std::string& key) {
  auto it = state.session_modes.find(key);
  if (it == state.session_modes.end()) return DEFAULT_SESSION_MODE;
  return parse_session_mode(it->second).value_or(DEFAULT_SESSION_MODE);
}

void forget_full_access_modes(StringMap& session_modes) {
  std::erase_if(session_modes, [](const auto& entry) {
    return parse_session_mode(entry.second) == SessionMode::FullAccess;
  });
}

}  // namespace kestrov_ide::settings
