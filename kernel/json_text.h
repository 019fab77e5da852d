#pragma once

#include <nlohmann/json.hpp>

#include <expected>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "kernel/json_fwd.h"
#include "kernel/result.h"

// The members of the JSON value and its printer are compiled once, in json_instances.cpp,
// instead of in every unit that reads or writes JSON.
extern template class nlohmann::basic_json<nlohmann::ordered_map>;
extern template class nlohmann::detail::serializer<nlohmann::ordered_json>;

namespace kestrov_kernel {

// JSON text that could not be read, or a value that is not the record asked for; the
// text says what was wrong ("malformed JSON", "missing field `id`").
struct JsonReadError {
  std::string text;
};

// A JSON document read from text, with the objects in which a member key occurred
// more than once. The value keeps the last of repeated members; record readers that
// refuse repeated fields look the object up in `repeated_keys` by its JSON pointer.
struct JsonDocument {
  Json value;
  // JSON pointer of each object with a repeated key -> the first repeated key.
  std::map<std::string, std::string> repeated_keys;
  // Every (object pointer, key) pair whose key occurred more than once in that
  // object, for readers that ignore some keys and refuse repeats of the others.
  std::set<std::pair<std::string, std::string>> repeated_members;

  // The repeated key of the object at `pointer`, or nullptr.
  const std::string* repeated_key_at(const std::string& pointer) const;
  // Whether `key` occurred more than once in the object at `pointer`.
  bool key_repeated_at(const std::string& pointer, const std::string& key) const;
};

// Reads exactly one JSON value: whitespace (space, tab, line feed, carriage return)
// may surround it; a byte-order mark, comments or any other trailing text fail.
Result<JsonDocument, JsonReadError> parse_json_document(std::string_view text);

// A JSON string, or null for none.
Json optional_json(const std::optional<std::string>& value);

// A JSON pointer component, escaped ("~" as "~0", "/" as "~1").
std::string json_pointer_escape(std::string_view component);

}  // namespace kestrov_kernel
