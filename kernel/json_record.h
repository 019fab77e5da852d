#pragma once

// Reading typed records out of parsed JSON under one set of rules, with error texts
// in one fixed form ("missing field `id`", "invalid type: null, expected a string",
// "invalid length 2, expected struct Turn with 6 elements", ...).
//
// A record is a JSON object read by its exact keys (unknown keys are skipped) or a
// JSON array of its fields in declaration order. A value parsed from a message keeps
// the last of a repeated key, so repeats are invisible there; a record read straight
// from text (read_json_text) refuses a repeated known key with "duplicate field `{}`".
//
// Readers take the value they read from: raw JSON fields are moved out of it, so a
// caller that needs the value afterwards passes a copy.
//
// A type T becomes readable by a function `JsonStatus read_json(JsonIn, T&)` in T's
// namespace (found by argument-dependent lookup); strings, booleans, 32- and 64-bit
// integers, raw JSON, std::optional and std::vector are readable here.
//
// Records of the files the app owns are read by the same fields with read_named_record,
// whose errors name the record instead ("link 2 has no \"session\"").

#include <array>
#include <cstdint>
#include <expected>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "kernel/json_text.h"
#include "kernel/result.h"

namespace kestrov_kernel {

// ---- error texts ----

// What came in, in words: "null", "boolean `true`", "integer `5`", "floating point
// `1.5`", "string \"abc\"" (long strings cut), "sequence", "map".
std::string describe_json(const Json& value);

JsonReadError missing_field(std::string_view key);
JsonReadError duplicate_field(std::string_view key);
// "invalid type: {what came}, expected {expected}".
JsonReadError invalid_type(const Json& got, std::string_view expected);
// "invalid value: {got}, expected {expected}"; `got` is already in words.
JsonReadError invalid_value(std::string_view got, std::string_view expected);
JsonReadError invalid_length(std::size_t length, std::string_view expected);
// "unknown variant `x`, expected one of `a`, `b`, `c`" ("expected `a` or `b`" for two).
JsonReadError unknown_variant(std::string_view got, std::span<const std::string_view> expected);

// ---- where a value is read from ----

// A value being read, and, for records read straight from text, the document that
// knows which keys the text repeated.
class JsonIn {
 public:
  explicit JsonIn(Json& value) : value_(&value) {}
  JsonIn(Json& value, const JsonDocument& document) : value_(&value), document_(&document) {}

  Json& value() const { return *value_; }
  JsonIn member(const std::string& key, Json& member_value) const;
  JsonIn element(std::size_t index, Json& element_value) const;
  // Whether the text repeated `key` in this object (always false for parsed values).
  bool repeated(const std::string& key) const;

 private:
  Json* value_;
  const JsonDocument* document_ = nullptr;
  std::string pointer_;  // JSON pointer of the value, kept only with a document
};

// ---- readers of plain values ----

JsonStatus read_json(JsonIn in, std::string& out);    // a JSON string only
JsonStatus read_json(JsonIn in, bool& out);           // true or false only
JsonStatus read_json(JsonIn in, std::int32_t& out);   // a JSON integer in range
JsonStatus read_json(JsonIn in, std::int64_t& out);   // never a fraction or a string
JsonStatus read_json(JsonIn in, std::uint64_t& out);  // 0 to 18446744073709551615
JsonStatus read_json(JsonIn in, Json& out);           // any value, moved out whole

// Null gives none; anything else is read as T.
template <class T>
JsonStatus read_json(JsonIn in, std::optional<T>& out);
// A JSON array (null fails), every element read as T; the first failure ends it.
template <class T>
JsonStatus read_json(JsonIn in, std::vector<T>& out);

template <class T>
JsonStatus read_json(JsonIn in, std::optional<T>& out) {
  if (in.value().is_null()) {
    out.reset();
    return {};
  }
  T value{};
  if (auto status = read_json(in, value); !status) return status;
  out = std::move(value);
  return {};
}

template <class T>
JsonStatus read_json(JsonIn in, std::vector<T>& out) {
  Json& value = in.value();
  if (!value.is_array()) return std::unexpected(invalid_type(value, "a sequence"));
  auto& elements = value.get_ref<Json::array_t&>();
  out.clear();
  out.reserve(elements.size());
  for (std::size_t i = 0; i < elements.size(); ++i) {
    T item{};
    if (auto status = read_json(in.element(i, elements[i]), item); !status) return status;
    out.push_back(std::move(item));
  }
  return {};
}

// An enumeration written as one of `names`: another string fails with "unknown variant
// `x`, expected ...", another kind of value with "invalid type: {}, expected a string".
template <class E, std::size_t N>
JsonStatus read_name(JsonIn in, const std::array<std::pair<E, std::string_view>, N>& names,
                     E& out) {
  const Json& value = in.value();
  if (!value.is_string()) return std::unexpected(invalid_type(value, "a string"));
  const auto& text = value.get_ref<const std::string&>();
  std::array<std::string_view, N> known{};
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i].second == text) {
      out = names[i].first;
      return {};
    }
    known[i] = names[i].second;
  }
  return std::unexpected(unknown_variant(text, known));
}

// ---- records ----

// required: an absent field fails with "missing field `{}`"; defaulted: an absent
// field keeps the value the record was built with; optional (a std::optional field):
// an absent field gives none.
enum class Presence : std::uint8_t { Required, Defaulted, Optional };

