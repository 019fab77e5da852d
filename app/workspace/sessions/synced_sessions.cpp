#include "app/workspace/sessions/synced_sessions.h"

#include "kernel/json_lookup.h"
#include "kernel/text.h"

namespace kestrov_ide::workspace::sessions {

using kestrov_kernel::Json;

namespace {

std::string text_member(const Json& element, std::string_view key) {
  const std::string* text = kestrov_kernel::string_member(element, key);
  return text ? *text : std::string();
}

}  // namespace

std::string collapse_white_space(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool blank_pending = false;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t start = pos;
    char32_t c = kestrov_kernel::decode_utf8(text, pos);
    if (kestrov_kernel::is_unicode_whitespace(c)) {
      blank_pending = !out.empty();
      continue;
    }
    if (blank_pending) out += ' ';
    blank_pending = false;
    // The original bytes, so an invalid sequence is kept rather than replaced.
    out.append(text.substr(start, pos - start));
  }
  return out;
}

std::optional<SyncedSession> read_synced_session(Json::const_iterator& at,
                                                 Json::const_iterator end) {
  for (; at != end; ++at) {
    const std::string* id = kestrov_kernel::string_member(*at, "id");
    if (!id || id->empty()) continue;
    const Json& element = *at;
    ++at;
    return SyncedSession{*id, collapse_white_space(text_member(element, "title")),
                         text_member(element, "updated_at"), text_member(element, "device"),
                         text_member(element, "project")};
  }
  return std::nullopt;
}

std::vector<SyncedSession> parse_session_list(const Json& value) {
  std::vector<SyncedSession> records;
  if (!value.is_array()) return records;
  auto at = value.cbegin();
  while (auto record = read_synced_session(at, value.cend())) records.push_back(std::move(*record));
  return records;
}

}  // namespace kestrov_ide::workspace::sessions
