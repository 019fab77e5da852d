// Reading state.json: every known key must have exactly its kind, a known key may
// occur once per record, and any error rejects the whole document.

#include <fmt/format.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <type_traits>

#include "app/settings/persisted_ui_state.h"
#include "app/settings/session_modes.h"
#include "app/settings/state_fields.h"
#include "kernel/json_text.h"

namespace kestrov_ide::settings {
namespace {

using kestrov_kernel::Json;
using kestrov_kernel::JsonDocument;
using Status = kestrov_kernel::Result<void, StateError>;

// Deeper nesting than this is refused before parsing, so a hostile file cannot make
// the reader's bookkeeping grow with the square of its depth.
constexpr int MAX_NESTING = 128;

bool nests_deeper_than(std::string_view text, int limit) {
  int depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (in_string) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

// Where a value sits, as a chain to its parent; the JSON pointer is built only when
// it is needed (an error message, a record's repeated-key lookup).
struct Where {
  const Where* parent = nullptr;
  std::string_view key;
  std::size_t index = 0;
  bool is_index = false;

  std::string pointer() const {
    if (!parent) return "";
    std::string out = parent->pointer() + "/";
    if (is_index)
      out += std::to_string(index);
    else
      out += kestrov_kernel::json_pointer_escape(key);
    return out;
  }
  Where member(std::string_view k) const { return Where{this, k, 0, false}; }
  Where element(std::size_t i) const { return Where{this, {}, i, true}; }
};

std::unexpected<StateError> fail(const Where& where, std::string_view expected) {
  std::string at = where.pointer();
  return std::unexpected(
      StateError{fmt::format("{}: expected {}", at.empty() ? "/" : at, expected)});
}

// A double as float32 with round-to-nearest, overflowing to infinity like the
// hardware conversion (the plain cast is undefined out of range).
float narrow_to_float(double d) {
  if (!std::isfinite(d) || std::fabs(d) <= FLT_MAX) return static_cast<float>(d);
  // Above FLT_MAX by less than half its spacing (2^103) still rounds down to it.
  const double limit = static_cast<double>(FLT_MAX) + std::ldexp(1.0, 103);
  float big = std::fabs(d) < limit ? FLT_MAX : std::numeric_limits<float>::infinity();
  return d < 0 ? -big : big;
}

template <class Unsigned>
bool read_unsigned(const Json& v, Unsigned& out) {
  std::uint64_t value = 0;
  if (v.is_number_unsigned())
    value = v.get<std::uint64_t>();
  else if (v.is_number_integer() && v.get<std::int64_t>() >= 0)  // "-0"
    value = static_cast<std::uint64_t>(v.get<std::int64_t>());
  else
    return false;
  if (value > std::numeric_limits<Unsigned>::max()) return false;
  out = static_cast<Unsigned>(value);
  return true;
}

class Reader {
 public:
  explicit Reader(const JsonDocument& doc) : doc_(doc) {}

  Status read(const Json& v, std::string& out, const Where& w) {
    if (!v.is_string()) return fail(w, "a string");
    out = v.get_ref<const std::string&>();
    return {};
  }
  Status read(const Json& v, bool& out, const Where& w) {
    if (!v.is_boolean()) return fail(w, "true or false");
    out = v.get<bool>();
    return {};
  }
  Status read(const Json& v, double& out, const Where& w) {
    if (!v.is_number()) return fail(w, "a number");
    out = v.get<double>();
    return {};
  }
  Status read(const Json& v, float& out, const Where& w) {
    if (!v.is_number()) return fail(w, "a number");
    out = narrow_to_float(v.get<double>());
    return {};
  }
  Status read(const Json& v, std::uint8_t& out, const Where& w) {
    if (!read_unsigned(v, out)) return fail(w, "a whole number from 0 to 255");
    return {};
  }
  Status read(const Json& v, std::uint32_t& out, const Where& w) {
    if (!read_unsigned(v, out)) return fail(w, "a whole number from 0 to 4294967295");
    return {};
  }
  Status read(const Json& v, std::int64_t& out, const Where& w) {
    if (v.is_number_integer() && !v.is_number_unsigned())
      out = v.get<std::int64_t>();
    else if (v.is_number_unsigned() &&
             v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX))
      out = static_cast<std::int64_t>(v.get<std::uint64_t>());
    else
      return fail(w, "a whole 64-bit number");
    return {};
  }
  Status read(const Json& v, std::pair<float, float>& out, const Where& w) {
    if (!v.is_array() || v.size() != 2) return fail(w, "an array of two numbers");
    if (auto ok = read(v[0], out.first, w.element(0)); !ok) return ok;
    return read(v[1], out.second, w.element(1));
  }

  // Null means not set; any other value must have the inner kind.
  template <class T>
  Status read(const Json& v, std::optional<T>& out, const Where& w) {
    if (v.is_null()) {
      out.reset();
      return {};
    }
    return read(v, out.emplace(), w);
  }

  template <class T>
  Status read(const Json& v, std::vector<T>& out, const Where& w) {
    if (!v.is_array()) return fail(w, "an array");
    out.clear();
    out.reserve(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (auto ok = read(v[i], out.emplace_back(), w.element(i)); !ok) return ok;
    }
    return {};
  }

  // A repeated member key keeps the later value, as the parser already did.
  template <class T>
  Status read(const Json& v, std::map<std::string, T>& out, const Where& w) {
    if (!v.is_object()) return fail(w, "an object");
    out.clear();
    for (const auto& [key, value] : v.items()) {
      auto [it, fresh] = out.try_emplace(key);
      (void)fresh;
      if (auto ok = read(value, it->second, w.member(key)); !ok) return ok;
    }
    return {};
  }

  template <class Entry>
  requires(std::is_same_v<Entry, AccountEntry> || std::is_same_v<Entry, PromptPreset> ||
           std::is_same_v<Entry, Handover> || std::is_same_v<Entry, SessionPref>) Status
      read(const Json& v, Entry& out, const Where& w) {
    constexpr bool all_required = std::is_same_v<Entry, Handover>;
    return read_record(
        v, w, [&](auto&& visit) { for_each_record_field(out, visit); }, all_required);
  }

  Status read_state(const Json& v, PersistedUiState& out) {
    Where root;
    return read_record(
        v, root, [&](auto&& visit) { for_each_state_field(out, visit); }, false);
  }

 private:
  // Reads the members of one record object: known keys once each, unknown keys
  // ignored, absent keys left at the record's defaults (or refused when required).
  template <class ForEachField>
  Status read_record(const Json& v, const Where& w, ForEachField&& for_each_field,
                     bool all_required) {
    if (!v.is_object()) return fail(w, "an object");
    std::string pointer;
    bool has_repeats = false;
    if (!doc_.repeated_keys.empty()) {
      pointer = w.pointer();
      has_repeats = doc_.repeated_key_at(pointer) != nullptr;
    }
    Status result;
    for_each_field([&](std::string_view key, auto& member) {
      if (!result) return;
      std::string name(key);
      if (has_repeats && doc_.key_repeated_at(pointer, name)) {
        result = std::unexpected(StateError{fmt::format("duplicate field `{}`", key)});
        return;
      }
      auto it = v.find(name);
      if (it == v.end()) {
        if (all_required)
          result = std::unexpected(StateError{fmt::format("missing field `{}`", key)});
        return;
      }
      result = read(*it, member, w.member(key));
    });
    return result;
  }

  const JsonDocument& doc_;
};

}  // namespace

kestrov_kernel::Result<PersistedUiState, StateError> PersistedUiState::from_json(
    std::string_view text) {
  if (nests_deeper_than(text, MAX_NESTING))
    return std::unexpected(StateError{fmt::format("nested deeper than {} levels", MAX_NESTING)});
  auto doc = kestrov_kernel::parse_json_document(text);
  if (!doc) return std::unexpected(StateError{doc.error().text});
  PersistedUiState state;
  if (auto ok = Reader(*doc).read_state(doc->value, state); !ok) return std::unexpected(ok.error());
  forget_full_access_modes(state.session_modes);
  return state;
}

}  // namespace kestrov_ide::settings