namespace detail {
// What a value of T is in words, for the errors of named records; enumerations are written
// by name.
template <class T>
struct ValueWords {
  static constexpr std::string_view text = "of the expected kind";
};
template <class T>
requires std::is_integral_v<T>
struct ValueWords<T> {
  static constexpr std::string_view text = "a whole number";
};
template <>
struct ValueWords<bool> {
  static constexpr std::string_view text = "true or false";
};
template <class T>
requires std::is_same_v<T, std::string> || std::is_enum_v<T>
struct ValueWords<T> {
  static constexpr std::string_view text = "a string";
};
template <>
struct ValueWords<std::optional<std::string>> {
  static constexpr std::string_view text = "a string or null";
};
template <class T>
struct ValueWords<std::vector<T>> {
  static constexpr std::string_view text = "a list";
};
}  // namespace detail

// One field of a record: its JSON key, its presence and where its value goes.
struct FieldSlot {
  std::string_view key;
  Presence presence;
  void* out;
  JsonStatus (*read)(JsonIn, void*);
  // What the field holds in words ("a whole number"), for named records.
  std::string_view words;
  // Whether the field holds an enumeration written by name.
  bool by_name;
};

template <class T>
FieldSlot field_slot(std::string_view key, Presence presence, T& out) {
  return FieldSlot{
      key,
      presence,
      &out,
      [](JsonIn in, void* target) -> JsonStatus { return read_json(in, *static_cast<T*>(target)); },
      detail::ValueWords<T>::text,
      std::is_enum_v<T>};
}
template <class T>
FieldSlot required_field(std::string_view key, T& out) {
  return field_slot(key, Presence::Required, out);
}
template <class T>
FieldSlot default_field(std::string_view key, T& out) {
  return field_slot(key, Presence::Defaulted, out);
}
template <class T>
FieldSlot optional_field(std::string_view key, std::optional<T>& out) {
  return field_slot(key, Presence::Optional, out);
}

// Which fields an array may leave off its end: normally every field that is not
// required; the fields of a tagged variant may leave off only defaulted ones.
enum class ArrayEnd : std::uint8_t { BeforeNonRequired, BeforeDefaulted };

// How a record is named in errors: `expecting` is "struct Thread" (type errors) and
// gives "struct Thread with 11 elements" (a short array).
struct RecordForm {
  std::string_view expecting;
  ArrayEnd array_end = ArrayEnd::BeforeNonRequired;
};

// Reads a record from an object (by keys, in the object's member order) or an array
// (by position). Any other JSON kind fails with "invalid type: {}, expected {}".
JsonStatus read_record(JsonIn in, RecordForm form, std::span<const FieldSlot> fields);
inline JsonStatus read_record(JsonIn in, RecordForm form, std::initializer_list<FieldSlot> fields) {
  return read_record(in, form, std::span<const FieldSlot>(fields.begin(), fields.size()));
}

// Reads a record of a file the app owns (places.json, the session index, stored tokens): an
// object only, field by field in the order given, unknown keys skipped. The first problem
// names the record (`name`, e.g. "link 2"; empty: left out): "link 2 is not an object",
// "link 2 has no \"session\"", "link 2 has a \"created\" that is not a whole number",
// "link 2 has the unknown \"kind\" value \"gone\"" (a name the enumeration does not know),
// and, read straight from text, "link 2 has \"kind\" more than once". A list field
// (std::vector<Json>) takes its items raw, so the caller reads each item under its own name.
JsonStatus read_named_record(JsonIn in, std::string_view name, std::span<const FieldSlot> fields);
inline JsonStatus read_named_record(JsonIn in, std::string_view name,
                                    std::initializer_list<FieldSlot> fields) {
  return read_named_record(in, name, std::span<const FieldSlot>(fields.begin(), fields.size()));
}

// ---- enumerations and tagged unions ----

// The tag of an internally tagged value: the string member `tag_key` of an object,
// or the first element of an array. A missing tag fails with "missing field `type`"
// (also for an empty array), a repeated one (text only) with "duplicate field", a
// tag that is not a string with an invalid-type error; another kind of value fails
// with an invalid-type error naming `expecting` ("internally tagged enum X").
JsonRead<std::string> read_tag(JsonIn in, std::string_view expecting,
                               const std::string& tag_key = "type");

// Reads the fields of a tagged value's variant: every member but the tag, or the
// array elements after it.
JsonStatus read_variant_fields(JsonIn in, const std::string& tag_key, RecordForm form,
                               std::span<const FieldSlot> fields);
inline JsonStatus read_variant_fields(JsonIn in, const std::string& tag_key, RecordForm form,
                                      std::initializer_list<FieldSlot> fields) {
  return read_variant_fields(in, tag_key, form,
                             std::span<const FieldSlot>(fields.begin(), fields.size()));
}

// What a one-member object's value may be when an enumeration of names is written
// as {"name": value}.
enum class UnitValue : std::uint8_t { NullOnly, NullOrEmptyObject };

// The name of an enumeration value written as a JSON string or as an object with
// exactly one member whose value is null (or {} when allowed). Other kinds fail with
// "invalid type: {}, expected string or map"; an object without exactly one member
// with "invalid value: map, expected map with a single key"; another member value
// with "invalid type: {}, expected unit".
JsonRead<std::string> read_unit_variant_name(JsonIn in, UnitValue allowed);

// ---- entry points ----

// Reads T from a parsed value (repeated keys already merged), consuming it.
template <class T>
JsonRead<T> read_json_value(Json value) {
  T out{};
  if (auto status = read_json(JsonIn(value), out); !status) return std::unexpected(status.error());
  return out;
}

// Parses `text` and reads T from it; a key that the text repeats in a record fails
// with "duplicate field `{}`" when the record knows the key. A malformed text fails
// with the parser's message.
template <class T>
JsonRead<T> read_json_text(std::string_view text) {
  auto document = parse_json_document(text);
  if (!document) return std::unexpected(std::move(document.error()));
  T out{};
  if (auto status = read_json(JsonIn(document->value, *document), out); !status) {
    return std::unexpected(status.error());
  }
  return out;
}

}  // namespace kestrov_kernel
