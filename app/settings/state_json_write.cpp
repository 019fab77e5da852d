// The JSON form of the persisted state: keys in the file's order, maps sorted by
// key, numbers that read back to the same value, non-finite numbers as null.

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "app/settings/persisted_ui_state.h"
#include "app/settings/state_fields.h"
#include "kernel/json_text.h"

namespace kestrov_ide::settings {
namespace {

using kestrov_kernel::Json;

// The shortest decimal of the float, held as the double it spells, so the file shows
// 0.1 rather than the float's full binary expansion.
Json float_value(float f) {
  if (!std::isfinite(f)) return nullptr;
  std::string text = fmt::format("{}", f);
  double d = 0;
  std::from_chars(text.data(), text.data() + text.size(), d);
  return d;
}

Json value(const std::string& s) {
  return s;
}
Json value(bool b) {
  return b;
}
Json value(const std::optional<std::string>& s) {
  return s ? Json(*s) : Json(nullptr);
}
Json value(const std::optional<float>& f) {
  return f ? float_value(*f) : Json(nullptr);
}
Json value(const std::optional<double>& d) {
  return d && std::isfinite(*d) ? Json(*d) : Json(nullptr);
}
template <class Int>
requires std::is_integral_v<Int> Json value(const std::optional<Int>& n) {
  return n ? Json(*n) : Json(nullptr);
}
// A size with a non-finite side is written as no size at all: a pair holding null
// would not read back and would cost the reader the whole file.
Json value(const std::optional<std::pair<float, float>>& size) {
  if (!size || !std::isfinite(size->first) || !std::isfinite(size->second)) return nullptr;
  return Json::array({float_value(size->first), float_value(size->second)});
}

Json value(const AccountEntry& e);
Json value(const PromptPreset& e);
Json value(const Handover& e);
Json value(const SessionPref& e);

template <class T>
Json value(const std::vector<T>& list) {
  Json out = Json::array();
  for (const T& item : list) out.push_back(value(item));
  return out;
}

template <class T>
Json value(const std::map<std::string, T>& map) {
  Json out = Json::object();
  for (const auto& [key, item] : map) out.emplace(key, value(item));
  return out;
}

template <class Entry>
Json record_value(const Entry& entry) {
  Json out = Json::object();
  for_each_record_field(entry, [&](std::string_view key, const auto& member) {
    out.emplace(std::string(key), value(member));
  });
  return out;
}

Json value(const AccountEntry& e) {
  return record_value(e);
}
Json value(const PromptPreset& e) {
  return record_value(e);
}
Json value(const Handover& e) {
  return record_value(e);
}

// A choice that is not made is left out, so an entry with nothing chosen is {}.
Json value(const SessionPref& e) {
  Json out = Json::object();
  for_each_record_field(e, [&](std::string_view key, const auto& member) {
    if (member) out.emplace(std::string(key), value(member));
  });
  return out;
}

}  // namespace

Json PersistedUiState::to_json() const {
  Json out = Json::object();
  for_each_state_field(*this, [&](std::string_view key, const auto& member) {
    if (key == "session_prefs_order" && session_prefs_order.empty()) return;
    out.emplace(std::string(key), value(member));
  });
  return out;
}

}  // namespace kestrov_ide::settings
